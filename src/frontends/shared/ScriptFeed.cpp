/*
 * Keeps a script's steps in one queue and passes them to the virtual PC front first, so a step the
 * pacer holds back also holds those behind it. The add calls fill the queue, and deliver drains it
 * poll by poll: due output steps go to the callback until an input step reaches the PC, which ends
 * the call.
 */
#include "frontends/shared/ScriptFeed.h"

namespace zx::frontend {

ScriptFeed::Step& ScriptFeed::add(PendingInput input, int step) {
    Step& added = steps_.emplace_back();
    added.input = input;
    added.number = step;
    return added;
}

void ScriptFeed::addKeys(std::span<const KeyPress> keys, int step) {
    add(PendingInput::Key, step).keys.assign(keys.begin(), keys.end());
}

void ScriptFeed::addMove(int x, int y, int step) {
    Step& added = add(PendingInput::Move, step);
    added.x = x;
    added.y = y;
}

void ScriptFeed::addButtons(std::uint16_t buttons, int step) {
    // The whole mask picks the kind: going from two held buttons to one still queues a Press, and
    // only a mask of 0 a Release.
    add(buttons != 0 ? PendingInput::Press : PendingInput::Release, step).buttons = buttons;
}

void ScriptFeed::addOutput(int step) {
    add(PendingInput::Output, step);
}

bool ScriptFeed::deliver(machine::VirtualPc& pc, InputPacer& pacer,
                         const std::function<void(int)>& output) {
    // The session may deliver twice at one poll (again after a sleep); an
    // input step delivered at the first leaves nothing for the second.
    if (pacer.deliveredHere()) {
        return false;
    }
    while (!steps_.empty() && pacer.mayDeliver(steps_.front().input)) {
        // Taken off the queue before the callback runs, so next() and empty() already see this
        // step as gone.
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        switch (step.input) {
            case PendingInput::Output:
                // Not input: the pacer is not told, so the screen stays finished.
                output(step.number);
                continue;
            case PendingInput::Key:
                for (const KeyPress& key : step.keys) {
                    pc.pushKey(key.scanCode, key.character);
                }
                break;
            case PendingInput::Move:
                pc.moveMouse(step.x, step.y);
                break;
            // Press and Release both set the full mask; 0 lets every button go.
            default:
                pc.setMouseButtons(step.buttons);
                break;
        }
        pacer.delivered(step.input);
        lastInput_ = step.number;
        return true;
    }
    return false;
}

std::optional<int> ScriptFeed::next() const {
    if (steps_.empty()) {
        return std::nullopt;
    }
    return steps_.front().number;
}

bool ScriptFeed::usedUp(const InputPacer& pacer) const {
    // An empty queue is not enough, as the last input may still be waiting in the pacer.
    return steps_.empty() && !pacer.readsMouse() && !pacer.holding() && !pacer.deliveredHere();
}

}  // namespace zx::frontend
