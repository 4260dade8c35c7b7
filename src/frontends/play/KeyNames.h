#pragma once

// Key names of the runner's scripts, as BIOS scan code and character.

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace zx::play {

// Esc, Enter, Space, Up, Down, Left, Right, Home, End, PgUp, PgDn, KP1..KP9
// (keypad: the cursor keys' scan codes, digits as with Num Lock on), A..Z
// (lower case; shift+A..shift+Z upper case), F1..F12, 0xSS (a raw scan code
// with character 0). Names are taken without regard to case.
std::optional<KeyPress> KeyFromName(const std::string& name);

}  // namespace zx::play
