#pragma once

// Small helpers for tests that draw: entering 640x480 the way the reader
// does, and pixel access through the bank window.

#include <cstdint>

#include "machine/VirtualPc.h"
#include "screen/FrameBuffer.h"

namespace zx::testing {

// QueryModeInfo and EnterGraphicsMode, as the start-up sequence runs them;
// false when the mode can't be used.
bool EnterGraphics(machine::VirtualPc& pc, screen::FrameBuffer& frame);

// Writes and reads one pixel through the Pen and the bank window.
void PutPixel(machine::VirtualPc& pc, screen::FrameBuffer& frame, std::uint16_t x, std::uint16_t y,
              std::uint8_t value);

// The shown pixel (x, y) of the virtual PC's frame.
std::uint8_t Pixel(const machine::VirtualPc& pc, int x, int y);

// Fills the whole shown frame with value(x, y).
template <typename Value>
void FillFrame(machine::VirtualPc& pc, screen::FrameBuffer& frame, Value value) {
    for (std::uint16_t y = 0; y < screen::ScreenHeight; ++y) {
        for (std::uint16_t x = 0; x < screen::ScreenWidth; ++x) {
            PutPixel(pc, frame, x, y, static_cast<std::uint8_t>(value(x, y)));
        }
    }
}

}  // namespace zx::testing
