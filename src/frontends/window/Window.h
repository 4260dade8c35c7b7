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

#include "frontends/shared/ShownPicture.h"
#include "machine/VirtualPc.h"
#include "platform/Platform.h"

namespace zx::window {

// Runs `program` on a virtual PC made with `options` (by default the DOS
// files in the current directory); gives the process's exit status (the
// program's exit code, 0 when the window was closed, 1 when SDL could not
// start). At the first file the program saves, says once on standard error
// where saved articles go. `presented`, for tests, sees each picture the
// window shows.
int RunInWindow(const std::function<void(Platform&)>& program,
                const machine::VirtualPcOptions& options = {},
                const std::function<void(const frontend::ShownPicture&)>& presented = {});

}  // namespace zx::window
