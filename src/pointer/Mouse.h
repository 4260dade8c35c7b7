#pragma once

// The mouse driver as the reader uses it: presence, the panel's ranges, and
// waiting for the buttons to come up.

#include "platform/Platform.h"

namespace zx::pointer {

inline constexpr std::uint16_t MouseMinX = 3;
inline constexpr std::uint16_t MouseMaxX = 98;
inline constexpr std::uint16_t MouseMinY = 0;
inline constexpr std::uint16_t MouseMaxY = 470;

// The left and right buttons; the middle one counts for nothing.
inline constexpr std::uint16_t ClickButtons = MouseLeftButton | MouseRightButton;

// Whether a mouse driver is installed: the interrupt 33h vector points at
// something other than 0000:0000 or an IRET, and the driver's reset gives a
// status other than 0.
bool DetectMouse(Platform& pc);

// Keeps the mouse inside the control panel, clear of the text window.
void ConfineMouse(Platform& pc);

// Polls the driver until neither the left nor the right button is down, and
// gives the driver's answer to that last poll.
MouseState WaitForRelease(Platform& pc);

}  // namespace zx::pointer
