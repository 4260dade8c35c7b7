#pragma once

// The reader in a window: the virtual PC's screen shown with SDL2, the
// keyboard and the mouse fed to it. The window shows a new picture only at
// the program's input polls, so a page appears whole; it sleeps while the
// program polls and nothing happens. Closing the window ends the program at
// once; when the program ends by itself, its last text screen is printed to
// standard output, as it would stand at the DOS prompt.
//
// ZANDREX_MEASURE=1 in the environment is a developer's aid, not a setting
// of the reader: the window then reports on standard error each key's time
// to the screen and, every 10 seconds, its CPU use.

#include <functional>
#include <string>

#include "frontends/shared/HostPlaces.h"
#include "frontends/shared/ShownPicture.h"
#include "machine/VirtualPc.h"
#include "platform/Platform.h"

namespace zx::window {

struct WindowSettings {
    // By default the DOS files in the current directory.
    machine::VirtualPcOptions pc;
    // Where screenshots go (frontend::ScreenshotFolder) and the home folder
    // that the title's notices show as ~.
    frontend::HostPlaces host = frontend::HostPlaces::OfProcess();
    // For tests: sees each picture the window shows, and each title it is
    // given after the first.
    std::function<void(const frontend::ShownPicture&)> presented;
    std::function<void(const std::string&)> titled;
};

// Runs `program` on a virtual PC made with `settings.pc`; gives the
// process's exit status: the program's exit code, or 1 when it ended on one
// of the reader's fatal messages (FatalEnd.h); 0 when the window was closed;
// 1, with one line on standard error, when there is no display to show a
// window on (SDL found only its offscreen or dummy driver, and none was
// asked for by SDL_VIDEODRIVER) or SDL could not start. The screensaver may
// run while the window is open.
//
// At the first file the program saves, says once on standard error where
// saved articles go; after each save, and after each screenshot (Ctrl+F5),
// the window's title says for a few seconds where the file went
// (TitleNotice.h).
int RunInWindow(const std::function<void(Platform&)>& program, const WindowSettings& settings = {});

}  // namespace zx::window
