#pragma once

// The mouse driver's state: the pointer in screen pixels, the buttons held,
// and the ranges that the position is kept in.

#include <cstdint>

namespace zx::machine {

class MouseDriver {
  public:
    MouseDriver() { reset(); }

    // Function 0: ranges over the whole 640x480 screen, pointer in its middle.
    // The buttons are what the hand holds; a reset does not change them.
    void reset();

    // Functions 7 and 8: a minimum above the maximum is swapped, as drivers
    // do; the pointer is brought into the new range at once.
    void setHorizontalRange(std::uint16_t min, std::uint16_t max);
    void setVerticalRange(std::uint16_t min, std::uint16_t max);

    // Function 4 and a hand moving the mouse: both end inside the ranges.
    void move(int x, int y);
    void setButtons(std::uint16_t buttons) { buttons_ = buttons & 0x07; }

    std::uint16_t x() const { return x_; }
    std::uint16_t y() const { return y_; }
    std::uint16_t buttons() const { return buttons_; }
    std::uint16_t minX() const { return minX_; }
    std::uint16_t maxX() const { return maxX_; }
    std::uint16_t minY() const { return minY_; }
    std::uint16_t maxY() const { return maxY_; }

  private:
    std::uint16_t x_ = 0;
    std::uint16_t y_ = 0;
    std::uint16_t buttons_ = 0;
    std::uint16_t minX_ = 0;
    std::uint16_t maxX_ = 0;
    std::uint16_t minY_ = 0;
    std::uint16_t maxY_ = 0;
};

}  // namespace zx::machine
