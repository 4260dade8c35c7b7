#include "text/Glyph.h"

#include "screen/Banks.h"
#include "text/ScreenFont.h"

namespace zx::text {
namespace {

// The glyph columns that fall inside the frame at pen column `x`: bit 7 is
// the leftmost.
std::uint8_t ColumnsInside(std::uint16_t x) {
    if (x >= screen::ScreenWidth) {
        return 0;
    }
    const std::uint16_t room = screen::ScreenWidth - x;
    return room >= GlyphWidth ? 0xFF : static_cast<std::uint8_t>(0xFF << (GlyphWidth - room));
}

}  // namespace

void DrawGlyph(Platform& pc, screen::FrameBuffer& frame, const TextState& text, std::uint8_t code) {
    if (code <= FirstGlyphCode || code > LastGlyphCode) {
        return;
    }
    const std::uint8_t* glyph = &ScreenFont[(code - FirstGlyphCode) * GlyphHeight];
    const screen::Point origin = frame.Pen;
    if (origin.y >= screen::ScreenHeight) {
        return;
    }
    const std::uint8_t inside = ColumnsInside(origin.x);
    const std::uint8_t rows = screen::ScreenHeight - origin.y < GlyphHeight
                                  ? static_cast<std::uint8_t>(screen::ScreenHeight - origin.y)
                                  : GlyphHeight;
    // Rows without a pixel to write are skipped; the window is first moved,
    // if at all, for the first row that has one.
    std::uint8_t first = 0;
    while (first < rows && (glyph[first] & inside) == 0) {
        ++first;
    }
    if (first == rows) {
        return;
    }
    const std::uint32_t top = std::uint32_t{origin.y} * screen::ScreenWidth + origin.x;
    std::uint32_t linear = top + std::uint32_t{first} * screen::ScreenWidth;
    const std::uint32_t last = top + (rows - 1u) * screen::ScreenWidth + 7;
    if ((linear >> 16) == (last >> 16)) {
        // The whole cell lies in one bank: located once.
        screen::WriteBitRows(pc, screen::LocateLinear(pc, frame, linear), glyph + first,
                             static_cast<std::uint8_t>(rows - first), inside, text.CurrentColour);
        return;
    }
    for (std::uint8_t r = first; r < rows; ++r, linear += screen::ScreenWidth) {
        screen::WritePixelBits(pc, frame, linear, glyph[r] & inside, text.CurrentColour);
    }
}

}  // namespace zx::text
