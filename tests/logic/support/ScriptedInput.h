#pragma once

// Input for a whole run of the reader, delivered the way a person gives it,
// paced as the headless runner paces its script (frontends/shared/
// InputPacer.h): each step at an input poll once the step before has been
// taken up, a press on a finished screen. Inspection steps wait for a
// finished screen too, so they see it whole with the cursor on it. When the
// script is used up and the program keeps waiting, the run is stopped.

#include <cstdint>
#include <deque>
#include <functional>

#include "frontends/shared/InputPacer.h"
#include "machine/VirtualPc.h"

namespace zx::testing {

// Thrown from the poll hook when the script is used up and the program waits.
struct ScriptEnded {};

class ScriptedInput {
  public:
    explicit ScriptedInput(machine::VirtualPc& pc);

    ScriptedInput& key(std::uint8_t scanCode, std::uint8_t character = 0);
    ScriptedInput& mouse(int x, int y);
    ScriptedInput& buttons(std::uint16_t buttons);
    // A press and a release of the left button at (x, y), as three steps.
    ScriptedInput& click(int x, int y, std::uint16_t button = MouseLeftButton);
    // Runs when the program next looks at the keyboard, before the next step.
    ScriptedInput& inspect(std::function<void(machine::VirtualPc&)> action);
    // Runs at the next poll of any kind, e.g. while a mouse button is held.
    ScriptedInput& inspectAtOnce(std::function<void(machine::VirtualPc&)> action);

    bool usedUp() const { return steps_.empty(); }

  private:
    struct Step {
        frontend::PendingInput input;
        std::function<void(machine::VirtualPc&)> action;
    };

    void onPoll(machine::PollKind kind);

    machine::VirtualPc& pc_;
    std::deque<Step> steps_;
    frontend::InputPacer pacer_;
    std::uint16_t scriptedButtons_ = 0;  // as the steps so far leave them
    int idlePolls_ = 0;
    int pollsSinceStep_ = 0;
};

struct RunOutcome {
    bool terminated = false;  // DosTerminate was called
    int exitCode = -1;
    bool stoppedWaiting = false;  // the script was used up while the program waited
};

// Runs the reader on the virtual PC (or a platform in front of it) until it
// terminates or waits for input that no one will give.
RunOutcome RunReaderOn(Platform& pc);

}  // namespace zx::testing
