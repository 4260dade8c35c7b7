#include "frontends/shared/IdleWatch.h"

namespace zx::frontend {

bool IdleWatch::shouldSleep(machine::PollKind kind, std::size_t keysWaiting, bool busy) {
    quiet_ = busy ? 0 : quiet_ + 1;
    const bool waitingInRead = kind == machine::PollKind::KeyRead && keysWaiting == 0;
    if (waitingInRead || quiet_ >= QuietPolls) {
        quiet_ = 0;
        return true;
    }
    return false;
}

}  // namespace zx::frontend
