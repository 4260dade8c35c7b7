#pragma once

// The control panel's six picture buttons: the hit test and the red cursor
// while a button is held.

#include <cstdint>

#include "platform/Platform.h"
#include "pointer/ButtonTable.h"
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

// The rows of ButtonRectangles and the end marker (pointer/ButtonTable.h).
extern const ButtonRows ButtonTable;

// Sets ButtonId from the hit point, where the last cursor walk left the
// CursorPen: 12 rows below the cursor's top-left corner.
void HitTest(const screen::FrameBuffer& frame, PointerState& pointer);

// The cursor turns red (DAC entry E7h) until both buttons are up, then white.
// Gives the driver's answer at the release.
MouseState ClickFeedback(Platform& pc);

}  // namespace zx::pointer
