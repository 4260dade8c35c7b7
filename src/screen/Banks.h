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

// The window offset of the pixel at `linear` (y * 640 + x), with that
// pixel's bank in the window, as LocatePen does for the Pen.
std::uint16_t LocateLinear(Platform& pc, FrameBuffer& frame, std::uint32_t linear);

// Writes `value` to the pixels whose bit is set in `rows[0]` to
// `rows[count - 1]` and in `mask` (bit 7 the leftmost), the rows 640 pixels
// apart from window offset `at` on; the window must show the bank of them all.
void WriteBitRows(Platform& pc, std::uint16_t at, const std::uint8_t* rows, std::uint8_t count,
                  std::uint8_t mask, std::uint8_t value);

// Writes `value` to the pixels of the 8 from `linear` on whose bit is set in
// `bits` (bit 7 the first), left to right. The window moves at the same
// pixel where a LocatePen before each write would move it.
void WritePixelBits(Platform& pc, FrameBuffer& frame, std::uint32_t linear, std::uint8_t bits,
                    std::uint8_t value);

// Selects the bank and records it, whether or not the window showed it.
void SetBank(Platform& pc, FrameBuffer& frame, std::uint8_t bank);

inline std::uint8_t ReadWindow(Platform& pc, std::uint16_t offset) {
    return pc.ReadMemory(FarAddress{BankWindowSegment, offset});
}

inline void WriteWindow(Platform& pc, std::uint16_t offset, std::uint8_t value) {
    pc.WriteMemory(FarAddress{BankWindowSegment, offset}, value);
}

inline void FillWindow(Platform& pc, std::uint16_t offset, std::uint16_t count,
                       std::uint8_t value) {
    pc.FillMemory(FarAddress{BankWindowSegment, offset}, count, value);
}

inline void WriteWindowBits(Platform& pc, std::uint16_t offset, std::uint8_t bits,
                            std::uint8_t value) {
    pc.WriteMemoryBits(FarAddress{BankWindowSegment, offset}, bits, value);
}

}  // namespace zx::screen
