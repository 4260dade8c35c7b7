#include "frontends/web/BrowserKey.h"

#include <cstddef>
#include <cstdint>

#include "frontends/shared/InputFeed.h"
#include "frontends/shared/PcKeys.h"

namespace zx::web {

namespace {

std::uint16_t UsageOf(std::string_view code) {
    if (const frontend::PcKey* key = frontend::PcKeyAt(code)) {
        return key->usage;
    }
    if (const frontend::KeypadKey* key = frontend::KeypadKeyAt(code)) {
        return key->usage;
    }
    return 0;
}

// The one character a key's name stands for; 0 for a named key or none.
char32_t OneCharacter(std::string_view key) {
    const char32_t first = frontend::FirstCodePoint(key);
    const std::size_t length = first < 0x80 ? 1 : first < 0x800 ? 2 : first < 0x10000 ? 3 : 4;
    return first != 0 && key.size() == length ? first : 0;
}

}  // namespace

frontend::HostKey HostKeyOf(std::string_view code, std::string_view key, bool shift, bool control,
                            bool alt) {
    const int modifiers = (shift ? frontend::ShiftHeld : 0) |
                          (control ? frontend::ControlHeld : 0) | (alt ? frontend::AltHeld : 0);
    return frontend::HostKey{UsageOf(code), OneCharacter(key), modifiers};
}

}  // namespace zx::web
