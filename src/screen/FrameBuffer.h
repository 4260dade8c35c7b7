#pragma once

// The 640x480 screen of 8-bit palette indices behind the 64 KB bank window,
// and the drawing state that every part of the reader shares: the Pen, the
// CursorPen, the bank the window shows, and the palette of the last picture.

#include <cstdint>

namespace zx::screen {

inline constexpr std::uint16_t ScreenWidth = 640;
inline constexpr std::uint16_t ScreenHeight = 480;
inline constexpr std::uint8_t BankCount = 5;
inline constexpr std::uint32_t BankSize = 65536;
inline constexpr std::uint16_t LastBankShownBytes = 45056;  // 307,200 - 4 x 65,536
inline constexpr std::uint16_t PaletteEntries = 256;
inline constexpr std::uint16_t PaletteBufferSize = 768;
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
