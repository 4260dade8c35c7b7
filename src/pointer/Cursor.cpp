#include "pointer/Cursor.h"

#include "screen/Banks.h"

namespace zx::pointer {

// clang-format off
const std::uint8_t CursorSprite[CursorCells] = {
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 2, 2, 2, 2, 0, 0,
    0, 0, 2, 1, 1, 2, 0, 0,
    0, 0, 2, 1, 1, 2, 0, 0,
    0, 0, 2, 1, 1, 2, 0, 0,
    2, 2, 2, 0, 0, 2, 2, 2,
    1, 1, 1, 0, 0, 1, 1, 1,
    2, 2, 2, 0, 0, 2, 2, 2,
    0, 0, 2, 1, 1, 2, 0, 0,
    0, 0, 2, 1, 1, 2, 0, 0,
    0, 0, 2, 1, 1, 2, 0, 0,
    0, 0, 2, 2, 2, 2, 0, 0,
};
// clang-format on

namespace {

// Walks the CursorPen over the cursor's cell and hands `visit` each pixel on
// the frame with its window offset (located through LocateCursorPen) and its
// index in the sprite and the background.
template <typename Visit>
void WalkCursorCell(Platform& pc, screen::FrameBuffer& frame, screen::Point position, Visit visit) {
    frame.CursorPen = position;
    for (std::uint8_t row = 0; row < CursorHeight; ++row) {
        for (std::uint8_t column = 0; column < CursorWidth; ++column) {
            if (frame.CursorPen.y < screen::ScreenHeight &&
                frame.CursorPen.x < screen::ScreenWidth) {
                visit(screen::LocateCursorPen(pc, frame), row * CursorWidth + column);
            }
            ++frame.CursorPen.x;
        }
        ++frame.CursorPen.y;
        frame.CursorPen.x = static_cast<std::uint16_t>(frame.CursorPen.x - CursorWidth);
    }
}

}  // namespace

void SaveCursorBackground(Platform& pc, screen::FrameBuffer& frame, PointerState& pointer) {
    WalkCursorCell(pc, frame, pointer.CursorPosition, [&](std::uint16_t offset, int index) {
        pointer.CursorBackground[index] = screen::ReadWindow(pc, offset);
    });
}

void DrawCursor(Platform& pc, screen::FrameBuffer& frame, const PointerState& pointer) {
    WalkCursorCell(pc, frame, pointer.CursorPosition, [&](std::uint16_t offset, int index) {
        const std::uint8_t cell = CursorSprite[index];
        if (cell != 0) {
            screen::WriteWindow(pc, offset, cell == 2 ? 0 : CursorColour);
        }
    });
}

void EraseCursor(Platform& pc, screen::FrameBuffer& frame, const PointerState& pointer) {
    WalkCursorCell(pc, frame, pointer.CursorPosition, [&](std::uint16_t offset, int index) {
        screen::WriteWindow(pc, offset, pointer.CursorBackground[index]);
    });
}

void ShowCursor(Platform& pc, screen::FrameBuffer& frame, PointerState& pointer) {
    SaveCursorBackground(pc, frame, pointer);
    DrawCursor(pc, frame, pointer);
}

void MoveCursor(Platform& pc, screen::FrameBuffer& frame, PointerState& pointer) {
    EraseCursor(pc, frame, pointer);
    const MouseState mouse = pc.MouseQuery();
    pointer.CursorPosition = screen::Point{mouse.x, mouse.y};
    pc.MouseSetPosition(mouse.x, mouse.y);
    ShowCursor(pc, frame, pointer);
}

}  // namespace zx::pointer
