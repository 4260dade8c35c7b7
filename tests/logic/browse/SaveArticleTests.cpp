// Saving the open article: the file's name and bytes, and the ways a save
// can fail without harm.

#include <gtest/gtest.h>

#include "Files.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/IndexLookup.h"
#include "machine/VirtualPc.h"
#include "support/ReaderSession.h"
#include "support/Screens.h"
#include "support/TestArticles.h"

namespace zx::testing {
namespace {

// The bytes a save of `article` writes: its save length from its first byte,
// running into the next article where the save length is longer.
std::vector<std::uint8_t> ExpectedSave(int article) {
    std::vector<std::uint8_t> bytes;
    for (int n = article; bytes.size() < data::SaveLengthOf(static_cast<std::uint8_t>(article));
         ++n) {
        const std::vector<std::uint8_t> text = TestArticleText(n);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    bytes.resize(data::SaveLengthOf(static_cast<std::uint8_t>(article)));
    return bytes;
}

TEST(SaveArticle, WritesTheDescrambledArticleUnderItsNumber) {
    struct Case {
        int article;
        const char* name;
    };
    for (const Case& c :
         {Case{5, "CIKK_005.ZX1"}, Case{58, "CIKK_058.ZX1"}, Case{31, "CIKK_031.ZX1"}}) {
        ReaderSession session;
        session.OpenArticle(c.article).key(key::S, 's');
        EXPECT_TRUE(session.Run().stoppedWaiting) << c.name;
        const std::vector<std::uint8_t> saved = ReadFileBytes(session.directory() / c.name);
        EXPECT_EQ(saved.size(), data::SaveLengthOf(static_cast<std::uint8_t>(c.article))) << c.name;
        EXPECT_TRUE(saved == ExpectedSave(c.article)) << c.name;
    }
}

TEST(SaveArticle, SaveLengthAloneDecidesTheBytesWritten) {
    ReaderSession session;
    session.OpenArticle(4).click(at::SaveX, at::SaveY);
    EXPECT_TRUE(session.Run().stoppedWaiting);
    const std::vector<std::uint8_t> saved = ReadFileBytes(session.directory() / "CIKK_004.ZX1");
    ASSERT_EQ(saved.size(), 2882u);
    const std::vector<std::uint8_t> fifth = TestArticleText(5);
    // Article 5 begins 2,665 bytes after article 4: the last 217 bytes are its.
    EXPECT_TRUE(std::equal(saved.begin() + 2665, saved.end(), fifth.begin()));
}

TEST(SaveArticle, SavingTwiceLeavesOneFileAndThePagesAsTheyWere) {
    ReaderSession session;
    ScriptedInput& script = session.OpenArticle(10);
    std::vector<std::uint8_t> page1, page2;
    int moves = 0;
    script.inspect([&](machine::VirtualPc& pc) { page1 = FrameCopy(pc); });
    script.key(key::Down).inspect([&](machine::VirtualPc& pc) { page2 = FrameCopy(pc); });
    script.key(key::Up).inspect([&](machine::VirtualPc&) { moves = session.SnapshotMoves(); });
    script.key(key::S, 'S').key(key::S, 's');
    script.inspect([&](machine::VirtualPc& pc) {
        EXPECT_TRUE(FrameCopy(pc) == page1) << "the page after the saves";
        EXPECT_EQ(session.SnapshotMoves(), moves) << "saving draws nothing";
    });
    script.key(key::Down).inspect([&](machine::VirtualPc& pc) {
        EXPECT_TRUE(FrameCopy(pc) == page2) << "the next page, drawn from the buffer";
    });
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(session.directory())) {
        ++files;
    }
    EXPECT_EQ(files, 2u);  // ZANDREX.EXE and the one save
    EXPECT_TRUE(ReadFileBytes(session.directory() / "CIKK_010.ZX1") == ExpectedSave(10));
}

// The DOS calls of one save, and what it leaves under the article's name:
// the bytes go to CIKK_005.$$$ first, their length is checked from the end of
// the file, the earlier save steps aside to CIKK_005.BAK, and only a whole
// file replaces it; where anything fails the earlier save is back in place.
TEST(SaveArticle, WritesAsideAndReplacesTheEarlierSaveOnlyWhenWhole) {
    const std::string length = std::to_string(data::SaveLengthOf(5));
    const std::string create = "21/3C create \"CIKK_005.$$$\" attributes 00";
    const std::string write = "21/40 write 6 count " + length;
    const std::string seek = "21/42 seek 6 method 2 distance 0 -> ";
    const std::string aside = "21/56 rename \"CIKK_005.ZX1\" to \"CIKK_005.BAK\"";
    const std::string rename = "21/56 rename \"CIKK_005.$$$\" to \"CIKK_005.ZX1\"";
    const std::string back = "21/56 rename \"CIKK_005.BAK\" to \"CIKK_005.ZX1\"";
    const std::string dropAside = "21/41 delete \"CIKK_005.BAK\"";
    const std::string dropTemp = "21/41 delete \"CIKK_005.$$$\"";
    struct Case {
        const char* name;
        machine::VirtualPcOptions faults;
        bool earlier;
        std::vector<std::string> calls;
        bool replaced;  // the file holds the new save, else the earlier one or none
    };
    const Case cases[] = {
        {"first save",
         {},
         false,
         {create + " -> 6", write + " -> " + length, seek + length, "21/3E close 6 -> 0",
          aside + " -> error 02", rename + " -> 0"},
         true},
        {"save again",
         {},
         true,
         {create + " -> 6", write + " -> " + length, seek + length, "21/3E close 6 -> 0",
          aside + " -> 0", rename + " -> 0", dropAside + " -> 0"},
         true},
        {"disk full",
         {.shortWriteBytes = 100},
         true,
         {create + " -> 6", write + " -> 100", "21/3E close 6 -> 0", dropTemp + " -> 0"},
         false},
        {"disk full, the write says whole",
         {.shortWriteBytes = 100, .shortWriteReportsWhole = true},
         true,
         {create + " -> 6", write + " -> " + length, seek + "100", "21/3E close 6 -> 0",
          dropTemp + " -> 0"},
         false},
        {"the new file cannot take the name",
         {.failures = {{machine::Service::Rename, 2}}},
         true,
         {create + " -> 6", write + " -> " + length, seek + length, "21/3E close 6 -> 0",
          aside + " -> 0", rename + " -> error 05", back + " -> 0", dropTemp + " -> 0"},
         false},
        {"the earlier save cannot step aside at once",
         {.failures = {{machine::Service::Rename, 1}}},
         true,
         {create + " -> 6", write + " -> " + length, seek + length, "21/3E close 6 -> 0",
          aside + " -> error 05", dropAside + " -> error 02", aside + " -> 0", rename + " -> 0",
          dropAside + " -> 0"},
         true},
        {"the earlier save is not deleted",
         {.failures = {{machine::Service::Delete, 1}}},
         true,
         {create + " -> 6", write + " -> " + length, seek + length, "21/3E close 6 -> 0",
          aside + " -> 0", rename + " -> 0", dropAside + " -> error 05"},
         true},
        {"create refused",
         {.failures = {{machine::Service::Create, 1, true}}},
         true,
         {create + " -> error 05"},
         false},
    };
    const std::vector<std::uint8_t> earlier(data::SaveLengthOf(5), 'E');
    for (const Case& c : cases) {
        ReaderSession session(c.faults);
        const auto saved = session.directory() / "CIKK_005.ZX1";
        if (c.earlier) {
            std::ofstream(saved, std::ios::binary)
                .write(reinterpret_cast<const char*>(earlier.data()),
                       static_cast<std::streamsize>(earlier.size()));
        }
        std::size_t before = 0;
        std::vector<std::string> calls;
        std::filesystem::path named;
        ScriptedInput& script = session.OpenArticle(5);
        script.inspect([&](machine::VirtualPc& pc) { before = pc.trace().lines().size(); });
        script.key(key::S).inspect([&](machine::VirtualPc& pc) {
            for (std::size_t i = before; i < pc.trace().lines().size(); ++i) {
                if (pc.trace().lines()[i].rfind("21/", 0) == 0) {
                    calls.push_back(pc.trace().lines()[i]);
                }
            }
            named = pc.files().lastNamed();
        });
        EXPECT_TRUE(session.Run().stoppedWaiting) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_FALSE(std::filesystem::exists(session.directory() / "CIKK_005.$$$")) << c.name;
        // Only a delete that failed after the save leaves the earlier one aside.
        EXPECT_EQ(
            std::filesystem::exists(session.directory() / "CIKK_005.BAK"),
            !c.faults.failures.empty() && c.faults.failures[0].service == machine::Service::Delete)
            << c.name;
        // The front-ends tell of a save by the file named last: the new save
        // under its name, never the earlier one put back.
        EXPECT_EQ(named == saved && std::filesystem::is_regular_file(named), c.replaced)
            << c.name << ": " << named;
        if (c.replaced) {
            EXPECT_TRUE(ReadFileBytes(saved) == ExpectedSave(5)) << c.name;
        } else if (c.earlier) {
            EXPECT_TRUE(ReadFileBytes(saved) == earlier) << c.name << ": the earlier save is kept";
        }
    }
}

TEST(SaveArticle, FailedSaveLeavesNoFileAndTheArticleIntact) {
    struct Case {
        const char* name;
        bool failCreate;
        int shortWrite;
    };
    for (const Case& c : {Case{"create fails", true, -1}, Case{"short write", false, 100},
                          Case{"nothing written", false, 0}}) {
        machine::VirtualPcOptions options;
        if (c.failCreate) {
            options.failures = {{machine::Service::Create, 1, true}};
        }
        options.shortWriteBytes = c.shortWrite;
        ReaderSession session(options);
        ScriptedInput& script = session.OpenArticle(17);
        std::vector<std::uint8_t> page1, page2;
        script.inspect([&](machine::VirtualPc& pc) { page1 = FrameCopy(pc); });
        script.key(key::Down).inspect([&](machine::VirtualPc& pc) { page2 = FrameCopy(pc); });
        script.key(key::Up).key(key::S).inspect([&](machine::VirtualPc& pc) {
            EXPECT_TRUE(FrameCopy(pc) == page1) << c.name;
            EXPECT_EQ(pc.files().openCount(), 1u) << c.name << ": only the program file stays open";
        });
        script.key(key::Down).inspect([&](machine::VirtualPc& pc) {
            EXPECT_TRUE(FrameCopy(pc) == page2) << c.name << ": the buffer is scrambled again";
        });
        EXPECT_TRUE(session.Run().stoppedWaiting) << c.name;
        EXPECT_TRUE(script.usedUp()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(session.directory() / "CIKK_017.ZX1")) << c.name;
    }
}

}  // namespace
}  // namespace zx::testing
