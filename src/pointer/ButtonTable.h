#pragma once

// Where the control panel's six picture buttons lie: the rectangles the hit
// test answers to, which the main-screen picture must draw its buttons on.
// Header-only, so that the packer checks the picture against the same
// rectangles without building on the reader.

#include <cstddef>
#include <cstdint>

namespace zx::pointer {

// x1 <= x <= x2, y1 <= y <= y2, all four sides inclusive.
struct ButtonRectangle {
    std::uint16_t x1;
    std::uint16_t y1;
    std::uint16_t x2;
    std::uint16_t y2;
    const char* label;  // what the button shows, for messages
};

inline constexpr std::size_t ButtonCount = 6;

// The row number from 1 is the ButtonId.
inline constexpr ButtonRectangle ButtonRectangles[ButtonCount] = {
    {58, 395, 103, 418, "SAVE"},
    {9, 395, 54, 418, "ENTER!"},
    {9, 421, 54, 444, "arrow pointing left"},
    {58, 421, 103, 444, "arrow pointing right"},
    {9, 449, 54, 472, "EXIT"},
    {58, 449, 103, 472, "OTHER"},
};

inline constexpr std::uint16_t ButtonTableEnd = 0xFFFF;

// The hit test's table: the rectangles as rows of x1, y1, x2, y2, and the
// end marker in place of a seventh row's x1.
struct ButtonRows {
    std::uint16_t words[ButtonCount * 4 + 1];
};

constexpr ButtonRows MakeButtonRows() {
    ButtonRows rows{};
    std::size_t at = 0;
    for (const auto& button : ButtonRectangles) {
        rows.words[at++] = button.x1;
        rows.words[at++] = button.y1;
        rows.words[at++] = button.x2;
        rows.words[at++] = button.y2;
    }
    rows.words[at] = ButtonTableEnd;
    return rows;
}

}  // namespace zx::pointer
