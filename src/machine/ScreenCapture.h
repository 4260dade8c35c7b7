#pragma once

// What the screen shows, as an image of palette indices and its palette:
// in graphics mode the 640x480 frame with the DAC's colours scaled from 6
// to 8 bits, in text mode the 80x25 cells drawn 8x16 each (640x400) in the
// 16 text colours, the cursor as an underline.

#include <array>
#include <cstdint>
#include <vector>

#include "machine/VirtualPc.h"

namespace zx::machine {

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;                        // row-major palette indices
    std::array<std::array<std::uint8_t, 3>, 256> palette{};  // 8-bit red, green, blue
};

ScreenImage CaptureScreen(const machine::VirtualPc& pc);

// 0..63 to 0..255, so that 63 becomes 255.
constexpr std::uint8_t ScaleDacComponent(std::uint8_t value) {
    return static_cast<std::uint8_t>((value & 0x3F) << 2 | (value & 0x3F) >> 4);
}

}  // namespace zx::machine
