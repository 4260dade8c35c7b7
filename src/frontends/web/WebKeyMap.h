#pragma once

// The browser's keys as the BIOS keyboard gives them: the scan code from
// the key's place (KeyboardEvent.code), the character from the layout
// (KeyboardEvent.key). The table is the window's key map in the browser's
// names of the places, so both faces give the program the same keys.

#include <optional>
#include <string_view>

#include "platform/Platform.h"

namespace zx::web {

// The modifier keys held, as bits.
inline constexpr int ShiftHeld = 1;
inline constexpr int ControlHeld = 2;
inline constexpr int AltHeld = 4;

// The keypad's keys give the scan codes of the cursor keys they carry, with
// the digit as character when the layout types a digit (Num Lock on). A
// key whose layout character CP437 has gives that character, other keys
// the US one; Alt gives none, Ctrl with a letter its control character.
// Keys the BIOS has no code for give nothing.
std::optional<KeyPress> BiosKeyOfCode(std::string_view code, std::string_view key, int modifiers);

// The page's own keys, which never reach the program.
enum class PageKey { None, ToggleFullScreen, Screenshot };

// Alt+Enter (either Enter) toggles full screen, Ctrl+F5 takes a screenshot.
PageKey PageKeyOf(std::string_view code, int modifiers);

}  // namespace zx::web
