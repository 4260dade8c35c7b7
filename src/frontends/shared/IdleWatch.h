#pragma once

// When a front-end may sleep until its next event instead of answering the
// program's polls at once: the program waits in a key read with no key
// there (a real BIOS read would block), or it has polled a finished screen
// QuietPolls times in a row with no input handed over and nothing drawn
// (it only waits, looking at the keyboard and the mouse in turn).

#include <cstddef>

#include "machine/VirtualPc.h"

namespace zx::frontend {

class IdleWatch {
  public:
    static constexpr int QuietPolls = 32;

    // At a poll on a finished screen; `busy` when the program drew or was
    // given input since the poll before. True when the front-end should
    // sleep now; the count starts again after it.
    bool shouldSleep(machine::PollKind kind, std::size_t keysWaiting, bool busy);
    // At a poll in the middle of a redraw: the program is not waiting.
    void busy() { quiet_ = 0; }

  private:
    int quiet_ = 0;
};

}  // namespace zx::frontend
