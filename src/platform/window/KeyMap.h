#pragma once

// Host keys as the BIOS keyboard gives them: scan code and character.

#include <SDL.h>

#include <optional>

#include "platform/Platform.h"

namespace zx::window {

// The keypad's keys give the scan codes of the cursor keys they carry
// (7 Home, 8 Up, 9 PgUp, 4 Left, 6 Right, 1 End, 2 Down, 3 PgDn), with the
// digit as character while Num Lock is on. Keys the BIOS has no code for
// give nothing.
std::optional<KeyPress> BiosKey(const SDL_Keysym& key);

}  // namespace zx::window
