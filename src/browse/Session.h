#pragma once

// What the browsing loops work on: the machine and the state of every
// subsystem they drive, each owned elsewhere and reached by reference.

#include "browse/BrowseState.h"
#include "data/ProgramFile.h"
#include "platform/Platform.h"
#include "pointer/PointerState.h"
#include "screen/FrameBuffer.h"
#include "screen/Snapshot.h"
#include "text/TextState.h"

namespace zx::browse {

struct Session {
    Platform& pc;
    screen::FrameBuffer& frame;
    screen::ScreenSnapshot& snapshot;
    data::ProgramFile& file;
    text::TextState& text;
    pointer::PointerState& pointer;
    BrowseState& browse;
};

}  // namespace zx::browse
