#include "support/ScriptedInput.h"

#include "app/Reader.h"

namespace zx::testing {
namespace {

// Polls with nothing left to deliver before the run counts as waiting: the
// loops poll without pause, so this is a few passes of an idle loop.
constexpr int IdlePollLimit = 400;

}  // namespace

ScriptedInput::ScriptedInput(host::VirtualPc& pc) : pc_(pc) {
    pc_.setPollHook([this](host::PollKind kind) { onPoll(kind); });
}

ScriptedInput& ScriptedInput::key(std::uint8_t scanCode, std::uint8_t character) {
    steps_.push_back(
        {Step::Kind::Key, [=](host::VirtualPc& pc) { pc.pushKey(scanCode, character); }});
    return *this;
}

ScriptedInput& ScriptedInput::mouse(int x, int y) {
    steps_.push_back({Step::Kind::Mouse, [=](host::VirtualPc& pc) { pc.moveMouse(x, y); }});
    return *this;
}

ScriptedInput& ScriptedInput::buttons(std::uint16_t buttons) {
    steps_.push_back(
        {Step::Kind::Mouse, [=](host::VirtualPc& pc) { pc.setMouseButtons(buttons); }});
    return *this;
}

ScriptedInput& ScriptedInput::click(int x, int y, std::uint16_t button) {
    return mouse(x, y).buttons(button).buttons(0);
}

ScriptedInput& ScriptedInput::inspect(std::function<void(host::VirtualPc&)> action) {
    steps_.push_back({Step::Kind::Inspect, std::move(action)});
    return *this;
}

void ScriptedInput::onPoll(host::PollKind kind) {
    if (mousePending_) {
        // This query delivers the last mouse step; the next step waits.
        if (kind == host::PollKind::MouseQuery) {
            mousePending_ = false;
        }
        return;
    }
    if (pc_.keysWaiting() > 0) {
        return;
    }
    while (!steps_.empty() && steps_.front().kind == Step::Kind::Inspect) {
        const Step step = steps_.front();
        steps_.pop_front();
        step.action(pc_);
    }
    if (steps_.empty()) {
        if (kind == host::PollKind::KeyRead || ++idlePolls_ > IdlePollLimit) {
            throw ScriptEnded{};
        }
        return;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    step.action(pc_);
    mousePending_ = step.kind == Step::Kind::Mouse && kind != host::PollKind::MouseQuery;
}

RunOutcome RunReaderOn(host::VirtualPc& pc) {
    RunOutcome outcome;
    try {
        app::RunReader(pc);
    } catch (const host::ProgramTerminated& terminated) {
        outcome.terminated = true;
        outcome.exitCode = terminated.exitCode;
    } catch (const ScriptEnded&) {
        outcome.stoppedWaiting = true;
    } catch (const host::WaitingForKey&) {
        outcome.stoppedWaiting = true;
    }
    return outcome;
}

}  // namespace zx::testing
