#pragma once

// The 640x480 screen of 8-bit palette indices behind the 64 KB bank window,
// and the drawing state that every part of the reader shares: the Pen, the
// CursorPen, the bank the window shows, and the palette of the last picture.

#include <cstdint>

#include "data/DataArea.h"

namespace zx::screen {

inline constexpr std::uint16_t ScreenWidth = 640;
inline constexpr std::uint16_t ScreenHeight = 480;
inline constexpr std::uint32_t BankSize = 65536;
inline constexpr std::uint16_t BankKilobytes = BankSize / 1024;
// The shown frame fills banks 0 to 3 and the start of bank 4.
inline constexpr std::uint32_t FrameBytes = std::uint32_t{ScreenWidth} * ScreenHeight;
inline constexpr std::uint8_t FullBanks = FrameBytes / BankSize;
inline constexpr std::uint16_t LastBankShownBytes = FrameBytes - FullBanks * BankSize;
inline constexpr std::uint16_t PaletteEntries = 256;
// A PCX palette as it stands in the file: red, green, blue for each entry.
inline constexpr std::uint16_t PaletteBufferSize = data::PcxPaletteSize;
static_assert(PaletteBufferSize == PaletteEntries * 3);
inline constexpr std::uint16_t ModeInfoBlockSize = 256;

// A pixel position: x and y, unsigned 16 bits.
struct Point {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

struct FrameBuffer {
    Point Pen;                      // pictures, text, counters and the highlight draw here
    Point CursorPen;                // only the cursor routines move this one
    std::uint8_t CurrentBank = 0;   // the bank the window shows
    std::uint8_t WindowFactor = 0;  // granularity units in one 64 KB bank; 0: unusable
    std::uint8_t PaletteBuffer[PaletteBufferSize] = {};  // red, green, blue, 8 bits each
    bool KeepPaletteDark = false;
    std::uint8_t ModeInfoBlock[ModeInfoBlockSize] = {};
};

}  // namespace zx::screen
