#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FakeProgram.h"
#include "Files.h"
#include "TempDirectory.h"
#include "cli/CommandLine.h"
#include "frontends/play/PlayMain.h"
#include "frontends/play/PlayOptions.h"
#include "frontends/play/Runner.h"
#include "png/IndexedPng.h"

namespace zx::play {
namespace {

namespace fs = std::filesystem;
using testing::FakeLog;
using testing::FakeProgram;

// The shot, or an empty image when it is missing or not an 8-bit palette PNG.
png::IndexedImage ReadShot(const fs::path& file) {
    std::string error;
    auto image = png::ReadIndexedPng(file, error);
    EXPECT_TRUE(image) << error;
    return image ? std::move(*image) : png::IndexedImage{};
}

class Runner : public ::testing::Test {
  protected:
    void SetUp() override { settings.pc.directory = directory; }

    int Run(const std::string& text, const Program& program) {
        std::istringstream in(text);
        Script script;
        ScriptError error;
        EXPECT_TRUE(ParseScript(in, script, error)) << error.message;
        return RunScript(script, settings, program, out, err);
    }
    int RunFake(const std::string& text) {
        return Run(text, [this](Platform& pc) { FakeProgram(pc, log); });
    }
    std::string File(const std::string& name) {
        return zx::testing::ReadFileText(directory / name);
    }
    std::string FirstLine(const std::string& name) {
        const std::string text = File(name);
        return text.substr(0, text.find('\n'));
    }

    zx::testing::TempDirectory scratch{"zx-play"};
    const fs::path directory = scratch.path();
    RunSettings settings;
    std::ostringstream out;
    std::ostringstream err;
    FakeLog log;
};

TEST_F(Runner, LinesRunWhenTheProgramAsksAndCaptureFinishedScreens) {
    const int status = RunFake(
        "text start.txt\n"
        "key Space\n"
        "key Down\n"
        "shot down.png\n"
        "key Esc\n"
        "text end.txt\n"
        "key Enter\n"
        "click 5 5\n");
    EXPECT_EQ(status, RunFinished);
    EXPECT_EQ(FirstLine("start.txt"), "Hello");
    EXPECT_EQ(FirstLine("end.txt"), "Bye");  // carried out on the final screen
    EXPECT_EQ(out.str(),
              "left over: line 7: key Enter\nleft over: line 8: click 5 5\nexit code 0\n");
    const png::IndexedImage down = ReadShot(directory / "down.png");
    ASSERT_EQ(down.width, 640);
    EXPECT_EQ(down.pixels[0], 0x50);  // the Down key was handled before the shot
    EXPECT_EQ(log.events.front(), "key 39");
}

TEST_F(Runner, AGraphicsShotIsIndexedWithTheDacPaletteScaledToEightBits) {
    RunFake("key Space\nshot g.png\nkey Esc\nshot t.png\n");
    // ReadShot takes nothing but 8-bit palette PNGs.
    const png::IndexedImage shot = ReadShot(directory / "g.png");
    ASSERT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
    ASSERT_EQ(shot.paletteSize, 256);
    EXPECT_EQ(shot.pixels[640 + 2], 5);
    EXPECT_EQ(shot.palette[5].red, 255);
    EXPECT_EQ(shot.palette[5].green, 0);
    EXPECT_EQ(shot.palette[5].blue, 130);

    const png::IndexedImage text = ReadShot(directory / "t.png");
    EXPECT_EQ(text.width, 640);
    EXPECT_EQ(text.height, 400);
}

TEST_F(Runner, AShotWaitsUntilTheProgramHasFinishedARedraw) {
    RunFake("key Space\nmouse 30 40\nshot moved.png\nkey Esc\n");
    const png::IndexedImage moved = ReadShot(directory / "moved.png");
    ASSERT_EQ(moved.width, 640);
    EXPECT_EQ(moved.pixels[3], 0x11);
    EXPECT_EQ(out.str(), "exit code 0\n");
}

TEST_F(Runner, AUsedUpScriptStopsTheProgramWaitingForInput) {
    EXPECT_EQ(RunFake("key Space\nkey Right\n"), RunFinished);
    EXPECT_EQ(out.str(), "stopped: waiting for input\n");
    EXPECT_EQ(log.events.back(), "key 4D");
}

TEST_F(Runner, AClickIsDeliveredInThreeSteps) {
    RunFake("key Space\nclick 40 50\nmouse 7 8\nkey Esc\n");
    const std::vector<std::string> mouse(log.events.begin() + 1, log.events.end() - 1);
    // The first query of the loop takes the move at once; each step is seen on its own.
    EXPECT_EQ(mouse, (std::vector<std::string>{"mouse 0 40 50", "mouse 1 40 50", "mouse 0 40 50",
                                               "mouse 0 7 8"}));
}

TEST_F(Runner, TypedAheadKeysWaitInTheBufferAndPastFifteenAreDropped) {
    RunFake("keys Space Up Down Up Down Up Down Up Down Up Down Up Down Up Esc Enter\n");
    EXPECT_EQ(log.events.front(), "key 39");
    EXPECT_EQ(log.events.back(), "key 01");  // the 15th key; the 16th was dropped
    EXPECT_EQ(out.str(), "exit code 0\n");
}

TEST_F(Runner, AMouseChangeDoesNotHoldUpAKeyWait) {
    // The program waits in a key read and never reads the mouse meanwhile.
    EXPECT_EQ(RunFake("mouse 1 2\npress left\ntext wait.txt\nkey Space\nkey Esc\n"), RunFinished);
    EXPECT_EQ(FirstLine("wait.txt"), "Hello");
    EXPECT_EQ(out.str(), "exit code 0\n");
}

TEST_F(Runner, AProgramThatNeverTakesItsInputIsGivenUp) {
    settings.stallLimit = 1000;
    EXPECT_EQ(Run("key Esc\nkey Enter\n", testing::KeyTestForever), RunFailed);
    EXPECT_EQ(err.str(), "zandrex-play: the program does not take the input of line 1\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(Runner, AProgramThatReturnsWithoutTerminatingFailsTheRun) {
    EXPECT_EQ(Run("key Esc\n", [](Platform& pc) { pc.BiosSetVideoMode(3); }), RunFailed);
    EXPECT_EQ(err.str(), "zandrex-play: the program returned without terminating\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(Runner, AShotThatCannotBeWrittenFailsTheRun) {
    EXPECT_EQ(RunFake("shot no/such/dir/x.png\nkey Space\n"), RunFailed);
    EXPECT_NE(err.str().find("line 1"), std::string::npos);
}

TEST_F(Runner, TheTraceListsTheServiceCalls) {
    settings.traceFile = directory / "trace.txt";
    RunFake("key Space\nkey Esc\n");
    const std::string trace = File("trace.txt");
    EXPECT_EQ(trace.substr(0, trace.find('\n')), "33/00 reset -> FFFF");
    EXPECT_NE(trace.find("21/4C terminate 0"), std::string::npos);
}

// A current directory of its own holding a stand-in issue file, which the
// fake program never reads.
class PlayHost {
  public:
    PlayHost() {
        std::ofstream(here.path() / "ZANDREX.EXE") << "stand-in";
        host.currentDirectory = here.path();
        host.environment["HOME"] = home.path().string();
    }
    zx::testing::TempDirectory here{"zx-play-here"};
    zx::testing::TempDirectory home{"zx-play-home"};
    frontend::HostPlaces host;
};

int Main(std::vector<const char*> args, const std::string& script, const Program& program,
         std::ostringstream& out, std::ostringstream& err, const frontend::HostPlaces& host) {
    args.insert(args.begin(), "zandrex-play");
    std::istringstream in(script);
    return PlayMain(static_cast<int>(args.size()), args.data(), program, in, out, err, host);
}

int Main(std::vector<const char*> args, const std::string& script, FakeLog& log,
         std::ostringstream& out, std::ostringstream& err) {
    const PlayHost place;
    return Main(
        std::move(args), script, [&log](Platform& pc) { FakeProgram(pc, log); }, out, err,
        place.host);
}

TEST(PlayMain, OptionsReachTheVirtualPcAndShotsLandInTheCurrentDirectory) {
    const PlayHost place;
    FakeLog log;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(
        Main(
            {"--no-mouse", "--xms-version", "0200", "--granularity", "4", "-"}, "text x.txt\n",
            [&log](Platform& pc) { FakeProgram(pc, log); }, out, err, place.host),
        RunFinished);
    EXPECT_EQ(out.str(), "exit code 0\n");
    std::ifstream text(place.here.path() / "x.txt");
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "no mouse");
}

// Both vectors that lead to no driver: a reset through them gives 0.
TEST(PlayMain, MouseVectorOptionsLeaveNoDriver) {
    for (const char* vector : {"null", "iret"}) {
        const PlayHost place;
        FakeLog log;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Main(
                      {"--mouse-vector", vector, "-"}, "text x.txt\n",
                      [&log](Platform& pc) { FakeProgram(pc, log); }, out, err, place.host),
                  RunFinished)
            << vector;
        std::ifstream text(place.here.path() / "x.txt");
        std::string line;
        std::getline(text, line);
        EXPECT_EQ(line, "no mouse") << vector;
    }
}

// A program that copies what ZANDREX.EXE holds into SAVED.TXT, as the reader
// saves an article from its file.
void CopyIssue(Platform& pc) {
    const DosResult opened = pc.DosOpen("ZANDREX.EXE", 0);
    char bytes[32] = {};
    const std::uint16_t count = opened.carry ? 0 : pc.DosRead(opened.ax, bytes, 32).ax;
    const DosResult created = pc.DosCreate("SAVED.TXT", 0);
    pc.DosWrite(created.ax, bytes, count);
    pc.DosClose(created.ax);
    pc.DosTerminate(0);
}

// --issue names a folder or a file of any name; the program reads it as
// ZANDREX.EXE and its saves go beside it, while the shots stay in the
// current directory.
TEST(PlayMain, TheIssueIsReadWhereverItLiesAndSavesGoBesideIt) {
    const PlayHost place;
    const zx::testing::TempDirectory elsewhere("zx-play-issue");
    fs::create_directory(elsewhere.path() / "folder");
    std::ofstream(elsewhere.path() / "folder" / "zandrex.exe") << "in a folder";
    std::ofstream(elsewhere.path() / "issue-1.bin") << "under its own name";
    const struct {
        std::string issue;  // empty: none given
        fs::path saves;
        const char* read;
    } cases[] = {
        {"", place.here.path(), "stand-in"},
        {(elsewhere.path() / "folder").string(), elsewhere.path() / "folder", "in a folder"},
        {(elsewhere.path() / "issue-1.bin").string(), elsewhere.path(), "under its own name"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        std::vector<const char*> args{"-"};
        if (!c.issue.empty()) {
            args = {"--issue", c.issue.c_str(), "-"};
        }
        EXPECT_EQ(Main(args, "text screen.txt\n", CopyIssue, out, err, place.host), RunFinished)
            << c.issue << ": " << err.str();
        EXPECT_EQ(zx::testing::ReadFileText(c.saves / "SAVED.TXT"), c.read) << c.issue;
        EXPECT_TRUE(fs::exists(place.here.path() / "screen.txt")) << c.issue;
        fs::remove(c.saves / "SAVED.TXT");
    }
}

TEST(PlayMain, AnIssueThatCannotBeReadStopsWithOneLineAndStatus1) {
    const PlayHost place;
    fs::create_directory(place.here.path() / "empty");
    const std::string empty = (place.here.path() / "empty").string();
    const std::string missing = (place.here.path() / "missing.exe").string();
    const struct {
        std::vector<const char*> args;
        fs::path here;
        std::string message;  // its start
    } cases[] = {
        {{"--issue", missing.c_str(), "-"},
         place.here.path(),
         "zandrex-play: no issue file " + missing + "\n"},
        {{"--issue", empty.c_str(), "-"},
         place.here.path(),
         "zandrex-play: no ZANDREX.EXE in " + empty + "\n"},
        {{"-"}, empty, "zandrex-play: no ZANDREX.EXE here and no installed issue"},
    };
    for (const auto& c : cases) {
        frontend::HostPlaces host = place.host;
        host.currentDirectory = c.here;
        bool started = false;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(
            Main(
                c.args, "key Esc\n", [&started](Platform&) { started = true; }, out, err, host),
            RunFailed);
        EXPECT_FALSE(started);
        const std::string message = err.str();
        EXPECT_EQ(message.rfind(c.message, 0), 0U) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(out.str(), "");
    }
}

TEST(PlayMain, HelpOnlyPrintsTheUsage) {
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"--help"}, {"-", "-h"}, {"--no-mouse", "--help", "--fly"}}) {
        FakeLog log;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Main(args, "key Esc\n", log, out, err), RunFinished);
        EXPECT_FALSE(log.started);
        EXPECT_EQ(out.str().rfind("usage: zandrex-play", 0), 0u) << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

// Every option of the table has its line in --help, under its name and
// argument as the command line takes them.
TEST(PlayMain, HelpListsEveryOption) {
    FakeLog log;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(Main({"--help"}, "", log, out, err), RunFinished);
    for (const PlayOption& option : PlayOptions()) {
        EXPECT_NE(out.str().find(cli::HelpLine(option.name, option.argument, option.help)),
                  std::string::npos)
            << option.name;
    }
}

// A wrong value is reported by the option's own message, the usage after it.
TEST(PlayMain, AWrongValueSaysWhatTheOptionTakes) {
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--issue", "", "-"}, "--issue takes a folder or a file"},
        {{"--mouse-vector", "ball", "-"}, "--mouse-vector takes null or iret"},
        {{"--xms-version", "3.0", "-"}, "--xms-version takes a hexadecimal version such as 0300"},
        {{"--granularity", "65536", "-"}, "--granularity takes a number of kilobytes"},
        {{"--fail-xms-move", "0", "-"}, "--fail-xms-move takes a move number from 1"},
        {{"--short-write", "x", "-"}, "--short-write takes a number of bytes"},
        {{"--silent-short-write", "-1", "-"}, "--silent-short-write takes a number of bytes"},
        {{"--fail-rename", "0", "-"}, "--fail-rename takes a call number from 1"},
        {{"--fail-delete", "4294967296", "-"}, "--fail-delete takes a call number from 1"},
        {{"--fail", "format", "1", "-"},
         "--fail takes a service (see below) and a call number from 1"},
        {{"a.txt", "b.txt"}, "one script only"},
        {{"--no-mouse"}, "no script given"},
    };
    for (const auto& c : cases) {
        FakeLog log;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Main(c.args, "key Esc\n", log, out, err), RunBadUsage);
        EXPECT_EQ(err.str().rfind("zandrex-play: " + std::string(c.message) + "\nusage: ", 0), 0U)
            << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST(PlayMain, BadUsageAndBadScriptsExitWith2BeforeAnythingRuns) {
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"--fly", "-"},
        {"--granularity", "-"},
        {"--xms-version", "zz", "-"},
        {"--fail-xms-move", "0", "-"},
        {"--mouse-vector", "ball", "-"},
        {"--fail-rename", "0", "-"},
        {"--fail-delete", "x", "-"},
        {"--silent-short-write", "-1", "-"},
        {"--fail", "format", "1", "-"},
        {"--fail", "read", "0", "-"},
        {"--fail", "read", "+", "-"},
        {"--fail", "read", "2x", "-"},
        {"--fail", "read", "-"},
        {"-", "--trace"},
        {"a.txt", "b.txt"},
        {"/no/such/script"},
    };
    for (const auto& args : bad) {
        FakeLog log;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Main(args, "key Esc\n", log, out, err), RunBadUsage);
        EXPECT_FALSE(log.started);
    }
    FakeLog log;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Main({"-"}, "key Space\n\nkey Esc Esc\n", log, out, err), RunBadUsage);
    EXPECT_FALSE(log.started);
    EXPECT_EQ(err.str(), "zandrex-play: -:3: key takes one key name\n");
}

}  // namespace
}  // namespace zx::play
