#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Files.h"
#include "TempDirectory.h"
#include "machine/VirtualPc.h"

namespace zx::machine {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, holding the DOS files, inside a parent that
// shows whether anything was written beside it.
class DosFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(parent / "dos");
        VirtualPcOptions options = Options();
        options.directory = parent / "dos";
        pc.emplace(options);
    }
    void TearDown() override { pc.reset(); }
    virtual VirtualPcOptions Options() { return {}; }

    void Make(const std::string& name, const std::string& content) {
        std::ofstream(parent / "dos" / name, std::ios::binary) << content;
    }
    std::string Content(const std::string& name) {
        return testing::ReadFileText(parent / "dos" / name);
    }
    std::uint16_t Open(const char* name) {
        const DosResult result = pc->DosOpen(name, 0);
        EXPECT_FALSE(result.carry) << name;
        return result.ax;
    }

    testing::TempDirectory scratch{"zx-dos"};
    const fs::path parent = scratch.path();
    std::optional<VirtualPc> pc;
};

TEST_F(DosFilesTest, ReadIsShortAtTheEndOfTheFile) {
    Make("ZANDREX.EXE", "0123456789");
    const std::uint16_t handle = Open("ZANDREX.EXE");
    EXPECT_EQ(handle, 5);
    char buffer[16] = {};
    DosResult result = pc->DosRead(handle, buffer, 4);
    EXPECT_EQ(result.ax, 4);
    result = pc->DosRead(handle, buffer, 16);
    EXPECT_FALSE(result.carry);
    EXPECT_EQ(result.ax, 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(pc->DosRead(handle, buffer, 16).ax, 0);
}

TEST_F(DosFilesTest, SeekSetsTheNextReadAndGivesThePositionInDxAx) {
    std::string content(70000, 'a');
    content[65537] = 'X';
    content[69999] = 'Z';
    Make("BIG.DAT", content);
    const std::uint16_t handle = Open("BIG.DAT");
    struct Step {
        SeekMethod method;
        std::uint32_t distance;
        std::uint32_t position;
        char next;
    };
    const Step steps[] = {
        {SeekMethod::FromStart, 65537, 65537, 'X'},
        {SeekMethod::FromCurrent, 0xFFFFFFFF, 65537, 'X'},  // -1 after the byte read
        {SeekMethod::FromEnd, 0xFFFFFFFF, 69999, 'Z'},
        {SeekMethod::FromStart, 80000, 80000, '\0'},  // past the end: nothing to read
    };
    for (const Step& step : steps) {
        const DosResult result = pc->DosSeek(handle, step.method, step.distance);
        ASSERT_FALSE(result.carry);
        EXPECT_EQ(std::uint32_t{result.dx} << 16 | result.ax, step.position);
        char byte = '\0';
        const DosResult read = pc->DosRead(handle, &byte, 1);
        EXPECT_EQ(byte, step.next);
        EXPECT_EQ(read.ax, step.next != '\0' ? 1 : 0);
    }
    EXPECT_TRUE(pc->DosSeek(handle, SeekMethod::FromStart, 0).dx == 0);
    EXPECT_TRUE(pc->DosSeek(handle, SeekMethod::FromCurrent, 0xFFFFFFF0).carry);  // before 0
}

TEST_F(DosFilesTest, CreateEmptiesAnExistingFileAndWritesLandOnDisk) {
    Make("CIKK_031.ZX1", "old content that is longer");
    const DosResult created = pc->DosCreate("CIKK_031.ZX1", 0);
    ASSERT_FALSE(created.carry);
    EXPECT_EQ(Content("CIKK_031.ZX1"), "");
    EXPECT_EQ(pc->DosWrite(created.ax, "new", 3).ax, 3);
    EXPECT_FALSE(pc->DosClose(created.ax).carry);
    EXPECT_EQ(Content("CIKK_031.ZX1"), "new");
    EXPECT_EQ(pc->files().openCount(), 0U);
}

TEST_F(DosFilesTest, NamesMatchHostFilesWithoutRegardToCase) {
    Make("zandrex.exe", "abc");
    char buffer[3];
    EXPECT_EQ(pc->DosRead(Open("ZANDREX.EXE"), buffer, 3).ax, 3);
    const DosResult created = pc->DosCreate("Zandrex.Exe", 0);  // the same file
    ASSERT_FALSE(created.carry);
    pc->DosClose(created.ax);
    EXPECT_EQ(Content("zandrex.exe"), "");
    EXPECT_FALSE(fs::exists(parent / "dos" / "ZANDREX.EXE"));
}

TEST_F(DosFilesTest, OnlyBareDosNamesAreTaken) {
    Make("GOOD.TXT", "x");
    std::ofstream(parent / "OUTSIDE.TXT") << "secret";
    fs::create_directories(parent / "dos" / "SUB");
    fs::create_symlink(parent / "OUTSIDE.TXT", parent / "dos" / "LINK.TXT");
    const char* refused[] = {
        "../OUTSIDE.TXT", "..\\OUTSIDE.TXT", "..",         ".",           "",
        "SUB/GOOD.TXT",   "C:GOOD.TXT",      "\\GOOD.TXT", "/etc/passwd", "NINECHARS.TXT",
        "A.LONG",         "A*.TXT",          "A B.TXT",    "A.B.C",       "SUB",
        "LINK.TXT",       "\x82.TXT"};
    for (const char* name : refused) {
        const DosResult open = pc->DosOpen(name, 0);
        EXPECT_TRUE(open.carry) << name;
        const DosResult create = pc->DosCreate(name, 0);
        EXPECT_TRUE(create.carry) << name;
        EXPECT_TRUE(pc->DosDelete(name).carry) << name;
        EXPECT_TRUE(pc->DosRename(name, "NEW.TXT").carry) << name;
        EXPECT_TRUE(pc->DosRename("GOOD.TXT", name).carry) << name;
        if (!create.carry) {
            pc->DosClose(create.ax);
        }
    }
    EXPECT_EQ(pc->DosOpen("../OUTSIDE.TXT", 0).ax,
              static_cast<std::uint16_t>(DosError::PathNotFound));
    EXPECT_EQ(pc->DosCreate("A*.TXT", 0).ax, static_cast<std::uint16_t>(DosError::AccessDenied));
    EXPECT_EQ(testing::ReadFileText(parent / "OUTSIDE.TXT"), "secret");
    EXPECT_EQ(std::distance(fs::directory_iterator(parent), fs::directory_iterator()), 2);
    EXPECT_EQ(pc->files().openCount(), 0U);
    EXPECT_FALSE(pc->DosOpen("good.txt", 0).carry);  // lower case is fine
    EXPECT_EQ(Content("GOOD.TXT"), "x");
    EXPECT_FALSE(fs::exists(parent / "dos" / "NEW.TXT"));
}

TEST_F(DosFilesTest, RenameMovesAFileOnlyOntoAFreeName) {
    struct Case {
        const char* from;
        const char* to;
        std::uint16_t error;  // 0: done
    };
    const Case cases[] = {
        {"CIKK_001.$$$", "CIKK_001.ZX1", 0},
        {"cikk_002.$$$", "Cikk_002.Zx1", 0},
        {"MISSING.$$$", "CIKK_003.ZX1", static_cast<std::uint16_t>(DosError::FileNotFound)},
        {"TAKEN.$$$", "TAKEN.ZX1", static_cast<std::uint16_t>(DosError::AccessDenied)},
        {"TAKEN.$$$", "taken.zx1", static_cast<std::uint16_t>(DosError::AccessDenied)},
        {"TAKEN.$$$", "TAKEN.$$$", static_cast<std::uint16_t>(DosError::AccessDenied)},
        {"SUB", "OTHER", static_cast<std::uint16_t>(DosError::AccessDenied)},
    };
    Make("CIKK_001.$$$", "one");
    Make("CIKK_002.$$$", "two");
    Make("TAKEN.$$$", "new");
    Make("TAKEN.ZX1", "old");
    fs::create_directories(parent / "dos" / "SUB");
    for (const Case& c : cases) {
        const DosResult result = pc->DosRename(c.from, c.to);
        EXPECT_EQ(result.carry, c.error != 0) << c.from << " to " << c.to;
        EXPECT_EQ(result.ax, c.error) << c.from << " to " << c.to;
    }
    EXPECT_EQ(Content("CIKK_001.ZX1"), "one");
    EXPECT_EQ(Content("CIKK_002.ZX1"), "two");
    EXPECT_FALSE(fs::exists(parent / "dos" / "CIKK_001.$$$"));
    EXPECT_FALSE(fs::exists(parent / "dos" / "CIKK_002.$$$"));
    EXPECT_FALSE(fs::exists(parent / "dos" / "CIKK_003.ZX1"));
    EXPECT_EQ(Content("TAKEN.$$$"), "new");
    EXPECT_EQ(Content("TAKEN.ZX1"), "old");
    EXPECT_TRUE(fs::is_directory(parent / "dos" / "SUB"));
    EXPECT_FALSE(fs::exists(parent / "dos" / "OTHER"));
}

TEST_F(DosFilesTest, RenameIsTracedLikeTheOtherCalls) {
    Make("A.$$$", "a");
    pc->setTracing(true);
    pc->DosRename("A.$$$", "B.ZX1");
    pc->DosRename("A.$$$", "B.ZX1");
    const auto& lines = pc->trace().lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines.front(), "21/56 rename \"A.$$$\" to \"B.ZX1\" -> 0");
    EXPECT_EQ(lines.back(), "21/56 rename \"A.$$$\" to \"B.ZX1\" -> error 02");
}

TEST_F(DosFilesTest, ErrorsForMissingFilesBadHandlesAndWrongAccess) {
    EXPECT_EQ(pc->DosOpen("MISSING.DAT", 0).ax, static_cast<std::uint16_t>(DosError::FileNotFound));
    EXPECT_EQ(pc->DosDelete("MISSING.DAT").ax, static_cast<std::uint16_t>(DosError::FileNotFound));
    char byte = 0;
    for (const int handle : {0, 4, 5, 19, 20, 0xFFFF}) {
        EXPECT_EQ(pc->DosRead(static_cast<std::uint16_t>(handle), &byte, 1).ax,
                  static_cast<std::uint16_t>(DosError::InvalidHandle));
        EXPECT_TRUE(pc->DosClose(static_cast<std::uint16_t>(handle)).carry);
    }
    Make("R.TXT", "r");
    const std::uint16_t handle = Open("R.TXT");
    EXPECT_EQ(pc->DosWrite(handle, "w", 1).ax, static_cast<std::uint16_t>(DosError::AccessDenied));
    EXPECT_TRUE(pc->DosOpen("R.TXT", 3).carry);  // no such access mode
    EXPECT_FALSE(pc->DosClose(handle).carry);
    EXPECT_TRUE(pc->DosClose(handle).carry);
    EXPECT_FALSE(pc->DosDelete("R.TXT").carry);
    EXPECT_FALSE(fs::exists(parent / "dos" / "R.TXT"));
}

TEST_F(DosFilesTest, HandlesRunOutAndTerminationClosesThem) {
    Make("F.TXT", "f");
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(Open("F.TXT"), 5 + i);
    }
    EXPECT_EQ(pc->DosOpen("F.TXT", 0).ax, static_cast<std::uint16_t>(DosError::TooManyOpenFiles));
    try {
        pc->DosTerminate(3);
        FAIL() << "terminate returned";
    } catch (const ProgramTerminated& terminated) {
        EXPECT_EQ(terminated.exitCode, 3);
    }
    EXPECT_EQ(pc->files().openCount(), 0U);
}

TEST_F(DosFilesTest, TerminateHookSeesTheExitCodeOnceTheFilesAreClosed) {
    Make("F.TXT", "f");
    Open("F.TXT");
    std::optional<int> seen;
    std::size_t openWhenSeen = 99;
    pc->setTerminateHook([&](std::uint8_t exitCode) {
        seen = exitCode;
        openWhenSeen = pc->files().openCount();
    });
    // A hook that returns lets the termination go on as a throw.
    EXPECT_THROW(pc->DosTerminate(7), ProgramTerminated);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(openWhenSeen, 0U);
}

class DosFaults : public DosFilesTest {
  protected:
    VirtualPcOptions Options() override {
        VirtualPcOptions options;
        options.shortWriteBytes = 2;
        return options;
    }
};

TEST_F(DosFaults, AShortWriteWritesOnlyPartOfTheBytes) {
    const DosResult created = pc->DosCreate("OUT.TXT", 0);
    ASSERT_FALSE(created.carry);
    const DosResult written = pc->DosWrite(created.ax, "hello", 5);
    EXPECT_FALSE(written.carry);
    EXPECT_EQ(written.ax, 2);
    pc->DosClose(created.ax);
    EXPECT_EQ(Content("OUT.TXT"), "he");
}

// A short write that says it wrote everything, as a full disk under some
// DOS versions does: only the file's own length tells.
class DosSilentShortWrite : public DosFilesTest {
  protected:
    VirtualPcOptions Options() override {
        return VirtualPcOptions{.shortWriteBytes = 2, .shortWriteReportsWhole = true};
    }
};

TEST_F(DosSilentShortWrite, ReportsTheWholeCountWhileTheFileIsShort) {
    const DosResult created = pc->DosCreate("OUT.TXT", 0);
    ASSERT_FALSE(created.carry);
    const DosResult written = pc->DosWrite(created.ax, "hello", 5);
    EXPECT_FALSE(written.carry);
    EXPECT_EQ(written.ax, 5);
    const DosResult end = pc->DosSeek(created.ax, SeekMethod::FromEnd, 0);
    EXPECT_FALSE(end.carry);
    EXPECT_EQ(end.ax, 2);
    EXPECT_EQ(end.dx, 0);
    pc->DosClose(created.ax);
    EXPECT_EQ(Content("OUT.TXT"), "he");
    // Reads still say what they brought.
    const std::uint16_t handle = Open("OUT.TXT");
    char read[5] = {};
    const DosResult got = pc->DosRead(handle, read, 5);
    EXPECT_FALSE(got.carry);
    EXPECT_EQ(got.ax, 2);
    pc->DosClose(handle);
}

// Only the Nth rename or delete fails, counting every call, and it leaves
// the files as they were.
class DosNthCallFails : public DosFilesTest {
  protected:
    VirtualPcOptions Options() override {
        return VirtualPcOptions{.failures = {{Service::Rename, 2}, {Service::Delete, 2}}};
    }
};

TEST_F(DosNthCallFails, OnlyTheNthRenameAndTheNthDeleteAreDenied) {
    Make("A.TXT", "a");
    Make("B.TXT", "b");
    Make("C.TXT", "c");
    const struct {
        const char* what;
        DosResult result;
        bool denied;
    } calls[] = {
        {"rename 1", pc->DosRename("A.TXT", "A2.TXT"), false},
        {"rename 2", pc->DosRename("B.TXT", "B2.TXT"), true},
        {"rename 3", pc->DosRename("B.TXT", "B3.TXT"), false},
        {"delete 1", pc->DosDelete("A2.TXT"), false},
        {"delete 2", pc->DosDelete("C.TXT"), true},
        {"delete 3", pc->DosDelete("C.TXT"), false},
    };
    for (const auto& call : calls) {
        EXPECT_EQ(call.result.carry, call.denied) << call.what;
        if (call.denied) {
            EXPECT_EQ(call.result.ax, static_cast<std::uint16_t>(DosError::AccessDenied))
                << call.what;
        }
    }
    EXPECT_FALSE(fs::exists(parent / "dos" / "A2.TXT"));
    EXPECT_EQ(Content("B3.TXT"), "b");
    EXPECT_FALSE(fs::exists(parent / "dos" / "C.TXT"));
}

class DosCreateFails : public DosFilesTest {
  protected:
    VirtualPcOptions Options() override {
        VirtualPcOptions options;
        options.failures = {{Service::Create, 1, true}};
        return options;
    }
};

TEST_F(DosCreateFails, CreateIsDeniedAndLeavesTheFile) {
    Make("CIKK_001.ZX1", "kept");
    const DosResult created = pc->DosCreate("CIKK_001.ZX1", 0);
    EXPECT_TRUE(created.carry);
    EXPECT_EQ(created.ax, static_cast<std::uint16_t>(DosError::AccessDenied));
    EXPECT_EQ(Content("CIKK_001.ZX1"), "kept");
}

// A save folder made only when something is saved: until the first
// create, the calls that only look find nothing, as in an empty folder, and
// make nothing.
TEST(FolderMadeAtFirstCreate, NothingButACreateMakesItAndEachNamedFileIsTold) {
    testing::TempDirectory scratch("zx-dos-made");
    const fs::path folder = scratch.path() / "Documents" / "zandrex";
    VirtualPcOptions options;
    options.directory = folder;
    options.makeDirectory = true;
    VirtualPc pc(options);
    EXPECT_EQ(pc.DosOpen("CIKK_001.ZX1", 0).ax, static_cast<std::uint16_t>(DosError::FileNotFound));
    EXPECT_TRUE(pc.DosDelete("CIKK_001.ZX1").carry);
    EXPECT_TRUE(pc.DosRename("CIKK_001.TMP", "CIKK_001.ZX1").carry);
    EXPECT_FALSE(fs::exists(scratch.path() / "Documents"));
    EXPECT_EQ(pc.files().namedCount(), 0U);

    const DosResult created = pc.DosCreate("CIKK_001.TMP", 0);
    ASSERT_FALSE(created.carry);
    EXPECT_EQ(pc.files().lastNamed(), folder / "CIKK_001.TMP");
    pc.DosWrite(created.ax, "text", 4);
    pc.DosClose(created.ax);
    ASSERT_FALSE(pc.DosRename("CIKK_001.TMP", "CIKK_001.ZX1").carry);
    EXPECT_EQ(pc.files().namedCount(), 2U);
    EXPECT_EQ(pc.files().lastNamed(), folder / "CIKK_001.ZX1");
    EXPECT_EQ(testing::ReadFileText(folder / "CIKK_001.ZX1"), "text");
    EXPECT_FALSE(pc.files().directoryFailure());
}

TEST(FolderMadeAtFirstCreate, AFolderThatCannotBeMadeDeniesTheCreateAndSaysWhy) {
    testing::TempDirectory scratch("zx-dos-unmade");
    std::ofstream(scratch.path() / "Documents") << "a file where the folder would be";
    VirtualPcOptions options;
    options.directory = scratch.path() / "Documents" / "zandrex";
    options.makeDirectory = true;
    VirtualPc pc(options);
    const DosResult created = pc.DosCreate("CIKK_001.TMP", 0);
    EXPECT_TRUE(created.carry);
    EXPECT_EQ(created.ax, static_cast<std::uint16_t>(DosError::AccessDenied));
    EXPECT_TRUE(pc.files().directoryFailure());
    EXPECT_EQ(pc.files().createdCount(), 0U);
    EXPECT_EQ(pc.files().namedCount(), 0U);
}

// The issue file lies outside the DOS directory under a name of its own,
// reached through a link as a user's may be; the DOS directory holds a
// ZANDREX.EXE of its own that must not be the one read.
class IssueFileElsewhere : public DosFilesTest {
  protected:
    VirtualPcOptions Options() override {
        fs::create_directory(parent / "issues");
        std::ofstream(parent / "issues" / "zandrex-1.exe", std::ios::binary) << "the issue";
        fs::create_symlink(parent / "issues" / "zandrex-1.exe", parent / "issue-link");
        VirtualPcOptions options;
        options.issueFile = parent / "issue-link";
        return options;
    }
    std::string Issue() { return testing::ReadFileText(parent / "issues" / "zandrex-1.exe"); }
};

TEST_F(IssueFileElsewhere, ZandrexExeIsTheIssueFileInAnyCase) {
    Make("ZANDREX.EXE", "a stray copy");
    for (const char* name : {"ZANDREX.EXE", "zandrex.exe", "Zandrex.Exe"}) {
        const std::uint16_t handle = Open(name);
        char buffer[16] = {};
        EXPECT_EQ(pc->DosRead(handle, buffer, 16).ax, 9) << name;
        EXPECT_EQ(std::string(buffer, 9), "the issue") << name;
        pc->DosClose(handle);
    }
}

// Another issue's program file: its own name stands for the issue file, and
// this issue's name is an ordinary file of the directory again.
TEST_F(IssueFileElsewhere, TheIssueIsOpenedByTheNameTheOptionsGive) {
    VirtualPcOptions options;
    options.directory = parent / "dos";
    options.issueFile = parent / "issue-link";
    options.issueDosName = "zandrex2.exe";
    VirtualPc other(options);
    Make("ZANDREX.EXE", "a stray copy");
    for (const auto& [name, content] :
         {std::pair{"ZANDREX2.EXE", "the issue"}, std::pair{"Zandrex2.Exe", "the issue"},
          std::pair{"ZANDREX.EXE", "a stray copy"}}) {
        const DosResult opened = other.DosOpen(name, 0);
        ASSERT_FALSE(opened.carry) << name;
        char buffer[16] = {};
        const std::uint16_t read = other.DosRead(opened.ax, buffer, 16).ax;
        EXPECT_EQ(std::string(buffer, read), content) << name;
        other.DosClose(opened.ax);
    }
    EXPECT_TRUE(other.DosCreate("ZANDREX2.EXE", 0).carry);
    EXPECT_FALSE(other.DosDelete("ZANDREX.EXE").carry);
}

TEST_F(IssueFileElsewhere, TheIssueFileIsOnlyRead) {
    for (const int mode : {1, 2}) {
        const DosResult opened = pc->DosOpen("ZANDREX.EXE", static_cast<std::uint8_t>(mode));
        EXPECT_TRUE(opened.carry) << mode;
        EXPECT_EQ(opened.ax, static_cast<std::uint16_t>(DosError::AccessDenied));
    }
    const DosResult created = pc->DosCreate("zandrex.exe", 0);
    EXPECT_TRUE(created.carry);
    EXPECT_EQ(created.ax, static_cast<std::uint16_t>(DosError::AccessDenied));
    const DosResult deleted = pc->DosDelete("ZANDREX.EXE");
    EXPECT_TRUE(deleted.carry);
    EXPECT_EQ(deleted.ax, static_cast<std::uint16_t>(DosError::AccessDenied));
    Make("CIKK_001.ZX1", "a save");
    for (const auto& [from, to] :
         {std::pair{"ZANDREX.EXE", "OTHER.EXE"}, std::pair{"CIKK_001.ZX1", "zandrex.exe"}}) {
        const DosResult renamed = pc->DosRename(from, to);
        EXPECT_TRUE(renamed.carry) << from << " to " << to;
        EXPECT_EQ(renamed.ax, static_cast<std::uint16_t>(DosError::AccessDenied));
    }
    EXPECT_EQ(Issue(), "the issue");
    EXPECT_EQ(pc->files().createdCount(), 0U);
    EXPECT_FALSE(fs::exists(parent / "dos" / "ZANDREX.EXE"));
}

TEST_F(IssueFileElsewhere, OtherNamesStayInTheDosDirectory) {
    const DosResult created = pc->DosCreate("CIKK_001.ZX1", 0);
    ASSERT_FALSE(created.carry);
    EXPECT_EQ(pc->files().createdCount(), 1U);
    pc->DosWrite(created.ax, "saved", 5);
    pc->DosClose(created.ax);
    EXPECT_EQ(Content("CIKK_001.ZX1"), "saved");
    EXPECT_FALSE(fs::exists(parent / "issues" / "CIKK_001.ZX1"));
    // A refused create counts no file.
    EXPECT_TRUE(pc->DosCreate("BAD?.ZX1", 0).carry);
    EXPECT_EQ(pc->files().createdCount(), 1U);
}

}  // namespace
}  // namespace zx::machine
