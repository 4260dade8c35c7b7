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

std::string PromptText(const machine::VirtualPc& pc) {
    std::string text = pc.text().utf8();
    while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') {
        text.pop_back();
    }
    return text == "\n" ? std::string() : text;
}

}  // namespace zx::frontend
