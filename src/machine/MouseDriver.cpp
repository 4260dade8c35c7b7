#include "machine/MouseDriver.h"

#include <algorithm>
#include <utility>

namespace zx::machine {

namespace {

std::uint16_t Clamp(int value, std::uint16_t min, std::uint16_t max) {
    return static_cast<std::uint16_t>(std::clamp(value, int{min}, int{max}));
}

}  // namespace

void MouseDriver::reset() {
    minX_ = 0;
    maxX_ = 639;
    minY_ = 0;
    maxY_ = 479;
    x_ = 320;
    y_ = 240;
}

void MouseDriver::setHorizontalRange(std::uint16_t min, std::uint16_t max) {
    if (min > max) {
        std::swap(min, max);
    }
    minX_ = min;
    maxX_ = max;
    x_ = Clamp(x_, minX_, maxX_);
}

void MouseDriver::setVerticalRange(std::uint16_t min, std::uint16_t max) {
    if (min > max) {
        std::swap(min, max);
    }
    minY_ = min;
    maxY_ = max;
    y_ = Clamp(y_, minY_, maxY_);
}

void MouseDriver::move(int x, int y) {
    x_ = Clamp(x, minX_, maxX_);
    y_ = Clamp(y, minY_, maxY_);
}

}  // namespace zx::machine
