#include "frontends/dos/OwnPath.h"

#include "frontends/dos/RealMode.h"

namespace zx::dos {
namespace {

constexpr std::uint16_t EnvironmentWordOffset = 0x2C;
// DOS keeps the environment within 32 KB.
constexpr std::uint32_t EnvironmentLimit = 0x8000;

std::uint16_t ReadFarWord(std::uint16_t segment, std::uint16_t offset) {
    return static_cast<std::uint16_t>(
        ReadFar(segment, offset) | (ReadFar(segment, static_cast<std::uint16_t>(offset + 1)) << 8));
}

std::uint8_t DosMajorVersion() {
    Registers r;
    r.eax = 0x3000;
    Interrupt<0x21>(r);
    return r.al();
}

// The size in bytes of the memory block at `segment`, from the arena
// header DOS keeps in the paragraph before it (signature 'M' or 'Z', size
// in paragraphs at offset 3), at most EnvironmentLimit; 0 when the header
// is not one.
std::uint32_t BlockSize(std::uint16_t segment) {
    const auto header = static_cast<std::uint16_t>(segment - 1);
    const std::uint8_t signature = ReadFar(header, 0);
    if (signature != 'M' && signature != 'Z') {
        return 0;
    }
    const std::uint32_t bytes = std::uint32_t{ReadFarWord(header, 3)} * 16;
    return bytes < EnvironmentLimit ? bytes : EnvironmentLimit;
}

}  // namespace

bool FindOwnPath(std::uint16_t pspSegment, char (&path)[OwnPathSize]) {
    path[0] = '\0';
    if (DosMajorVersion() < 3) {
        return false;
    }
    const std::uint16_t environment = ReadFarWord(pspSegment, EnvironmentWordOffset);
    if (environment == 0) {
        return false;
    }
    const std::uint32_t size = BlockSize(environment);
    // The strings: each ends with a NUL, the last is empty.
    std::uint32_t at = 0;
    for (;;) {
        if (at >= size) {
            return false;
        }
        if (ReadFar(environment, static_cast<std::uint16_t>(at)) == 0) {
            break;
        }
        while (at < size && ReadFar(environment, static_cast<std::uint16_t>(at)) != 0) {
            ++at;
        }
        ++at;  // the string's NUL
    }
    ++at;  // the empty string's NUL
    if (at + 2 > size || ReadFarWord(environment, static_cast<std::uint16_t>(at)) < 1) {
        return false;
    }
    at += 2;
    for (std::uint16_t i = 0; i < OwnPathSize && at < size; ++i, ++at) {
        const auto c = static_cast<char>(ReadFar(environment, static_cast<std::uint16_t>(at)));
        path[i] = c;
        if (c == '\0') {
            return i > 0;
        }
    }
    path[0] = '\0';
    return false;
}

}  // namespace zx::dos
