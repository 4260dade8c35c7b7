#include "frontends/play/KeyNames.h"

#include <cctype>
#include <cstdint>

#include "frontends/shared/PcKeys.h"
#include "platform/ScanCodes.h"

namespace zx::play {

namespace {

struct NamedKey {
    const char* name;
    std::uint8_t scanCode;
    std::uint8_t character;
};

constexpr NamedKey Named[] = {
    {"esc", key::Esc, 0x1B},     {"enter", key::Enter, 0x0D}, {"space", key::Space, 0x20},
    {"up", key::Up, 0x00},       {"down", key::Down, 0x00},   {"left", key::Left, 0x00},
    {"right", key::Right, 0x00}, {"home", key::Home, 0x00},   {"end", key::End, 0x00},
    {"pgup", key::PgUp, 0x00},   {"pgdn", key::PgDn, 0x00},   {"f1", key::F1, 0x00},
    {"f2", key::F2, 0x00},       {"f3", key::F3, 0x00},       {"f4", key::F4, 0x00},
    {"f5", key::F5, 0x00},       {"f6", key::F6, 0x00},       {"f7", key::F7, 0x00},
    {"f8", key::F8, 0x00},       {"f9", key::F9, 0x00},       {"f10", key::F10, 0x00},
    {"f11", key::F11, 0x00},     {"f12", key::F12, 0x00},
};

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::optional<int> HexByte(const std::string& digits) {
    if (digits.empty() || digits.size() > 2) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : c >= 'a' && c <= 'f'                      ? c - 'a' + 10
                                                                      : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::optional<KeyPress> KeyFromName(const std::string& name) {
    std::string key = Lower(name);
    bool shift = false;
    if (key.rfind("shift+", 0) == 0) {
        shift = true;
        key = key.substr(6);
    }
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') {
        const int letter = key[0] - 'a';
        return KeyPress{key::Letters[letter],
                        static_cast<std::uint8_t>((shift ? 'A' : 'a') + letter)};
    }
    if (shift) {
        return std::nullopt;
    }
    // The keypad's digits, as with Num Lock on: the PC keyboard's own keys.
    if (key.size() == 3 && key.rfind("kp", 0) == 0 && key[2] >= '1' && key[2] <= '9') {
        const frontend::KeypadKey* keypad = frontend::KeypadKeyAt(std::string("Numpad") + key[2]);
        return KeyPress{keypad->scanCode, static_cast<std::uint8_t>(keypad->digit)};
    }
    if (key.rfind("0x", 0) == 0) {
        if (const auto scanCode = HexByte(key.substr(2))) {
            return KeyPress{static_cast<std::uint8_t>(*scanCode), 0};
        }
        return std::nullopt;
    }
    for (const NamedKey& named : Named) {
        if (key == named.name) {
            return KeyPress{named.scanCode, named.character};
        }
    }
    return std::nullopt;
}

}  // namespace zx::play
