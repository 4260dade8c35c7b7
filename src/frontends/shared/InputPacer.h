#pragma once

// When a front-end may hand the virtual PC its next input, and when the
// screen counts as finished, decided at each of the program's input polls
// from what the front-end can see: the kind of poll, the keys waiting in the
// BIOS buffer, the screen change counter, and what the front-end delivered.
//
// The screen is finished at a keyboard poll (the program has done its
// drawing and looks for a key). At a mouse query it is finished only when
// nothing was drawn since the poll before, and either the screen was
// already finished there with nothing handed over since (the cursor stands
// where the program last drew it for the mouse as it still is), or the
// program has polled nothing but the mouse MouseOnlyLoop times in a row (a
// loop that waits on the mouse, such as waiting for a button to come up).
// A mouse query right after drawing may stand in the middle of a redraw:
// the cursor's move takes the cursor off and reads the mouse a second time.
//
// Input goes in order, each piece once the one before has been taken up: a
// key once the program has taken the keys before it from the buffer, a
// mouse change once a mouse query has read the change before it. While the
// program waits in a key read, an unread mouse change does not hold the
// input behind it back (the program does not look at the mouse there);
// while it polls only the mouse, waiting keys do not (it does not look at
// the keyboard there). A button press, a move right after a button change,
// and an output (a shot) wait moreover for a finished screen, so that a
// press lands where the cursor stands and a move is not read in the middle
// of the program's answer to the button change.
//
// Blocked polls (input waiting for the program to take what came before)
// are counted; stalled() tells when they reach the limit in a row.

#include <cstddef>
#include <cstdint>

#include "machine/VirtualPc.h"

namespace zx::frontend {

// What the front-end has to hand over next.
enum class PendingInput {
    Key,       // a key that waits for the keys before it to be taken
    TypedKey,  // a key typed ahead into the buffer, as a person types
    Move,      // the pointer to a new place
    Press,     // a button goes down
    Release,   // buttons come up (a change that presses none)
    Output,    // a shot or text capture: wants a finished screen and all input taken
    Step,      // anything else that wants all input taken, finished screen or not
};

// What the front-end sees of the machine at a poll, before it delivers anything.
struct PollView {
    machine::PollKind kind = machine::PollKind::KeyTest;
    std::size_t keysWaiting = 0;
    std::uint64_t screenChanges = 0;
};

PollView ViewOf(const machine::VirtualPc& pc, machine::PollKind kind);

class InputPacer {
  public:
    static constexpr int MouseOnlyLoop = 8;
    static constexpr unsigned long DefaultStallLimit = 1000000;

    explicit InputPacer(unsigned long stallLimit = DefaultStallLimit) : stallLimit_(stallLimit) {}

    // At every poll of the program, before anything is delivered there.
    void poll(const PollView& view);

    // The screen is whole at this poll.
    bool finished() const { return finished_; }
    // A mouse query that reads the change delivered before it: the program
    // has something to answer, so nothing else goes at this poll.
    bool readsMouse() const { return readsMouse_; }
    // Input delivered earlier has not been taken up yet.
    bool holding() const { return holding_; }
    bool mayDeliver(PendingInput input) const;
    // The front-end delivered `input` at this poll.
    void delivered(PendingInput input);
    // Something was delivered since this poll began.
    bool deliveredHere() const { return deliveredHere_; }

    unsigned long blockedPolls() const { return blocked_; }
    bool stalled() const { return blocked_ >= stallLimit_; }

  private:
    unsigned long stallLimit_;
    bool started_ = false;
    std::uint64_t changes_ = 0;
    int mouseQueriesInARow_ = 0;
    bool mouseUnread_ = false;  // a mouse change delivered and not yet read
    bool mouseDeliveredAtQuery_ = false;
    bool atQuery_ = false;
    bool buttonsChanged_ = false;  // the last mouse change was a button change
    bool deliveredHere_ = false;
    bool finished_ = false;
    bool readsMouse_ = false;
    bool holding_ = false;
    unsigned long blocked_ = 0;
};

}  // namespace zx::frontend
