#pragma once

// The reader's entry point: the start-up checks, the start screen and the
// pictures, the contents browsing, and the orderly exit. It ends only by
// terminating the program.

#include "platform/Platform.h"

namespace zx::app {

void RunReader(zx::Platform& pc);

}  // namespace zx::app
