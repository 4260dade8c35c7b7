#include "frontends/shared/InputPacer.h"

namespace zx::frontend {

PollView ViewOf(const machine::VirtualPc& pc, machine::PollKind kind) {
    return PollView{kind, pc.keyboard().size(), pc.screenChanges()};
}

void InputPacer::poll(const PollView& view) {
    const bool query = view.kind == machine::PollKind::MouseQuery;
    // The first poll comes after the program has set up its screen.
    const bool drawn = !started_ || view.screenChanges != changes_;
    started_ = true;
    changes_ = view.screenChanges;
    // Still finished when the program was given nothing and had nothing to
    // take at the poll before: its cursor stands for the mouse as it is.
    const bool stillFinished = finished_ && !holding_ && !readsMouse_ && !deliveredHere_;
    deliveredHere_ = false;
    if (mouseUnread_ && mouseDeliveredAtQuery_) {
        mouseUnread_ = false;  // that query answered after the change went in
    }
    mouseQueriesInARow_ = query ? mouseQueriesInARow_ + 1 : 0;
    atQuery_ = query;

    readsMouse_ = query && mouseUnread_;
    if (readsMouse_) {
        mouseUnread_ = false;
        holding_ = false;
        finished_ = false;
        blocked_ = 0;
        return;
    }
    const bool mouseOnly = mouseQueriesInARow_ >= MouseOnlyLoop;
    const bool waitingInRead = view.kind == machine::PollKind::KeyRead && view.keysWaiting == 0;
    holding_ = (view.keysWaiting > 0 && !mouseOnly) || (mouseUnread_ && !waitingInRead);
    if (holding_) {
        ++blocked_;
    } else {
        blocked_ = 0;
        mouseUnread_ = false;  // a key read does not look at the mouse
    }
    finished_ = !query || (!drawn && (stillFinished || mouseOnly));
}

bool InputPacer::mayDeliver(PendingInput input) const {
    if (readsMouse_) {
        return false;
    }
    switch (input) {
        case PendingInput::TypedKey:
            return finished_;
        case PendingInput::Key:
        case PendingInput::Step:
            return !holding_;
        case PendingInput::Release:
            return !holding_ && !mouseUnread_;
        case PendingInput::Move:
            return !holding_ && !mouseUnread_ && (!buttonsChanged_ || finished_);
        case PendingInput::Press:
            return !holding_ && !mouseUnread_ && finished_;
        case PendingInput::Output:
            return !holding_ && finished_;
    }
    return false;
}

void InputPacer::delivered(PendingInput input) {
    deliveredHere_ = true;
    switch (input) {
        case PendingInput::Move:
        case PendingInput::Press:
        case PendingInput::Release:
            mouseUnread_ = true;
            mouseDeliveredAtQuery_ = atQuery_;
            buttonsChanged_ = input != PendingInput::Move;
            break;
        case PendingInput::Key:
        case PendingInput::TypedKey:
        case PendingInput::Output:
        case PendingInput::Step:
            break;
    }
}

}  // namespace zx::frontend
