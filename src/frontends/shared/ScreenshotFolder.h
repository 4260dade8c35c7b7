#pragma once

// Where a front-end's screenshots go: the current directory when the
// process may write there and it is not the home folder (a shot taken in a
// project folder stays there), else zandrex in the XDG pictures folder
// (user-dirs.dirs), else ~/Pictures/zandrex; that folder is made when the
// first shot is written.

#include <filesystem>

#include "frontends/shared/HostPlaces.h"

namespace zx::frontend {

std::filesystem::path ScreenshotFolder(const HostPlaces& host);

}  // namespace zx::frontend
