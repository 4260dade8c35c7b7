#include "frontends/web/BrowserKey.h"

#include "frontends/shared/PcKeys.h"
#include "machine/Cp437.h"

namespace zx::web {

namespace {

// The one character a key name stands for; 0 for a name or an empty text.
char32_t OneCharacter(std::string_view key) {
    const char32_t first = machine::FirstCodePoint(key);
    const std::size_t length = first < 0x80 ? 1 : first < 0x800 ? 2 : first < 0x10000 ? 3 : 4;
    return first != 0 && key.size() == length ? first : 0;
}

}  // namespace

frontend::HostKey BrowserKey(std::string_view code, std::string_view key, int modifiers) {
    const char32_t character = OneCharacter(key);
    if (const frontend::KeypadKey* pad = frontend::KeypadKeyAt(code)) {
        return {pad->usage, character != 0 ? character : frontend::NoCharacter, modifiers};
    }
    const frontend::PcKey* place = frontend::PcKeyAt(code);
    return {place != nullptr ? place->usage : std::uint16_t{0}, character, modifiers};
}

}  // namespace zx::web
