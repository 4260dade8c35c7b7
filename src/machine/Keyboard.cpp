#include "machine/Keyboard.h"

namespace zx::machine {

bool Keyboard::push(KeyPress key) {
    if (keys_.size() >= capacity_) {
        return false;
    }
    keys_.push_back(key);
    return true;
}

KeyPress Keyboard::pop() {
    const KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace zx::machine
