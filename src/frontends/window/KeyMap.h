#pragma once

// Host keys as the BIOS keyboard gives them: scan code and character.

#include <SDL.h>

#include <optional>

#include "frontends/shared/KeyTranslation.h"
#include "platform/Platform.h"

namespace zx::window {

// The keypad's keys give the scan codes of the cursor keys they carry
// (7 Home, 8 Up, 9 PgUp, 4 Left, 6 Right, 1 End, 2 Down, 3 PgDn), with the
// digit as character while Num Lock is on. Keys the BIOS has no code for
// give nothing.
//
// The scan code is the key's place on the keyboard; a letter's character
// comes from the layout (the key's symbol), so a German or French keyboard
// types its own letters. Other characters of the layout come as text input
// (see frontend::InputFeed::addText); this map gives the US ones.
std::optional<KeyPress> BiosKey(const SDL_Keysym& key);

// The key as the one key translation takes it (frontend::TranslateKey).
frontend::HostKey HostKeyOf(const SDL_Keysym& key);

// The window's own keys (Alt+Enter, Ctrl+F5, Alt+F4), which never reach the
// program, are the face keys of the one translation:
// frontend::FaceKeyOf(HostKeyOf(key)).

}  // namespace zx::window
