#include "frontends/window/KeyMap.h"

#include <cstdint>

#include "frontends/shared/PcKeys.h"

namespace zx::window {

std::optional<KeyPress> BiosKey(const SDL_Keysym& key) {
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool caps = (key.mod & KMOD_CAPS) != 0;
    const bool control = (key.mod & KMOD_CTRL) != 0;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    // SDL's scan codes are the places' USB HID usages.
    const auto usage = static_cast<std::uint16_t>(key.scancode);
    if (const frontend::KeypadKey* pad = frontend::KeypadKeyAt(usage)) {
        const bool digits = (key.mod & KMOD_NUM) != 0 && !shift;
        return KeyPress{pad->scanCode, static_cast<std::uint8_t>(digits ? pad->digit : 0)};
    }
    if (const frontend::PcKey* mapping = frontend::PcKeyAt(usage)) {
        char normal = mapping->normal;
        char shifted = mapping->shifted;
        bool letter = normal >= 'a' && normal <= 'z';
        if (letter && key.sym != SDLK_UNKNOWN) {
            // The layout decides which letter the key carries, if any.
            letter = key.sym >= 'a' && key.sym <= 'z';
            normal = letter ? static_cast<char>(key.sym) : '\0';
            shifted = letter ? static_cast<char>(key.sym - 'a' + 'A') : '\0';
        }
        char character = shift != (letter && caps) ? shifted : normal;
        if (alt) {
            character = 0;
        } else if (control && letter) {
            character = static_cast<char>(frontend::ControlCharacter(normal));
        }
        return KeyPress{mapping->scanCode, static_cast<std::uint8_t>(character)};
    }
    return std::nullopt;
}

FrontEndKey FrontEndKeyOf(const SDL_Keysym& key) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool control = (key.mod & KMOD_CTRL) != 0;
    if (alt && (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER)) {
        return FrontEndKey::ToggleFullScreen;
    }
    if (alt && key.scancode == SDL_SCANCODE_F4) {
        return FrontEndKey::Close;
    }
    if (control && key.scancode == SDL_SCANCODE_F5) {
        return FrontEndKey::Screenshot;
    }
    return FrontEndKey::None;
}

}  // namespace zx::window
