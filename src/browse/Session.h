#pragma once

// What the browsing loops work on: the machine, and the reader's state,
// owned by the reader and reached by reference.

#include "browse/ReaderState.h"
#include "platform/Platform.h"

namespace zx::browse {

struct Session {
    Platform& pc;
    ReaderState& state;
};

}  // namespace zx::browse
