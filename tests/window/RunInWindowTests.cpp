// The window's poll policy end to end, on SDL's dummy video driver (no
// display needed): a program on the virtual PC, host events pushed into
// SDL's queue as a person's input would arrive.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Files.h"
#include "TempDirectory.h"
#include "app/Reader.h"
#include "frontends/window/Window.h"
#include "platform/Platform.h"

namespace zx::window {
namespace {

// A host of its own: a home and a working directory beside it, in a
// scratch folder.
class InWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("ZANDREX_MEASURE", "", 1);
        std::filesystem::create_directories(home / ".config");
        std::filesystem::create_directories(here);
        settings.host.currentDirectory = here;
        settings.host.environment = {{"HOME", home.string()}};
        settings.pc.directory = here;
    }

    // Runs `program`; gives the exit status and keeps standard output and
    // the titles the window was given.
    int run(const std::function<void(Platform&)>& program,
            const std::function<void(const frontend::ShownPicture&)>& presented = {}) {
        settings.presented = presented;
        titles.clear();
        settings.titled = [this](const std::string& title) { titles.push_back(title); };
        ::testing::internal::CaptureStdout();
        const int status = RunInWindow(program, settings);
        out = ::testing::internal::GetCapturedStdout();
        return status;
    }

    zx::testing::TempDirectory scratch{"zx-window"};
    const std::filesystem::path home = std::filesystem::canonical(scratch.path()) / "home";
    const std::filesystem::path here = std::filesystem::canonical(scratch.path()) / "here";
    WindowSettings settings;
    std::string out;
    std::vector<std::string> titles;
};

void PushKey(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

void PushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void Polls(Platform& pc, int count) {
    for (int i = 0; i < count; ++i) {
        pc.BiosKeyWaiting();
    }
}

void Print(Platform& pc, const char* text) {
    pc.DosPrint(text);
}

TEST_F(InWindow, TheLastTextScreenGoesToTheTerminalTrimmedAndTheExitCodeBack) {
    const int status = run([](Platform& pc) {
        pc.BiosSetVideoMode(3);
        Print(pc, "\r\n\r\nfirst line\r\n  second$");
        pc.DosTerminate(0);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "\n\nfirst line\n  second\n");
}

// The terminal hears where saved articles go at the first file saved, and
// only once, however many follow; a run that saves nothing says nothing.
TEST_F(InWindow, TheFirstSaveSaysOnceWhereSavedArticlesGo) {
    for (const int saves : {0, 1, 3}) {
        const zx::testing::TempDirectory folder("zx-window-saves");
        settings.pc.directory = folder.path();
        ::testing::internal::CaptureStderr();
        run([saves](Platform& pc) {
            for (int i = 0; i < saves; ++i) {
                const char name[] = {'C', 'I', 'K', 'K', '_', '0', '0', static_cast<char>('1' + i),
                                     '.', 'Z', 'X', '1', '\0'};
                pc.DosClose(pc.DosCreate(name, 0).ax);
                pc.BiosKeyWaiting();
            }
            pc.DosTerminate(0);
        });
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(
            err, saves == 0 ? "" : "zandrex: saved articles go to " + folder.path().string() + "\n")
            << saves;
        EXPECT_EQ(std::filesystem::exists(folder.path() / "CIKK_001.ZX1"), saves > 0);
    }
}

// The reader ends every run with code 0; the window gives 1 when it ended
// on one of its fatal messages, which the terminal still shows.
TEST_F(InWindow, TheReaderEndingOnAFatalMessageGivesStatusOne) {
    const std::vector<std::uint8_t> issue = zx::testing::ReadFileBytes(ZX_ISSUE_EXE);
    ASSERT_GT(issue.size(), 1000U);
    std::ofstream(here / "CUT.EXE", std::ios::binary)
        .write(reinterpret_cast<const char*>(issue.data()), 1000);
    const struct {
        const char* what;
        void (*spoil)(machine::VirtualPcOptions&);
        std::string message;
    } cases[] = {
        {"no mouse", [](machine::VirtualPcOptions& o) { o.mouse = false; },
         "FATAL ERROR: Mouse NOT installed!\n"},
        {"no XMS", [](machine::VirtualPcOptions& o) { o.xms = false; },
         "\nFATAL ERROR: XMS DRIVER NOT FOUND! TRY USING HIMEM.SYS...\n"},
        {"too little XMS",
         [](machine::VirtualPcOptions& o) {
             o.failures = {{machine::Service::XmsAllocate, 1}};
         },
         "FATAL ERROR: NOT ENOUGH XMS MEMORY! 320Kb NEEDED...\n"},
        {"no VESA", [](machine::VirtualPcOptions& o) { o.vesa = false; },
         "FATAL ERROR: You videocard is NOT VESA compatible!\n"
         "             Try using a VESA emulator, like UNIVBE!\n"},
        {"cut short", [](machine::VirtualPcOptions& o) { o.issueFile = o.directory / "CUT.EXE"; },
         "\nFATAL ERROR: ZANDREX.EXE NOT FOUND OR DAMAGED!\n"},
    };
    for (const auto& c : cases) {
        settings.pc = {};
        settings.pc.directory = here;
        settings.pc.issueFile = ZX_ISSUE_EXE;
        c.spoil(settings.pc);
        const int status = run([](Platform& pc) {
            PushKey(SDL_SCANCODE_SPACE);  // past the start screen
            PushKey(SDL_SCANCODE_SPACE);  // past the title
            app::RunReader(pc);
        });
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_TRUE(out.size() >= c.message.size() &&
                    out.compare(out.size() - c.message.size(), c.message.size(), c.message) == 0)
            << c.what << ": " << out;
    }
}

// Only a fatal message standing last, whole lines, ends in status 1; any
// other end gives the program's own exit code.
TEST_F(InWindow, OtherEndsGiveTheProgramsExitCode) {
    const struct {
        const char* printed;
        std::uint8_t code;
        int status;
    } cases[] = {
        {"FATAL ERROR: Mouse NOT installed!$", 0, 1},
        {"FATAL ERROR: Mouse NOT installed!\r\nand on it goes$", 0, 0},
        {"NOT A FATAL ERROR: Mouse NOT installed!$", 0, 0},
        {"See you in ZANDREX #2!$", 3, 3},
    };
    for (const auto& c : cases) {
        const int status = run([&c](Platform& pc) {
            pc.BiosSetVideoMode(3);
            Print(pc, c.printed);
            pc.DosTerminate(c.code);
        });
        EXPECT_EQ(status, c.status) << c.printed;
    }
}

void SaveAs(Platform& pc, const char* temporary, const char* name, bool whole) {
    const std::uint16_t handle = pc.DosCreate(temporary, 0).ax;
    pc.DosWrite(handle, "text", 4);
    pc.DosClose(handle);
    if (whole) {
        pc.DosRename(temporary, name);
    } else {
        pc.DosDelete(temporary);
    }
    Polls(pc, 3);
}

// The user's save folder is made at the first save, not at the start.
// Each save that leaves a file names it in the title, the home folder as
// ~; a temporary file removed again (a save that failed) names nothing.
TEST_F(InWindow, TheSaveFolderIsMadeAtTheFirstSaveAndTheTitleSaysWhereEachWent) {
    const std::filesystem::path folder = home / "Documents" / "zandrex";
    settings.pc.directory = folder;
    settings.pc.makeDirectory = true;
    bool madeAtStart = true;
    ::testing::internal::CaptureStderr();
    run([&](Platform& pc) {
        Polls(pc, 3);
        madeAtStart = std::filesystem::exists(home / "Documents");
        SaveAs(pc, "CIKK_002.TMP", "CIKK_002.ZX1", false);
        SaveAs(pc, "CIKK_003.TMP", "CIKK_003.ZX1", true);
        SaveAs(pc, "CIKK_004.TMP", "CIKK_004.ZX1", true);
        pc.DosTerminate(0);
    });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(madeAtStart);
    EXPECT_EQ(zx::testing::ReadFileText(folder / "CIKK_004.ZX1"), "text");
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "ZANDREX #1 \u2014 saved CIKK_003.ZX1 in ~/Documents/zandrex",
                          "ZANDREX #1 \u2014 saved CIKK_004.ZX1 in ~/Documents/zandrex"}));
    EXPECT_EQ(err, "zandrex: saved articles go to " + folder.string() + "\n");
}

// A save whose new file cannot take the name puts the earlier save back
// under it, as the reader's save does: nothing was saved, and the title
// says nothing.
TEST_F(InWindow, ASaveThatPutsTheEarlierOneBackTellsOfNoSave) {
    std::ofstream(here / "CIKK_003.ZX1") << "earlier";
    settings.pc.failures = {{machine::Service::Rename, 2}};
    run([](Platform& pc) {
        const std::uint16_t handle = pc.DosCreate("CIKK_003.$$$", 0).ax;
        pc.DosWrite(handle, "text", 4);
        pc.DosClose(handle);
        pc.DosRename("CIKK_003.ZX1", "CIKK_003.BAK");
        pc.DosRename("CIKK_003.$$$", "CIKK_003.ZX1");
        pc.DosRename("CIKK_003.BAK", "CIKK_003.ZX1");
        pc.DosDelete("CIKK_003.$$$");
        Polls(pc, 3);
        pc.DosTerminate(0);
    });
    EXPECT_EQ(zx::testing::ReadFileText(here / "CIKK_003.ZX1"), "earlier");
    EXPECT_EQ(titles, std::vector<std::string>{});
}

TEST_F(InWindow, ASaveFolderThatCannotBeMadeIsToldOnTheTerminalAndInTheTitle) {
    std::ofstream(home / "Documents") << "a file where the folder would be";
    const std::filesystem::path folder = home / "Documents" / "zandrex";
    settings.pc.directory = folder;
    settings.pc.makeDirectory = true;
    ::testing::internal::CaptureStderr();
    run([](Platform& pc) {
        SaveAs(pc, "CIKK_003.TMP", "CIKK_003.ZX1", true);
        SaveAs(pc, "CIKK_003.TMP", "CIKK_003.ZX1", true);
        pc.DosTerminate(0);
    });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "zandrex: cannot make the folder " + folder.string() +
                       " (Not a directory); articles cannot be saved\n");
    EXPECT_EQ(titles, (std::vector<std::string>{"ZANDREX #1 \u2014 cannot make "
                                                "~/Documents/zandrex: nothing can be saved"}));
}

// Ctrl+F5 writes into the working directory unless it is the home folder;
// from there into zandrex in the pictures folder, made for it. The title
// and the terminal say where.
TEST_F(InWindow, ScreenshotsGoToTheWorkingDirectoryButNeverToTheHomeFolder) {
    const struct {
        std::filesystem::path directory;
        std::filesystem::path shot;
        std::string folderShown;
    } cases[] = {
        {here, here / "ZANDREX-0001.png", here.string()},
        {home, home / "Pictures" / "zandrex" / "ZANDREX-0001.png", "~/Pictures/zandrex"},
    };
    for (const auto& c : cases) {
        settings.host.currentDirectory = c.directory;
        ::testing::internal::CaptureStderr();
        run([](Platform& pc) {
            PushKey(SDL_SCANCODE_F5, KMOD_LCTRL);
            Polls(pc, 3);
            pc.DosTerminate(0);
        });
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(std::filesystem::is_regular_file(c.shot)) << c.shot;
        EXPECT_EQ(titles, (std::vector<std::string>{"ZANDREX #1 \u2014 screenshot "
                                                    "ZANDREX-0001.png in " +
                                                    c.folderShown}));
        EXPECT_EQ(err, "zandrex: screen saved as " + c.folderShown + "/ZANDREX-0001.png\n");
        EXPECT_FALSE(std::filesystem::exists(home / "ZANDREX-0001.png"));
    }
}

TEST_F(InWindow, ClosingEndsTheProgramAtOnceWithCodeZeroAndNothingPrinted) {
    bool pastTheWait = false;
    const int status = run([&pastTheWait](Platform& pc) {
        Print(pc, "waiting$");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        pc.BiosReadKey();
        pastTheWait = true;
        pc.DosTerminate(3);
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(pastTheWait);
    EXPECT_EQ(out, "");
}

TEST_F(InWindow, AltF4ClosesAndAltEnterNeverReachesTheProgram) {
    int keysSeen = 0;
    const int status = run([&keysSeen](Platform& pc) {
        PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
        PushKey(SDL_SCANCODE_F4, KMOD_LALT);
        for (;;) {
            if (pc.BiosKeyWaiting()) {
                pc.BiosReadKey();
                ++keysSeen;
            }
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(keysSeen, 0);
}

TEST_F(InWindow, KeysArriveByScanCodeWithTheHostRepeatAsTypematic) {
    std::vector<KeyPress> keys;
    run([&keys](Platform& pc) {
        PushKey(SDL_SCANCODE_DOWN);
        SDL_Event repeat{};
        repeat.type = SDL_KEYDOWN;
        repeat.key.keysym.scancode = SDL_SCANCODE_DOWN;
        repeat.key.repeat = 1;
        SDL_PushEvent(&repeat);
        PushKey(SDL_SCANCODE_KP_8, KMOD_NUM);
        for (int i = 0; i < 3; ++i) {
            keys.push_back(pc.BiosReadKey());
        }
        pc.DosTerminate(0);
    });
    ASSERT_EQ(keys.size(), 3U);
    EXPECT_EQ(keys[0].scanCode, 0x50);
    EXPECT_EQ(keys[1].scanCode, 0x50);
    EXPECT_EQ(keys[2].scanCode, 0x48);
    EXPECT_EQ(keys[2].character, '8');
}

TEST_F(InWindow, AProgramThatOnlyPollsSleepsInsteadOfSpinning) {
    long polls = 0;
    run([&polls](Platform& pc) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < end) {
            pc.MouseQuery();
            pc.BiosKeyWaiting();
            polls += 2;
        }
        pc.DosTerminate(0);
    });
    // A spinning loop makes millions of polls in half a second; a sleeping
    // one a few dozen for every wake-up.
    EXPECT_LT(polls, 20000);
    EXPECT_GT(polls, 0);
}

TEST_F(InWindow, AQuickClickIsSeenAsPressAndReleaseAtThePointer) {
    std::vector<MouseState> changes;
    run([&changes](Platform& pc) {
        pc.MouseReset();
        pc.MouseHorizontalRange(3, 98);
        pc.MouseVerticalRange(0, 470);
        PushButton(SDL_MOUSEBUTTONDOWN, 30, 460);
        PushButton(SDL_MOUSEBUTTONUP, 30, 460);
        MouseState last{};
        for (int i = 0; i < 100000 && changes.size() < 2; ++i) {
            const MouseState now = pc.MouseQuery();
            if (now.buttons != last.buttons) {
                changes.push_back(now);
            }
            last = now;
            pc.BiosKeyWaiting();
        }
        pc.DosTerminate(0);
    });
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0].buttons, MouseLeftButton);
    EXPECT_EQ(changes[0].x, 30);
    EXPECT_EQ(changes[0].y, 460);
    EXPECT_EQ(changes[1].buttons, 0);
}

// Graphics mode with palette entry 1 white, the rest black.
void EnterGraphics(Platform& pc) {
    pc.VesaSetMode(0x101);
    pc.PortWrite(0x3C8, 1);
    for (int i = 0; i < 3; ++i) {
        pc.PortWrite(0x3C9, 63);
    }
}

std::uint32_t PixelAt(const frontend::ShownPicture& picture, int x, int y) {
    return picture.pixels()[static_cast<std::size_t>(y * picture.width() + x)];
}

TEST_F(InWindow, APageIsShownWholeNeverFromTheMiddleOfItsRedraw) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> shown;
    run(
        [](Platform& pc) {
            EnterGraphics(pc);
            for (int page = 0; page < 3; ++page) {
                const auto colour = static_cast<std::uint8_t>(page % 2);
                pc.WriteMemory({0xA000, 0}, colour);  // the page's first half
                pc.MouseQuery();                      // as the cursor's redraw asks for the mouse
                pc.WriteMemory({0xA000, 1}, colour);  // its second half
                Polls(pc, 40);
                SDL_Delay(20);
                Polls(pc, 40);
            }
            pc.DosTerminate(0);
        },
        [&shown](const frontend::ShownPicture& picture) {
            shown.emplace_back(PixelAt(picture, 0, 0), PixelAt(picture, 1, 0));
        });
    ASSERT_FALSE(shown.empty());
    for (const auto& [first, second] : shown) {
        EXPECT_EQ(first, second);
    }
}

TEST_F(InWindow, AnUnchangedScreenIsShownOnceAndAChangingOneAtMostOnceARefresh) {
    int presents = 0;
    const auto count = [&presents](const frontend::ShownPicture&) { ++presents; };
    run(
        [](Platform& pc) {
            EnterGraphics(pc);
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (std::chrono::steady_clock::now() < end) {
                pc.BiosKeyWaiting();
            }
            pc.DosTerminate(0);
        },
        count);
    EXPECT_EQ(presents, 1);

    presents = 0;
    run(
        [](Platform& pc) {
            EnterGraphics(pc);
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            for (std::uint8_t colour = 0; std::chrono::steady_clock::now() < end; ++colour) {
                pc.WriteMemory({0xA000, 0}, colour & 1);
                pc.BiosKeyWaiting();
            }
            pc.DosTerminate(0);
        },
        count);
    // The dummy display refreshes at 60 Hz: some 30 pictures in half a second.
    EXPECT_GT(presents, 5);
    EXPECT_LE(presents, 40);
}

}  // namespace
}  // namespace zx::window
