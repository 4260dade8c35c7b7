#pragma once

// Turning a pen position into a place in the bank window, keeping the window
// on the right bank, and reading and writing the pixels there.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/FrameBuffer.h"

namespace zx::screen {

// The window offset of the Pen's pixel, with that pixel's bank in the window.
// The window is moved only when the bank differs from CurrentBank.
std::uint16_t LocatePen(Platform& pc, FrameBuffer& frame);
std::uint16_t LocateCursorPen(Platform& pc, FrameBuffer& frame);

// Selects the bank and records it, whether or not the window showed it.
void SetBank(Platform& pc, FrameBuffer& frame, std::uint8_t bank);

inline std::uint8_t ReadWindow(Platform& pc, std::uint16_t offset) {
    return pc.ReadMemory(FarAddress{BankWindowSegment, offset});
}

inline void WriteWindow(Platform& pc, std::uint16_t offset, std::uint8_t value) {
    pc.WriteMemory(FarAddress{BankWindowSegment, offset}, value);
}

}  // namespace zx::screen
