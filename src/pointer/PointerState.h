#pragma once

// The software mouse cursor's state and the last button hit.

#include <cstdint>

#include "screen/FrameBuffer.h"

namespace zx::pointer {

inline constexpr std::uint8_t CursorWidth = 8;
inline constexpr std::uint8_t CursorHeight = 12;
inline constexpr std::uint8_t CursorCells = CursorWidth * CursorHeight;

struct PointerState {
    screen::Point CursorPosition;                     // top-left corner of the cursor's cell
    std::uint8_t CursorBackground[CursorCells] = {};  // the pixels under the cell, row by row
    std::uint8_t ButtonId = 0;                        // 0 for none, 1 to 6
};

}  // namespace zx::pointer
