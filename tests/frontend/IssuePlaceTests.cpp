#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDirectory.h"
#include "frontends/shared/IssuePlace.h"

namespace zx::frontend {
namespace {

namespace fs = std::filesystem;

// A host in a folder of its own: a working directory, an install (bin and
// share/zandrex) and a build tree (its issue folder beside the executable),
// and a home.
class IssuePlaces : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* folder :
             {"here", "prefix/bin", "prefix/share/zandrex", "build/issue", "home/.config"}) {
            fs::create_directories(root / folder);
        }
        host.currentDirectory = root / "here";
        host.executableDirectory = root / "prefix" / "bin";
        host.environment["HOME"] = (root / "home").string();
    }
    void Make(const fs::path& file, const std::string& content) {
        std::ofstream(root / file) << content;
    }
    std::string Found(const std::string& given) {
        std::string error;
        const auto file = FindIssue(given, host, error);
        return file ? fs::relative(*file, root).string() : "error: " + error;
    }

    zx::testing::TempDirectory scratch{"zx-issue-place"};
    const fs::path root = fs::canonical(scratch.path());
    HostPlaces host;
};

TEST_F(IssuePlaces, WithoutANameTheCurrentDirectoryThenTheInstallThenTheBuildTree) {
    EXPECT_EQ(Found("").rfind("error: no ZANDREX.EXE here and no installed issue in " +
                                  (root / "prefix/share/zandrex").string(),
                              0),
              0U)
        << Found("");
    Make("build/issue/ZANDREX.EXE", "build");
    host.executableDirectory = root / "build";
    EXPECT_EQ(Found(""), "build/issue/ZANDREX.EXE");
    host.executableDirectory = root / "prefix" / "bin";
    Make("prefix/share/zandrex/ZANDREX.EXE", "installed");
    EXPECT_EQ(Found(""), "prefix/share/zandrex/ZANDREX.EXE");
    Make("here/zandrex.exe", "here");
    EXPECT_EQ(Found(""), "here/zandrex.exe");
    Make("here/ZANDREX.EXE", "here");
    EXPECT_EQ(Found(""), "here/ZANDREX.EXE");
}

TEST_F(IssuePlaces, ANamedIssueIsAFolderOrAFileOfAnyNameThroughLinks) {
    Make("here/ZANDREX.EXE", "not this one");
    fs::create_directories(root / "issues" / "one");
    Make("issues/one/Zandrex.exe", "one");
    Make("issues/second.bin", "two");
    fs::create_symlink(root / "issues" / "second.bin", root / "here" / "link.exe");
    fs::create_directories(root / "issues" / "none");
    const struct {
        std::string given;
        std::string found;
    } cases[] = {
        {"../issues/one", "issues/one/Zandrex.exe"},
        {(root / "issues" / "one").string() + "/", "issues/one/Zandrex.exe"},
        {"../issues/second.bin", "issues/second.bin"},
        {"link.exe", "issues/second.bin"},
        {"../issues/none", "error: no ZANDREX.EXE in ../issues/none"},
        {"missing.exe", "error: no issue file " + (root / "here" / "missing.exe").string()},
        {"../issues", "error: no ZANDREX.EXE in ../issues"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Found(c.given), c.found) << c.given;
    }
}

TEST_F(IssuePlaces, TheUserFolderFollowsTheXdgFolders) {
    const std::string home = (root / "home").string();
    const struct {
        const char* documents;  // the XDG_DOCUMENTS_DIR line; nullptr: no user-dirs.dirs
        const char* dataHome;   // nullptr: unset
        std::string folder;
    } cases[] = {
        {nullptr, nullptr, home + "/.local/share/zandrex"},
        {nullptr, "/data", "/data/zandrex"},
        {nullptr, "relative", home + "/.local/share/zandrex"},  // not absolute: not taken
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumentumok\"", "/data", home + "/Dokumentumok/zandrex"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs\"", nullptr, "/srv/docs/zandrex"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/data", "/data/zandrex"},  // none
        {"# XDG_DOCUMENTS_DIR=\"/srv/docs\"", nullptr, home + "/.local/share/zandrex"},
    };
    for (const auto& c : cases) {
        fs::remove(root / "home" / ".config" / "user-dirs.dirs");
        if (c.documents != nullptr) {
            Make("home/.config/user-dirs.dirs",
                 std::string("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n") + c.documents + "\n");
        }
        host.environment.erase("XDG_DATA_HOME");
        if (c.dataHome != nullptr) {
            host.environment["XDG_DATA_HOME"] = c.dataHome;
        }
        EXPECT_EQ(UserSaveFolder(host).string(), c.folder)
            << (c.documents ? c.documents : "-") << " " << (c.dataHome ? c.dataHome : "-");
    }
    // XDG_CONFIG_HOME moves user-dirs.dirs.
    fs::create_directories(root / "config");
    Make("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    host.environment["XDG_CONFIG_HOME"] = (root / "config").string();
    EXPECT_EQ(UserSaveFolder(host).string(), home + "/Docs/zandrex");
}

TEST_F(IssuePlaces, SavesGoBesideAWritableIssue) {
    Make("prefix/share/zandrex/ZANDREX.EXE", "installed");
    std::string error;
    const auto place = PlaceIssue("", host, error);
    ASSERT_TRUE(place) << error;
    EXPECT_EQ(place->issueFile, root / "prefix/share/zandrex/ZANDREX.EXE");
    EXPECT_EQ(place->saveDirectory, root / "prefix/share/zandrex");
    EXPECT_FALSE(place->userFolder);
    EXPECT_EQ(place->warning, "");
    EXPECT_FALSE(PlaceIssue("nothing", host, error));
}

// The lookup every main runs: the virtual PC gets the issue and its save
// folder, a host's own save folder before the issue's, and a missing issue
// is said once under the program's name.
TEST_F(IssuePlaces, TheLookUpSetsTheIssueAndTheSaveFolderOfThePc) {
    Make("here/ZANDREX.EXE", "here");
    Make("prefix/share/zandrex/ZANDREX.EXE", "installed");
    const struct {
        IssueRequest request;
        fs::path issue;
        fs::path saves;
        bool makeDirectory;
    } cases[] = {
        {{"", {}, UserFolderMade::WhenChosen}, root / "here/ZANDREX.EXE", root / "here", false},
        {{"", {}, UserFolderMade::AtFirstSave}, root / "here/ZANDREX.EXE", root / "here", false},
        {{(root / "prefix/share/zandrex").string(), {}, UserFolderMade::WhenChosen},
         root / "prefix/share/zandrex/ZANDREX.EXE",
         root / "prefix/share/zandrex",
         false},
        {{"", root / "front-end/saves", UserFolderMade::WhenChosen},
         root / "here/ZANDREX.EXE",
         root / "front-end/saves",
         true},
    };
    for (const auto& c : cases) {
        machine::VirtualPcOptions pc;
        std::ostringstream err;
        ASSERT_TRUE(LookUpIssue(c.request, host, pc, "tool", err)) << err.str();
        EXPECT_EQ(pc.issueFile, c.issue);
        EXPECT_EQ(pc.directory, c.saves);
        EXPECT_EQ(pc.makeDirectory, c.makeDirectory) << c.saves;
        EXPECT_EQ(err.str(), "");
    }
    for (const fs::path& saves : {fs::path(), root / "saves"}) {
        machine::VirtualPcOptions pc;
        std::ostringstream err;
        EXPECT_FALSE(
            LookUpIssue({"nothing", saves, UserFolderMade::WhenChosen}, host, pc, "tool", err));
        EXPECT_EQ(err.str(), "tool: no issue file " + (root / "here/nothing").string() + "\n");
        EXPECT_EQ(pc.issueFile, fs::path());
    }
}

}  // namespace
}  // namespace zx::frontend
