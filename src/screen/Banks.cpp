#include "screen/Banks.h"

namespace zx::screen {
namespace {

void SwitchWindow(Platform& pc, const FrameBuffer& frame, std::uint8_t bank) {
    // Window A; the position is in granularity units, an 8 by 8 bit product.
    const auto position = static_cast<std::uint16_t>(bank * frame.WindowFactor);
    pc.VesaSetWindowPosition(0, position);
}

std::uint16_t Locate(Platform& pc, FrameBuffer& frame, std::uint32_t linear) {
    const auto bank = static_cast<std::uint8_t>(linear >> 16);
    if (bank != frame.CurrentBank) {
        frame.CurrentBank = bank;
        SwitchWindow(pc, frame, bank);
    }
    return static_cast<std::uint16_t>(linear & 0xFFFF);
}

std::uint32_t Linear(Point pen) {
    return std::uint32_t{pen.y} * ScreenWidth + pen.x;
}

}  // namespace

std::uint16_t LocatePen(Platform& pc, FrameBuffer& frame) {
    return Locate(pc, frame, Linear(frame.Pen));
}

std::uint16_t LocateCursorPen(Platform& pc, FrameBuffer& frame) {
    return Locate(pc, frame, Linear(frame.CursorPen));
}

std::uint16_t LocateLinear(Platform& pc, FrameBuffer& frame, std::uint32_t linear) {
    return Locate(pc, frame, linear);
}

void WriteBitRows(Platform& pc, std::uint16_t at, const std::uint8_t* rows, std::uint8_t count,
                  std::uint8_t mask, std::uint8_t value) {
    for (std::uint8_t r = 0; r < count; ++r, at += ScreenWidth) {
        const auto bits = static_cast<std::uint8_t>(rows[r] & mask);
        if (bits != 0) {
            WriteWindowBits(pc, at, bits, value);
        }
    }
}

void WritePixelBits(Platform& pc, FrameBuffer& frame, std::uint32_t linear, std::uint8_t bits,
                    std::uint8_t value) {
    if (bits == 0) {
        return;
    }
    // The 8 pixels lie in one bank unless a bank ends among them: then the
    // window moves at the first set pixel past the end.
    if (((linear ^ (linear + 7)) >> 16) == 0) {
        WriteWindowBits(pc, Locate(pc, frame, linear), bits, value);
        return;
    }
    for (std::uint8_t j = 0; j < 8; ++j) {
        if ((bits & (0x80 >> j)) != 0) {
            WriteWindow(pc, Locate(pc, frame, linear + j), value);
        }
    }
}

void SetBank(Platform& pc, FrameBuffer& frame, std::uint8_t bank) {
    frame.CurrentBank = bank;
    SwitchWindow(pc, frame, bank);
}

}  // namespace zx::screen
