#pragma once

// The control panel's six picture buttons: the hit test and the red cursor
// while a button is held.

#include <cstdint>

#include "platform/Platform.h"
#include "pointer/PointerState.h"
#include "screen/FrameBuffer.h"

namespace zx::pointer {

inline constexpr std::uint8_t NoButton = 0;
inline constexpr std::uint8_t SaveButton = 1;
inline constexpr std::uint8_t EnterButton = 2;
inline constexpr std::uint8_t LeftArrowButton = 3;
inline constexpr std::uint8_t RightArrowButton = 4;
inline constexpr std::uint8_t ExitButton = 5;
inline constexpr std::uint8_t OtherButton = 6;

inline constexpr std::uint16_t ButtonTableEnd = 0xFFFF;

// Rows of x1, y1, x2, y2 (all inclusive), the row number being the ButtonId,
// and the end marker in place of a seventh row's x1.
extern const std::uint16_t ButtonTable[6 * 4 + 1];

// Sets ButtonId from the hit point, where the last cursor walk left the
// CursorPen: 12 rows below the cursor's top-left corner.
void HitTest(const screen::FrameBuffer& frame, PointerState& pointer);

// The cursor turns red (DAC entry E7h) until both buttons are up, then white.
// Gives the driver's answer at the release.
MouseState ClickFeedback(Platform& pc);

}  // namespace zx::pointer
