#pragma once

// A browser's keydown as the one key translation takes it: the key's place
// from KeyboardEvent.code (its USB HID usage), the layout's character from
// KeyboardEvent.key when that is one character, and the modifiers and
// locks the event gives. A name there ("Enter", "ArrowUp") is no
// character; on the keypad it says the layout types no digit there (Num
// Lock off, or Shift held), which the browser knows better than its lock
// state tells.

#include <string_view>

#include "frontends/shared/KeyTranslation.h"

namespace zx::web {

// Usage 0 for a place the PC keyboard lacks. `modifiers` as the one key
// translation's bits (frontend::ShiftHeld and the rest).
frontend::HostKey BrowserKey(std::string_view code, std::string_view key, int modifiers);

}  // namespace zx::web
