/*
 * Runs WriteFolder against folders in a temporary directory and judges it by the return value, the
 * error text and what is on disk afterwards. The fillers passed in write files that hold their own
 * names, so a listing of names and contents shows which run a file came from. Refusals and failed
 * runs are checked by comparing what is on disk with the state before the call. The parent folder
 * is listed too in several tests, since leftovers beside the output would show up there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Files.h"
#include "TempDirectory.h"
#include "files/FolderWrite.h"
#include "files/WholeFile.h"

namespace zx::files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Extensions[] = {".txt", ".html"};

// Writes the named files, each holding its name, or fails after the first
// `failAfter` of them.
FolderFiller Writer(std::vector<std::string> names, std::size_t failAfter = 100) {
    // Both values are captured by copy because the filler runs after Writer has returned and its
    // parameters are gone.
    return [names, failAfter](const fs::path& folder, std::string& error) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The check comes before the write, so failAfter counts files already written: with
            // {"x.txt", "y.txt"} and 1, x.txt is written and the run stops at i = 1. A limit at or
            // above the number of names never triggers.
            if (i == failAfter) {
                error = "stopped";
                return false;
            }
            if (!WriteWholeFile(folder / names[i], names[i], error)) {
                return false;
            }
        }
        return true;
    };
}

// Gives one string for each direct entry, "name/" for a folder and "name=content" for a file,
// without going into subfolders. The result is sorted because directory_iterator promises no
// order, and the tests compare whole vectors.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string() +
                        (entry.is_directory() ? "/" : "=" + testing::ReadFileText(entry.path())));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FolderWrite, MakesTheFolderAndTheFoldersAboveIt) {
    const testing::TempDirectory directory;
    const fs::path out = directory.path() / "a" / "b" / "out";
    std::string error;
    ASSERT_TRUE(WriteFolder(out, Extensions, Writer({"x.txt"}), error)) << error;
    EXPECT_EQ(Listing(out), std::vector<std::string>{"x.txt=x.txt"});
    // The parent must hold out and nothing else, so anything placed there during the write has to
    // be gone by now.
    EXPECT_EQ(Listing(directory.path() / "a" / "b"), std::vector<std::string>{"out/"});
}

TEST(FolderWrite, AFailureLeavesNothingOfItsOwnNotEvenTheFoldersAboveIt) {
    const testing::TempDirectory directory;
    std::string error;
    // Neither a nor out exists before the call. The filler fails after writing x.txt, and the
    // empty root below shows that a was removed as well as out.
    EXPECT_FALSE(WriteFolder(directory.path() / "a" / "out", Extensions,
                             Writer({"x.txt", "y.txt"}, 1), error));
    EXPECT_EQ(error, "stopped");
    EXPECT_TRUE(fs::is_empty(directory.path()));
}

TEST(FolderWrite, EarlierOutputKeepsItsFilesAndTakesTheNewOnesOverThem) {
    const testing::TempDirectory directory;
    const fs::path out = directory.path() / "out";
    std::string error;
    ASSERT_TRUE(WriteFolder(out, Extensions, Writer({"old.txt", "both.html"}), error)) << error;
    // Both runs write the same bytes to both.html, so its content is changed in between. Only then
    // does finding its own name in it again prove that the second run replaced the file.
    ASSERT_TRUE(WriteWholeFile(out / "both.html", std::string_view("before"), error));
    ASSERT_TRUE(WriteFolder(out, Extensions, Writer({"both.html", "new.txt"}), error)) << error;
    EXPECT_EQ(Listing(out), (std::vector<std::string>{"both.html=both.html", "new.txt=new.txt",
                                                      "old.txt=old.txt"}));
    EXPECT_EQ(Listing(directory.path()), std::vector<std::string>{"out/"});  // nothing beside it

    // A failed run over it leaves it as it was.
    const auto before = Listing(out);
    EXPECT_FALSE(WriteFolder(out, Extensions, Writer({"old.txt", "late.txt"}, 1), error));
    EXPECT_EQ(Listing(out), before);
    EXPECT_EQ(Listing(directory.path()), std::vector<std::string>{"out/"});
}

TEST(FolderWrite, RefusesAFolderHoldingAnythingButEarlierOutput) {
    const testing::TempDirectory directory;
    // The name serves twice, for the output folder and for the single entry put in it. index.html
    // has an accepted extension but is a folder, so it shows that the extension alone is not
    // enough; notes.odt is a real file with an extension outside the list.
    const struct {
        const char* name;
        bool folder;
        const char* error;
    } cases[] = {
        {"index.html", true,
         "holds index.html, which is not a file; the output goes to a new or empty folder, or "
         "over an earlier one"},
        {"notes.odt", false,
         "holds notes.odt, which is not a .txt or .html file; the output goes to a new or empty "
         "folder, or over an earlier one"},
    };
    for (const auto& c : cases) {
        const fs::path out = directory.path() / c.name;
        fs::create_directory(out);
        std::string error;
        if (c.folder) {
            fs::create_directory(out / c.name);
        } else {
            ASSERT_TRUE(WriteWholeFile(out / c.name, std::string_view("keep"), error));
        }
        // Taken after the entry is in place, so the comparison below covers the content "keep" as
        // well as the names.
        const auto before = Listing(out);
        EXPECT_FALSE(WriteFolder(out, Extensions, Writer({"index.html"}), error)) << c.name;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Listing(out), before) << c.name;
    }
    EXPECT_EQ(Listing(directory.path()), (std::vector<std::string>{"index.html/", "notes.odt/"}));
}

// The shell this runs in may work in the folder: it stays where it was.
TEST(FolderWrite, RefusesTheCurrentFolderAndTheFoldersAboveIt) {
    const testing::TempDirectory directory;
    const fs::path out = directory.path() / "out";
    fs::create_directories(out / "inside");
    // The working directory belongs to the whole process, so it is kept here and put back before
    // the test ends; otherwise later tests would run from inside this folder.
    const fs::path was = fs::current_path();
    fs::current_path(out / "inside");
    std::string error;
    // From out/inside, "." is the current folder and ".." is out, its parent. The last two name
    // the same folders by full path, one with a trailing slash, so the refusal cannot depend on
    // how the path is spelled.
    for (const fs::path& target : {fs::path("."), fs::path(".."), out, out / "inside/"}) {
        // EXPECT rather than ASSERT inside the loop: a fatal check would return from the test
        // before the working directory is restored.
        EXPECT_FALSE(WriteFolder(target, Extensions, Writer({"x.txt"}), error)) << target;
        EXPECT_EQ(error,
                  "is the current folder or holds it; name another folder or run from elsewhere");
    }
    fs::current_path(was);
    EXPECT_EQ(Listing(out), std::vector<std::string>{"inside/"});
}

TEST(FolderWrite, RefusesAFileInTheFoldersPlace) {
    const testing::TempDirectory directory;
    std::string error;
    ASSERT_TRUE(WriteWholeFile(directory.path() / "out", std::string_view("keep"), error));
    EXPECT_FALSE(WriteFolder(directory.path() / "out", Extensions, Writer({"x.txt"}), error));
    EXPECT_EQ(error, "is not a folder");
    // The content is part of the listing, so this also shows that the file was not emptied or
    // replaced.
    EXPECT_EQ(Listing(directory.path()), std::vector<std::string>{"out=keep"});
}

}  // namespace
}  // namespace zx::files
