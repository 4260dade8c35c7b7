// Whole sessions of zandrex-play on the issue as built: scripts in, screens,
// text and files out, as a person at the headless runner would see them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Files.h"
#include "TempDirectory.h"
#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "png/IndexedPng.h"
#include "support/RealIssue.h"

namespace zx::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class Play : public ::testing::Test {
  protected:
    void SetUp() override {
        issueFile = BuiltIssueFile();
        std::filesystem::copy_file(issueFile, directory.path() / "ZANDREX.EXE");
    }

    // Runs the script in the test directory; gives what the runner printed.
    std::string Run(const std::string& script, const std::string& options = "") {
        std::ofstream(directory.path() / "session.play") << script;
        const std::string command = "cd '" + directory.path().string() + "' && '" ZX_PLAY_EXE "' " +
                                    options + " session.play > output.txt 2>&1";
        status = std::system(command.c_str());
        return ReadFileText(directory.path() / "output.txt");
    }

    png::IndexedImage Shot(const std::string& name) {
        std::string error;
        auto image = png::ReadIndexedPng(directory.path() / name, error);
        if (!image) {
            throw std::runtime_error(error);
        }
        return std::move(*image);
    }

    // The descrambled bytes a save of the article writes.
    std::vector<std::uint8_t> SavedBytes(int article) const {
        const std::vector<std::uint8_t> file = ReadFileBytes(issueFile);
        const std::size_t start = data::DataAreaBase + data::ArticleBlobOffset +
                                  data::ArticleOffsetOf(static_cast<std::uint8_t>(article));
        std::vector<std::uint8_t> bytes(
            file.begin() + static_cast<std::ptrdiff_t>(start),
            file.begin() + static_cast<std::ptrdiff_t>(
                               start + data::SaveLengthOf(static_cast<std::uint8_t>(article))));
        for (std::uint8_t& b : bytes) {
            b = static_cast<std::uint8_t>(b ^ data::ScrambleKey);
        }
        return bytes;
    }

    TempDirectory directory;
    std::filesystem::path issueFile;
    int status = -1;
};

// Whether the cells of the counter hold ink of FBh in the digits' places
// exactly where `other` (a shot showing `expected`) has it.
bool SameCounter(const png::IndexedImage& shot, const png::IndexedImage& other) {
    for (int y = 39; y < 55; ++y) {
        for (int x = 32; x < 76; ++x) {
            const bool a = shot.pixels[static_cast<std::size_t>(y * 640 + x)] == 0xFB;
            const bool b = other.pixels[static_cast<std::size_t>(y * 640 + x)] == 0xFB;
            if (a != b) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(Play, ReadSaveAndLeaveThroughBothFarewells) {
    const std::string output =
        Run("# start screen, title\n"
            "key Space\nshot title.png\nkey Space\n"
            "shot contents.png\n"
            "# article 2, one page; then article 3, two pages\n"
            "key Down\nkey Down\nkey Enter\n"
            "shot page1.png\n"
            "key Down\nshot page2.png\n"
            "key End\nkey Home\nshot again1.png\n"
            "key S\n"
            "click 60 390\n"
            "shot saved.png\n"
            "key Esc\nshot back.png\n"
            "key Esc\nshot farewell1.png\nkey Space\nshot farewell2.png\nkey Enter\n"
            "text closing.txt\n");
    EXPECT_NE(output.find("exit code 0"), std::string::npos) << output;
    EXPECT_EQ(output.find("left over"), std::string::npos) << output;

    const std::vector<std::string> closing = Lines(ReadFileText(directory.path() / "closing.txt"));
    ASSERT_GE(closing.size(), 7u);
    EXPECT_EQ(closing[6], "Just joking! :-)");
    EXPECT_EQ(ReadFileBytes(directory.path() / "CIKK_003.ZX1"), SavedBytes(3));

    const png::IndexedImage page1 = Shot("page1.png"), page2 = Shot("page2.png");
    EXPECT_NE(page1.pixels, page2.pixels);
    EXPECT_EQ(Shot("again1.png").pixels, page1.pixels);
    EXPECT_EQ(Shot("saved.png").pixels.size(), page1.pixels.size());
    EXPECT_TRUE(SameCounter(Shot("back.png"), Shot("contents.png")));
    const png::IndexedImage farewell1 = Shot("farewell1.png"), farewell2 = Shot("farewell2.png");
    EXPECT_EQ(Shot("title.png").pixels, SourcePicture("title").pixels);
    EXPECT_EQ(farewell1.pixels, SourcePicture("farewell1").pixels);
    EXPECT_EQ(farewell2.pixels, SourcePicture("farewell2").pixels);
}

TEST_F(Play, FirstContentsPageMarksEntry1AfterUnmarkingBand2) {
    Run("key Space\nkey Space\nshot contents.png\n");
    const png::IndexedImage shot = Shot("contents.png");
    const png::IndexedImage main = SourceMainScreen();
    auto at = [](const png::IndexedImage& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(y * 640 + x)];
    };
    // Band 1 is marked: no background or watermark pixel left in it.
    for (int y = 13 * 1 + 27; y <= 13 * 1 + 39; ++y) {
        for (int x = 111; x <= 628; ++x) {
            const std::uint8_t pixel = at(shot, x, y);
            ASSERT_TRUE(pixel != 0x00 && pixel != 0xF6 && pixel != 0xFC) << x << "," << y;
        }
    }
    // Un-marking band 2 set the frame's pixels of column 110 to 00h there,
    // and only there: band 3 was never touched.
    for (int y = 13 * 2 + 27; y <= 13 * 2 + 39; ++y) {
        EXPECT_EQ(at(shot, 110, y), 0x00) << y;
    }
    for (int y = 13 * 3 + 27; y <= 13 * 3 + 39; ++y) {
        EXPECT_EQ(at(shot, 110, y), at(main, 110, y)) << y;
    }
    // The caption and the slash are in place, as composed.
    for (int y = 14; y < 55; ++y) {
        for (int x = 7; x < 103; ++x) {
            const bool digits = y >= 39 && ((x >= 32 && x < 48) || (x >= 60 && x < 76));
            if (!digits) {
                ASSERT_EQ(at(shot, x, y), at(main, x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(Play, EnterOnEntry5OfPage2OpensArticle31) {
    std::string script = "key Space\nkey Space\n";
    for (int i = 1; i < 31; ++i) {
        script += "key Down\n";
    }
    script += "shot page2.png\nkey Enter\nshot article.png\nkey Esc\nshot back.png\n";
    const std::string output = Run(script);
    EXPECT_NE(output.find("stopped: waiting for input"), std::string::npos) << output;
    // The same page and entry again, after the article. Only the frame's
    // pixels in column 110 may differ: each un-marking since the page was
    // drawn set those of its band to 00h.
    const png::IndexedImage back = Shot("back.png"), page2 = Shot("page2.png");
    for (std::size_t i = 0; i < back.pixels.size(); ++i) {
        if (i % 640 != 110) {
            ASSERT_EQ(back.pixels[i], page2.pixels[i]) << i % 640 << "," << i / 640;
        }
    }
    EXPECT_NE(Shot("article.png").pixels, Shot("page2.png").pixels);
}

// A click right after the pointer moved acts where the cursor then stands:
// the press waits until the cursor has caught up with the pointer, instead
// of landing in the second mouse read of the cursor's move and being lost.
TEST_F(Play, ClickRightAfterAMoveHitsTheButton) {
    for (const std::string click : {"click 30 460\n", "press left\nrelease\n"}) {
        const std::string output =
            Run("key Space\nkey Space\nmouse 30 460\n" + click + "key Space\nkey Space\n");
        EXPECT_NE(output.find("exit code 0"), std::string::npos) << click << output;
        EXPECT_EQ(output.find("left over"), std::string::npos) << click << output;
    }
}

// A shot during a long button hold, and one right after it, show the whole
// cursor: while the button is down the reader leaves the cursor (red) where
// it stood; once it is let go, the cursor is drawn at the pointer, as a shot
// of the same place taken with the cursor at rest shows it.
TEST_F(Play, ShotsAroundALongHoldShowTheWholeCursor) {
    const std::string output =
        Run("key Space\nkey Space\n"
            "mouse 45 200\nshot settled.png\n"
            "mouse 60 300\nshot away.png\n"
            "press left\nmouse 40 100\nmouse 45 200\nshot held.png\n"
            "release\nshot released.png\n");
    EXPECT_NE(output.find("stopped: waiting for input"), std::string::npos) << output;
    const png::IndexedImage held = Shot("held.png"), released = Shot("released.png");
    EXPECT_EQ(held.pixels, Shot("away.png").pixels);
    EXPECT_EQ(released.pixels, Shot("settled.png").pixels);
    const auto cursorColour = [](const png::IndexedImage& shot) { return shot.palette[0xE7]; };
    EXPECT_EQ(cursorColour(held), (png::Rgb{255, 0, 0}));
    EXPECT_EQ(cursorColour(released), (png::Rgb{255, 255, 255}));
}

// A move after a release waits until the reader has answered the release:
// its cursor goes to where the button came up and the loop polls the
// keyboard, before the move is read (not in the cursor's own second read).
TEST_F(Play, AMoveAfterAReleaseWaitsForTheReadersNextPass) {
    Run("key Space\nkey Space\npress left\nmouse 40 100\nrelease\nmouse 50 200\n",
        "--trace trace.txt");
    const std::vector<std::string> trace = Lines(ReadFileText(directory.path() / "trace.txt"));
    const auto released =
        std::find(trace.begin(), trace.end(), "33/03 query -> buttons 0 x 40 y 100");
    ASSERT_NE(released, trace.end());
    const auto moved = std::find_if(released, trace.end(), [](const std::string& line) {
        return line.find("x 50 y 200") != std::string::npos;
    });
    ASSERT_NE(moved, trace.end());
    EXPECT_NE(std::find(released, moved, "33/04 position 40 100"), moved);
    EXPECT_NE(std::find(released, moved, "16/01 key waiting -> none"), moved);
}

// Every way out after the snapshot's block was allocated gives it back
// (XMS 0Ah) exactly once before the program ends; a failed allocation has
// nothing to give back and says so on the text screen.
TEST_F(Play, TheXmsBlockIsFreedOnceOnEveryWayOutAfterItWasAllocated) {
    const struct {
        const char* what;
        const char* options;
        bool allocated;
        bool moveFails;
    } cases[] = {
        {"normal end", "", true, false},
        {"save, bank 1", "--fail-xms-move 2", true, true},
        {"first restore, bank 2", "--fail-xms-move 8", true, true},
        {"article open, bank 2", "--fail-xms-move 13", true, true},
        {"back to the contents, bank 1", "--fail-xms-move 17", true, true},
        {"allocation", "--fail-xms-alloc", false, false},
        {"allocation, by its name", "--fail xms-alloc 1", false, false},
        {"article open, bank 2, by its name", "--fail xms-move 13", true, true},
    };
    for (const auto& c : cases) {
        const std::string output =
            Run("key Space\nkey Space\nkey Enter\nkey Esc\nkey Esc\nkey Space\nkey Space\n",
                std::string(c.options) + " --trace trace.txt");
        EXPECT_NE(output.find("exit code 0"), std::string::npos) << c.what << output;
        const std::vector<std::string> trace = Lines(ReadFileText(directory.path() / "trace.txt"));
        ASSERT_FALSE(trace.empty()) << c.what;
        EXPECT_EQ(trace.back(), "21/4C terminate 0") << c.what;
        const auto starts = [](const std::string& prefix) {
            return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; };
        };
        const auto allocate = std::find_if(trace.begin(), trace.end(), starts("XMS/09 allocate"));
        ASSERT_NE(allocate, trace.end()) << c.what;
        EXPECT_EQ(*allocate == "XMS/09 allocate 320 KB -> 0001 handle 0001", c.allocated)
            << c.what << ": " << *allocate;
        const auto free = std::find_if(trace.begin(), trace.end(), starts("XMS/0A free"));
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(), starts("XMS/0A free")),
                  c.allocated ? 1 : 0)
            << c.what;
        if (c.allocated) {
            ASSERT_NE(free, trace.end()) << c.what;
            EXPECT_EQ(*free, "XMS/0A free 0001 -> 0001") << c.what;
            EXPECT_LT(allocate, free) << c.what;
            // The move that failed is the last one, and the block goes right after it.
            const auto failed = std::find_if(trace.begin(), trace.end(), [](const std::string& l) {
                return l.rfind("XMS/0B", 0) == 0 && l.find("-> 0000") != std::string::npos;
            });
            EXPECT_EQ(failed != trace.end(), c.moveFails) << c.what;
            if (c.moveFails && failed != trace.end()) {
                EXPECT_EQ(failed + 1, free) << c.what;
            }
        }
        if (!c.allocated) {
            EXPECT_EQ(std::vector<std::string>(allocate + 1, trace.end()),
                      (std::vector<std::string>{
                          "10/00 mode 03",
                          "21/09 print \"FATAL ERROR: NOT ENOUGH XMS MEMORY! 320Kb NEEDED...\"",
                          "21/4C terminate 0"}));
        }
    }
}

TEST_F(Play, FailedSaveLeavesNoFile) {
    for (const std::string options :
         {"--fail-create", "--fail create 1+", "--fail write 1", "--fail close 1",
          "--short-write 10", "--silent-short-write 10"}) {
        const std::string output =
            Run("key Space\nkey Space\nkey Enter\nshot before.png\nkey S\nshot after.png\n"
                "key Down\nkey Up\nshot again.png\n",
                options);
        EXPECT_NE(output.find("stopped: waiting for input"), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(directory.path() / "CIKK_001.ZX1")) << options;
        EXPECT_EQ(Shot("after.png").pixels, Shot("before.png").pixels) << options;
        EXPECT_EQ(Shot("again.png").pixels, Shot("before.png").pixels) << options;
    }
}

TEST_F(Play, ASaveWhoseRenameOrDeleteFailsLeavesAWholeSave) {
    // One save on the first article; only a failed rename into place keeps
    // the name free (there was no earlier save) and leaves nothing.
    const struct {
        const char* options;
        bool saved;
        bool aside;
    } cases[] = {
        {"--fail-rename 1", true, false}, {"--fail-rename 2", false, false},
        {"--fail-delete 1", true, false}, {"--fail rename 2", false, false},
        {"--fail delete 1", true, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(directory.path() / "CIKK_001.ZX1");
        const std::string output = Run("key Space\nkey Space\nkey Enter\nkey S\n", c.options);
        EXPECT_NE(output.find("stopped: waiting for input"), std::string::npos) << output;
        EXPECT_EQ(std::filesystem::exists(directory.path() / "CIKK_001.ZX1"), c.saved) << c.options;
        EXPECT_EQ(std::filesystem::exists(directory.path() / "CIKK_001.BAK"), c.aside) << c.options;
        EXPECT_FALSE(std::filesystem::exists(directory.path() / "CIKK_001.$$$")) << c.options;
    }
}

}  // namespace
}  // namespace zx::testing
