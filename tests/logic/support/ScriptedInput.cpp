#include "support/ScriptedInput.h"

#include "app/Reader.h"

namespace zx::testing {
namespace {

// Polls with nothing left to deliver before the run counts as waiting: the
// loops poll without pause, so this is a few passes of an idle loop.
constexpr int IdlePollLimit = 400;
constexpr int StalledPollLimit = 100000;

}  // namespace

ScriptedInput::ScriptedInput(machine::VirtualPc& pc) : pc_(pc) {
    pc_.setPollHook([this](machine::PollKind kind) { onPoll(kind); });
}

ScriptedInput& ScriptedInput::key(std::uint8_t scanCode, std::uint8_t character) {
    steps_.push_back(
        {Step::Kind::Key, [=](machine::VirtualPc& pc) { pc.pushKey(scanCode, character); }});
    return *this;
}

ScriptedInput& ScriptedInput::mouse(int x, int y) {
    steps_.push_back({Step::Kind::Mouse, [=](machine::VirtualPc& pc) { pc.moveMouse(x, y); }});
    return *this;
}

ScriptedInput& ScriptedInput::buttons(std::uint16_t buttons) {
    steps_.push_back(
        {Step::Kind::Mouse, [=](machine::VirtualPc& pc) { pc.setMouseButtons(buttons); }});
    return *this;
}

ScriptedInput& ScriptedInput::click(int x, int y, std::uint16_t button) {
    return mouse(x, y).buttons(button).buttons(0);
}

ScriptedInput& ScriptedInput::inspect(std::function<void(machine::VirtualPc&)> action) {
    steps_.push_back({Step::Kind::Inspect, std::move(action)});
    return *this;
}

ScriptedInput& ScriptedInput::inspectAtOnce(std::function<void(machine::VirtualPc&)> action) {
    steps_.push_back({Step::Kind::InspectAtOnce, std::move(action)});
    return *this;
}

void ScriptedInput::onPoll(machine::PollKind kind) {
    // A script that can't go on (say an inspection waiting for a keyboard poll
    // while the program waits for a button's release) stops the run.
    if (++pollsSinceStep_ > StalledPollLimit) {
        throw ScriptEnded{};
    }
    if (mousePending_) {
        // This query sees the last mouse step too; the next step waits. A
        // program that waits for a key no longer looks at the mouse.
        if (kind == machine::PollKind::MouseQuery) {
            mousePending_ = false;
            return;
        }
        if (kind != machine::PollKind::KeyRead) {
            return;
        }
        mousePending_ = false;
    }
    if (pc_.keysWaiting() > 0) {
        return;
    }
    const bool keyboardPoll = kind != machine::PollKind::MouseQuery;
    while (!steps_.empty() && (steps_.front().kind == Step::Kind::InspectAtOnce ||
                               (steps_.front().kind == Step::Kind::Inspect && keyboardPoll))) {
        const Step step = steps_.front();
        steps_.pop_front();
        step.action(pc_);
    }
    if (!steps_.empty() && steps_.front().kind == Step::Kind::Inspect) {
        return;  // waits for the program to look at the keyboard
    }
    if (steps_.empty()) {
        if (kind == machine::PollKind::KeyRead || ++idlePolls_ > IdlePollLimit) {
            throw ScriptEnded{};
        }
        return;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    step.action(pc_);
    pollsSinceStep_ = 0;
    // A mouse step lasts at least until the next mouse query after this poll,
    // so a press is seen by the loop, not only by a read inside MoveCursor.
    mousePending_ = step.kind == Step::Kind::Mouse;
}

RunOutcome RunReaderOn(Platform& pc) {
    RunOutcome outcome;
    try {
        app::RunReader(pc);
    } catch (const machine::ProgramTerminated& terminated) {
        outcome.terminated = true;
        outcome.exitCode = terminated.exitCode;
    } catch (const ScriptEnded&) {
        outcome.stoppedWaiting = true;
    } catch (const machine::WaitingForKey&) {
        outcome.stoppedWaiting = true;
    }
    return outcome;
}

}  // namespace zx::testing
