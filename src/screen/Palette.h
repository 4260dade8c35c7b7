#pragma once

// The DAC: 256 entries of three 6-bit components, programmed through the
// write-index and data ports.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/FrameBuffer.h"

namespace zx::screen {

// Programs all 256 entries from the PaletteBuffer, each component shifted
// right by 2 (8 bits to the DAC's 6).
void ApplyPalette(Platform& pc, const FrameBuffer& frame);

// Sets all 256 entries to black.
void BlackOutPalette(Platform& pc);

// Programs one entry; the DAC keeps the low 6 bits of each component.
void SetPaletteEntry(Platform& pc, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue);

}  // namespace zx::screen
