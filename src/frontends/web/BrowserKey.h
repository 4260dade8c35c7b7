#pragma once

// A browser's keydown as the one key translation takes it
// (frontend::TranslateKey): the place from KeyboardEvent.code, the
// character from KeyboardEvent.key where that is one character (a named
// key, "Enter" or "ArrowUp", says none), and the modifiers held. The
// browser's key already carries Num Lock and Caps Lock (the keypad types
// its digit or names the cursor key; a letter comes in capitals), so the
// locks are not given again.

#include <string_view>

#include "frontends/shared/KeyTranslation.h"

namespace zx::web {

// A place the keyboard BIOS has no code for gets usage 0, which translates
// to nothing.
frontend::HostKey HostKeyOf(std::string_view code, std::string_view key, bool shift, bool control,
                            bool alt);

}  // namespace zx::web
