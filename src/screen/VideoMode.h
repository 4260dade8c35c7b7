#pragma once

// The video modes: the VESA mode information, 640x480 with 256 colours, and
// BIOS text mode 3.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/FrameBuffer.h"

namespace zx::screen {

inline constexpr std::uint8_t TextMode80x25 = 3;

// Reads the ModeInfoBlock of mode 101h and derives WindowFactor from its
// WinGranularity. A granularity that does not divide 64 KB (0, above 64, or
// no divisor) gives no usable window and leaves WindowFactor 0.
void QueryModeInfo(Platform& pc, FrameBuffer& frame);

// Sets mode 101h and the graphics controller for plain writes. When the mode
// is refused, or the window can't be used, it returns to text mode and gives
// false: the reader cannot go on.
bool EnterGraphicsMode(Platform& pc, const FrameBuffer& frame);

// BIOS text mode 3: the screen is cleared and the text cursor is at the top left.
void EnterTextMode(Platform& pc);

}  // namespace zx::screen
