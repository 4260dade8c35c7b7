#pragma once

// The BIOS keyboard buffer: keys of scan code and character in the order
// they were typed; a key typed into a full buffer is dropped (the BIOS beeps).

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/Platform.h"

namespace zx::machine {

class Keyboard {
  public:
    explicit Keyboard(std::size_t capacity) : capacity_(capacity) {}

    bool push(KeyPress key);
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }
    KeyPress front() const { return keys_.front(); }
    KeyPress pop();

  private:
    std::size_t capacity_;
    std::deque<KeyPress> keys_;
};

}  // namespace zx::machine
