#pragma once

// The text renderer's program-wide state: the colour glyphs are drawn in and
// the five switches, all 0 at start.

#include <cstdint>

namespace zx::text {

struct TextState {
    std::uint8_t CurrentColour = 0;
    bool ArticleMode = false;      // bytes are descrambled; counters show article pages
    bool TagColouring = false;     // "[" switches to the tag colour
    bool TagResetPending = false;  // a "]" was drawn: back to the normal colour next
    bool CaptionMode = false;      // the caller's pen x stays
    bool EndOfText = false;        // FFh was read; only the article viewer clears it
};

// The palette indices that the text's colour codes select, slot 0 to slot 9.
inline constexpr std::uint8_t ColourTable[10] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFB,
                                                 0xFA, 0xF9, 0xF8, 0xF7, 0xF6};

inline constexpr std::uint8_t NormalTextSlot = 3;  // FCh
inline constexpr std::uint8_t BrightTextSlot = 4;  // FBh
inline constexpr std::uint8_t TagSlot = 8;         // F7h

}  // namespace zx::text
