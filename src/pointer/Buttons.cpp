#include "pointer/Buttons.h"

#include "pointer/Cursor.h"
#include "pointer/Mouse.h"
#include "screen/Palette.h"

namespace zx::pointer {

// clang-format off
const std::uint16_t ButtonTable[6 * 4 + 1] = {
    58, 395, 103, 418,  // SAVE
     9, 395,  54, 418,  // ENTER!
     9, 421,  54, 444,  // arrow pointing left
    58, 421, 103, 444,  // arrow pointing right
     9, 449,  54, 472,  // EXIT
    58, 449, 103, 472,  // OTHER
    ButtonTableEnd,
};
// clang-format on

void HitTest(const screen::FrameBuffer& frame, PointerState& pointer) {
    const screen::Point hit = frame.CursorPen;
    pointer.ButtonId = 0;
    for (const std::uint16_t* row = ButtonTable; row[0] != ButtonTableEnd; row += 4) {
        ++pointer.ButtonId;
        if (row[0] <= hit.x && row[1] <= hit.y && hit.x <= row[2] && hit.y <= row[3]) {
            return;
        }
    }
    pointer.ButtonId = NoButton;
}

MouseState ClickFeedback(Platform& pc) {
    screen::SetPaletteEntry(pc, CursorColour, 63, 0, 0);
    const MouseState released = WaitForRelease(pc);
    screen::SetPaletteEntry(pc, CursorColour, 63, 63, 63);
    return released;
}

}  // namespace zx::pointer
