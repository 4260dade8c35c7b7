#include "pointer/Buttons.h"

#include "pointer/Cursor.h"
#include "pointer/Mouse.h"
#include "screen/Palette.h"

namespace zx::pointer {

constinit const ButtonRows ButtonTable = MakeButtonRows();

void HitTest(const screen::FrameBuffer& frame, PointerState& pointer) {
    const screen::Point hit = frame.CursorPen;
    pointer.ButtonId = 0;
    for (const std::uint16_t* row = ButtonTable.words; row[0] != ButtonTableEnd; row += 4) {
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
