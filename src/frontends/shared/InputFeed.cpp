#include "frontends/shared/InputFeed.h"

#include "machine/Cp437.h"

namespace zx::frontend {

void InputFeed::add(const Input& input) {
    if (waiting_.size() < MaxWaiting) {
        waiting_.push_back(input);
    }
}

void InputFeed::addKey(KeyPress key, std::uint64_t at, bool awaitsText) {
    Input input{Kind::Key};
    input.key = key;
    input.at = at;
    input.awaitsText = awaitsText;
    add(input);
}

void InputFeed::addText(std::string_view utf8) {
    if (waiting_.empty() || waiting_.back().kind != Kind::Key || !waiting_.back().awaitsText) {
        return;
    }
    Input& key = waiting_.back();
    key.awaitsText = false;
    const std::uint8_t character = machine::Cp437Byte(machine::FirstCodePoint(utf8));
    if (character != 0) {
        key.key.character = character;
    }
}

void InputFeed::addMotion(int x, int y) {
    // Only the latest position counts, so a run of moves takes one place.
    if (!waiting_.empty() && waiting_.back().kind == Kind::Motion) {
        waiting_.back().x = x;
        waiting_.back().y = y;
        return;
    }
    Input input{Kind::Motion};
    input.x = x;
    input.y = y;
    add(input);
}

void InputFeed::addButtons(int x, int y, std::uint64_t at) {
    Input input{Kind::Buttons};
    input.x = x;
    input.y = y;
    input.buttons = held_;
    input.at = at;
    add(input);
}

void InputFeed::press(std::uint16_t button, int x, int y, std::uint64_t at) {
    if ((held_ & button) == button) {
        return;
    }
    held_ = static_cast<std::uint16_t>(held_ | button);
    addButtons(x, y, at);
}

void InputFeed::release(std::uint16_t button, int x, int y, std::uint64_t at) {
    if ((held_ & button) == 0) {
        return;
    }
    held_ = static_cast<std::uint16_t>(held_ & ~button);
    addButtons(x, y, at);
}

void InputFeed::releaseAll(std::uint64_t at) {
    if (held_ == 0) {
        return;
    }
    held_ = 0;
    Input input{Kind::Buttons};
    input.at = at;
    input.hasPosition = false;
    add(input);
}

bool InputFeed::deliver(machine::VirtualPc& pc, InputPacer& pacer, std::uint64_t now,
                        const std::function<void(std::uint64_t)>& keyDelivered) {
    bool delivered = false;
    bool mouseBlocked = false;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->kind == Kind::Key) {
            // Keys are typed ahead and do not wait for the mouse: a program
            // that reads only the keyboard must still get them.
            if (!pacer.mayDeliver(PendingInput::TypedKey)) {
                ++it;
                continue;
            }
            if (pc.pushKey(it->key.scanCode, it->key.character) && keyDelivered) {
                keyDelivered(it->at);
            }
            pacer.delivered(PendingInput::TypedKey);
            it = waiting_.erase(it);
            delivered = true;
            continue;
        }
        if (mouseBlocked) {
            ++it;
            continue;
        }
        PendingInput input = PendingInput::Move;
        if (it->kind == Kind::Buttons) {
            input = (it->buttons & ~deliveredButtons_) != 0 ? PendingInput::Press
                                                            : PendingInput::Release;
        }
        if (!pacer.mayDeliver(input)) {
            if (!mouseHeld_) {
                mouseHeld_ = true;
                heldSince_ = now;
            }
            if (now - heldSince_ < ButtonHoldMicros) {
                mouseBlocked = true;
                ++it;
                continue;
            }
        }
        if (it->kind == Kind::Buttons) {
            if (it->hasPosition) {
                pc.moveMouse(it->x, it->y);
            }
            pc.setMouseButtons(it->buttons);
            deliveredButtons_ = it->buttons;
        } else {
            pc.moveMouse(it->x, it->y);
        }
        pacer.delivered(input);
        mouseHeld_ = false;
        it = waiting_.erase(it);
        delivered = true;
    }
    return delivered;
}

}  // namespace zx::frontend
