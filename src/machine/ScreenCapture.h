#pragma once

// What the screen shows, as an image of palette indices and its palette:
// in graphics mode the 640x480 frame with the DAC's colours scaled from 6
// to 8 bits, in text mode the 80x25 cells as TextModeRenderer draws them
// (640x400) in the 16 text colours, the cursor shown and blinking
// characters in their visible phase. The palette always has 256 entries;
// in text mode those past the 16 text colours are black.

#include <cstdint>

#include "machine/VirtualPc.h"
#include "png/IndexedImage.h"

namespace zx::machine {

png::IndexedImage CaptureScreen(const machine::VirtualPc& pc);

// 0..63 to 0..255, so that 63 becomes 255.
constexpr std::uint8_t ScaleDacComponent(std::uint8_t value) {
    return static_cast<std::uint8_t>((value & 0x3F) << 2 | (value & 0x3F) >> 4);
}

}  // namespace zx::machine
