#include "frontends/shared/KeyNames.h"

#include <cctype>
#include <cstdint>

namespace zx::frontend {

namespace {

struct NamedKey {
    const char* name;
    std::uint8_t scanCode;
    std::uint8_t character;
};

constexpr NamedKey Named[] = {
    {"esc", 0x01, 0x1B},  {"enter", 0x1C, 0x0D}, {"space", 0x39, 0x20}, {"up", 0x48, 0x00},
    {"down", 0x50, 0x00}, {"left", 0x4B, 0x00},  {"right", 0x4D, 0x00}, {"home", 0x47, 0x00},
    {"end", 0x4F, 0x00},  {"pgup", 0x49, 0x00},  {"pgdn", 0x51, 0x00},  {"kp1", 0x4F, '1'},
    {"kp2", 0x50, '2'},   {"kp3", 0x51, '3'},    {"kp4", 0x4B, '4'},    {"kp5", 0x4C, '5'},
    {"kp6", 0x4D, '6'},   {"kp7", 0x47, '7'},    {"kp8", 0x48, '8'},    {"kp9", 0x49, '9'},
    {"f1", 0x3B, 0x00},   {"f2", 0x3C, 0x00},    {"f3", 0x3D, 0x00},    {"f4", 0x3E, 0x00},
    {"f5", 0x3F, 0x00},   {"f6", 0x40, 0x00},    {"f7", 0x41, 0x00},    {"f8", 0x42, 0x00},
    {"f9", 0x43, 0x00},   {"f10", 0x44, 0x00},   {"f11", 0x85, 0x00},   {"f12", 0x86, 0x00},
};

// Scan codes of the letter keys, A to Z.
constexpr std::uint8_t LetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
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
        return KeyPress{LetterScanCodes[letter],
                        static_cast<std::uint8_t>((shift ? 'A' : 'a') + letter)};
    }
    if (shift) {
        return std::nullopt;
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

}  // namespace zx::frontend
