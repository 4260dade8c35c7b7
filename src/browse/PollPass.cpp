#include "browse/PollPass.h"

#include "pointer/Cursor.h"

namespace zx::browse {

bool MoveCursorOrReadKey(Session& s, const MouseState& mouse, std::uint8_t& scanCode) {
    if (mouse.x != s.state.Pointer.CursorPosition.x ||
        mouse.y != s.state.Pointer.CursorPosition.y) {
        pointer::MoveCursor(s.pc, s.state.Frame, s.state.Pointer);
        return false;
    }
    if (!s.pc.BiosKeyWaiting()) {
        return false;
    }
    scanCode = s.pc.BiosReadKey().scanCode;
    return true;
}

}  // namespace zx::browse
