#include "pointer/Mouse.h"

namespace zx::pointer {

namespace {

// Interrupt 33h's vector in the vector table, offset then segment.
constexpr std::uint16_t MouseVectorOffset = 0x33 * 4;
constexpr std::uint8_t Iret = 0xCF;

std::uint16_t ReadVectorWord(Platform& pc, std::uint16_t offset) {
    const std::uint8_t low = pc.ReadMemory({0, offset});
    const std::uint8_t high = pc.ReadMemory({0, static_cast<std::uint16_t>(offset + 1)});
    return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace

bool DetectMouse(Platform& pc) {
    // A PC that never loaded a driver may leave the vector at 0000:0000, and
    // an interrupt through it hangs the machine; DOS or a BIOS may point it
    // at a bare IRET. Neither is a driver, so neither is called.
    FarAddress vector;
    vector.offset = ReadVectorWord(pc, MouseVectorOffset);
    vector.segment = ReadVectorWord(pc, MouseVectorOffset + 2);
    if ((vector.segment == 0 && vector.offset == 0) || pc.ReadMemory(vector) == Iret) {
        return false;
    }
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
