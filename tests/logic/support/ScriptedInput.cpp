/*
 * Queues input and inspection steps and plays them from the virtual PC's poll hook while the
 * reader runs. At each poll the pacer sees the machine's state and decides whether the front step
 * may go. When the script can't go on or is used up, ScriptEnded is thrown out of the hook,
 * through the reader, to RunReaderOn, which turns it into a RunOutcome.
 */
#include "support/ScriptedInput.h"

#include "app/Reader.h"

namespace zx::testing {
namespace {

// Polls with nothing left to deliver before the run counts as waiting: the
// loops poll without pause, so this is a few passes of an idle loop.
constexpr int IdlePollLimit = 400;
constexpr int StalledPollLimit = 100000;

using frontend::PendingInput;

}  // namespace

ScriptedInput::ScriptedInput(machine::VirtualPc& pc) : pc_(pc), pacer_(StalledPollLimit) {
    // The hook keeps this object's address, so the script must stay in place for as long as the PC
    // polls.
    pc_.setPollHook([this](machine::PollKind kind) { onPoll(kind); });
}

ScriptedInput& ScriptedInput::key(std::uint8_t scanCode, std::uint8_t character) {
    steps_.push_back(
        {PendingInput::Key, [=](machine::VirtualPc& pc) { pc.pushKey(scanCode, character); }});
    return *this;
}

ScriptedInput& ScriptedInput::mouse(int x, int y) {
    steps_.push_back({PendingInput::Move, [=](machine::VirtualPc& pc) { pc.moveMouse(x, y); }});
    return *this;
}

ScriptedInput& ScriptedInput::buttons(std::uint16_t buttons) {
    // A press is any button going down that the queued steps haven't already left down: 1 to 3 is
    // a press, 3 to 1 a release.
    const bool press = (buttons & ~scriptedButtons_) != 0;
    scriptedButtons_ = buttons;
    steps_.push_back({press ? PendingInput::Press : PendingInput::Release,
                      [=](machine::VirtualPc& pc) { pc.setMouseButtons(buttons); }});
    return *this;
}

ScriptedInput& ScriptedInput::click(int x, int y, std::uint16_t button) {
    return mouse(x, y).buttons(button).buttons(0);
}

ScriptedInput& ScriptedInput::inspect(std::function<void(machine::VirtualPc&)> action) {
    steps_.push_back({PendingInput::Output, std::move(action)});
    return *this;
}

ScriptedInput& ScriptedInput::inspectAtOnce(std::function<void(machine::VirtualPc&)> action) {
    steps_.push_back({PendingInput::Step, std::move(action)});
    return *this;
}

void ScriptedInput::onPoll(machine::PollKind kind) {
    // A script that can't go on (say an inspection waiting for a finished
    // screen while the program keeps drawing) stops the run.
    if (++pollsSinceStep_ > StalledPollLimit) {
        throw ScriptEnded{};
    }
    pacer_.poll(frontend::ViewOf(pc_, kind));
    // Nothing is delivered at such a poll, and it doesn't count as idle.
    if (pacer_.readsMouse() || pacer_.holding()) {
        if (pacer_.stalled()) {
            throw ScriptEnded{};
        }
        return;
    }
    while (!steps_.empty()) {
        if (!pacer_.mayDeliver(steps_.front().input)) {
            return;
        }
        // Copied and removed before it runs, so an action may queue more steps without losing the
        // one in hand.
        const Step step = steps_.front();
        steps_.pop_front();
        step.action(pc_);
        // Inspections give the program nothing to take up, so the loop goes on: several of them
        // and one input can share a poll. They don't reset the stall count either.
        if (step.input == PendingInput::Output || step.input == PendingInput::Step) {
            continue;
        }
        pacer_.delivered(step.input);
        pollsSinceStep_ = 0;
        return;
    }
    // With the script used up, a key read ends the run at once; other polls end it after 400,
    // counted over the whole run.
    if (kind == machine::PollKind::KeyRead || ++idlePolls_ > IdlePollLimit) {
        throw ScriptEnded{};
    }
}

// If the reader returns normally, both flags stay false and exitCode stays -1. Other exceptions
// pass through to the test.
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
