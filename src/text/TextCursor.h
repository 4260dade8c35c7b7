#pragma once

// A reading position in a byte array of text: the ContentsText, the caption,
// or the ReadBuffer. The renderer treats the end of the array like the
// end-of-text code, so a text without its FFh still ends there.

#include <cstdint>

namespace zx::text {

inline constexpr std::uint8_t EndOfTextCode = 0xFF;

struct TextCursor {
    const std::uint8_t* Bytes = nullptr;
    std::uint16_t Size = 0;
    std::uint16_t Position = 0;

    bool AtEnd() const { return Position >= Size; }

    std::uint8_t Take() {
        if (AtEnd()) {
            return EndOfTextCode;
        }
        return Bytes[Position++];
    }

    void Skip() {
        if (Position < Size) {
            ++Position;
        }
    }
};

}  // namespace zx::text
