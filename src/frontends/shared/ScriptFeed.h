#pragma once

// A script's input on its way into the virtual PC, for a host whose events
// come from a script rather than a person. The steps go strictly in the
// script's order, each as the input pacer lets it: at most one input step a
// poll, and only once the input before it has been taken up. An output
// step (a shot, a text capture) waits behind the input before it for a
// finished screen, and the host carries it out there; the steps behind it
// may follow at the same poll. Nothing is forced through after a while, as
// a person's input is: a program that never takes its input stalls the
// pacer instead.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "frontends/shared/InputPacer.h"
#include "machine/VirtualPc.h"
#include "platform/Platform.h"

namespace zx::frontend {

class ScriptFeed {
  public:
    // Each step carries the host's number for it. Keys of one step go into
    // the BIOS buffer at one poll (a full buffer drops the rest).
    void addKeys(std::span<const KeyPress> keys, int step);
    void addMove(int x, int y, int step);
    // The buttons held from this step on.
    void addButtons(std::uint16_t buttons, int step);
    void addOutput(int step);

    // Hands what the pacer lets go at this poll to the PC, calling `output`
    // for each output step due; true if an input step was delivered.
    bool deliver(machine::VirtualPc& pc, InputPacer& pacer, const std::function<void(int)>& output);

    bool empty() const { return steps_.empty(); }
    // The first step not gone yet.
    std::optional<int> next() const;
    // The last input step delivered, whose input the pacer may be holding.
    std::optional<int> lastInput() const { return lastInput_; }
    // At the end of a poll: the program asks for input and no step is left.
    bool usedUp(const InputPacer& pacer) const;

  private:
    struct Step {
        PendingInput input = PendingInput::Output;
        int number = 0;
        std::vector<KeyPress> keys;
        int x = 0;
        int y = 0;
        std::uint16_t buttons = 0;
    };

    Step& add(PendingInput input, int step);

    std::deque<Step> steps_;
    std::optional<int> lastInput_;
};

}  // namespace zx::frontend
