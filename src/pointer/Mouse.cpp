#include "pointer/Mouse.h"

namespace zx::pointer {

bool DetectMouse(Platform& pc) {
    return pc.MouseReset() != 0;
}

void ConfineMouse(Platform& pc) {
    pc.MouseHorizontalRange(MouseMinX, MouseMaxX);
    pc.MouseVerticalRange(MouseMinY, MouseMaxY);
}

MouseState WaitForRelease(Platform& pc) {
    MouseState mouse = pc.MouseQuery();
    while ((mouse.buttons & ClickButtons) != 0) {
        mouse = pc.MouseQuery();
    }
    return mouse;
}

}  // namespace zx::pointer
