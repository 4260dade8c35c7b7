#pragma once

// 16- and 32-bit values in a byte buffer, low byte first, as the PC stores
// them: in the program file, its tables, the XMS move structure and the
// executable's header, the VESA mode information block. Freestanding, for the
// logic, the machine and the tools alike.

#include <cstdint>

namespace zx {

constexpr std::uint16_t ReadWord(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

constexpr std::uint32_t ReadDoubleWord(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
           (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
}

constexpr void WriteWord(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

constexpr void WriteDoubleWord(std::uint8_t* bytes, std::uint32_t value) {
    WriteWord(bytes, static_cast<std::uint16_t>(value));
    WriteWord(bytes + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace zx
