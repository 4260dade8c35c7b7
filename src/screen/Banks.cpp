#include "screen/Banks.h"

namespace zx::screen {
namespace {

void SwitchWindow(Platform& pc, const FrameBuffer& frame, std::uint8_t bank) {
    // Window A; the position is in granularity units, an 8 by 8 bit product.
    const auto position = static_cast<std::uint16_t>(bank * frame.WindowFactor);
    pc.VesaSetWindowPosition(0, position);
}

std::uint16_t Locate(Platform& pc, FrameBuffer& frame, Point pen) {
    const std::uint32_t linear = std::uint32_t{pen.y} * ScreenWidth + pen.x;
    const auto bank = static_cast<std::uint8_t>(linear >> 16);
    if (bank != frame.CurrentBank) {
        frame.CurrentBank = bank;
        SwitchWindow(pc, frame, bank);
    }
    return static_cast<std::uint16_t>(linear & 0xFFFF);
}

}  // namespace

std::uint16_t LocatePen(Platform& pc, FrameBuffer& frame) {
    return Locate(pc, frame, frame.Pen);
}

std::uint16_t LocateCursorPen(Platform& pc, FrameBuffer& frame) {
    return Locate(pc, frame, frame.CursorPen);
}

void SetBank(Platform& pc, FrameBuffer& frame, std::uint8_t bank) {
    frame.CurrentBank = bank;
    SwitchWindow(pc, frame, bank);
}

}  // namespace zx::screen
