#pragma once

// All of the reader's state for the whole run, one struct per subsystem:
// the reader owns it, and the browsing loops reach it through their Session.

#include "browse/BrowseState.h"
#include "data/ProgramFile.h"
#include "pointer/PointerState.h"
#include "screen/FrameBuffer.h"
#include "screen/Snapshot.h"
#include "text/TextState.h"

namespace zx::browse {

struct ReaderState {
    data::ProgramFile File;
    screen::FrameBuffer Frame;
    screen::ScreenSnapshot Snapshot;
    text::TextState Text;
    pointer::PointerState Pointer;
    BrowseState Browse;
};

}  // namespace zx::browse
