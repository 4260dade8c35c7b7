#pragma once

// The software cursor: an 8x12 cross-hair drawn at the CursorPosition over a
// saved copy of the pixels beneath it.

#include <cstdint>

#include "platform/Platform.h"
#include "pointer/PointerState.h"
#include "screen/FrameBuffer.h"

namespace zx::pointer {

inline constexpr std::uint8_t CursorColour = 0xE7;

// 0 transparent, 1 the cursor colour, 2 black; 12 rows of 8.
extern const std::uint8_t CursorSprite[CursorCells];

// Each walks the CursorPen over the cell row by row and leaves it at
// (CursorPosition x, CursorPosition y + 12). Rows below the frame's last line
// are passed over: they are neither read, written nor restored.
void SaveCursorBackground(Platform& pc, screen::FrameBuffer& frame, PointerState& pointer);
void DrawCursor(Platform& pc, screen::FrameBuffer& frame, const PointerState& pointer);
void EraseCursor(Platform& pc, screen::FrameBuffer& frame, const PointerState& pointer);

// Saves the background at the CursorPosition, then draws the cursor there.
void ShowCursor(Platform& pc, screen::FrameBuffer& frame, PointerState& pointer);

// Takes the shown cursor to the driver's current position, read afresh.
void MoveCursor(Platform& pc, screen::FrameBuffer& frame, PointerState& pointer);

}  // namespace zx::pointer
