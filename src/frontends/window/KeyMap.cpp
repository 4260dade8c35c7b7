#include "frontends/window/KeyMap.h"

#include <cstdint>

#include "frontends/shared/KeyTranslation.h"
#include "frontends/shared/PcKeys.h"

namespace zx::window {

frontend::HostKey HostKeyOf(const SDL_Keysym& key) {
    int modifiers = 0;
    modifiers |= (key.mod & KMOD_SHIFT) != 0 ? frontend::ShiftHeld : 0;
    modifiers |= (key.mod & KMOD_CTRL) != 0 ? frontend::ControlHeld : 0;
    modifiers |= (key.mod & KMOD_ALT) != 0 ? frontend::AltHeld : 0;
    modifiers |= (key.mod & KMOD_NUM) != 0 ? frontend::NumLockOn : 0;
    modifiers |= (key.mod & KMOD_CAPS) != 0 ? frontend::CapsLockOn : 0;
    // SDL's scan codes are the places' USB HID usages.
    frontend::HostKey host{static_cast<std::uint16_t>(key.scancode), 0, modifiers};
    const frontend::PcKey* mapping = frontend::PcKeyAt(host.usage);
    const bool letterPlace = mapping != nullptr && mapping->normal >= 'a' && mapping->normal <= 'z';
    if (letterPlace && key.sym != SDLK_UNKNOWN) {
        // The layout decides which letter the key carries, if any; other
        // characters of the layout come as text input.
        if (key.sym >= 'a' && key.sym <= 'z') {
            const bool upper = ((modifiers & frontend::ShiftHeld) != 0) !=
                               ((modifiers & frontend::CapsLockOn) != 0);
            host.character = static_cast<char32_t>(upper ? key.sym - 'a' + 'A' : key.sym);
        } else {
            // No letter there: the layout's character comes as text input.
            host.character = frontend::NoCharacter;
        }
    }
    return host;
}

std::optional<KeyPress> BiosKey(const SDL_Keysym& key) {
    return frontend::TranslateKey(HostKeyOf(key));
}

}  // namespace zx::window
