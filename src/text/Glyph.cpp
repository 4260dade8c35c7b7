#include "text/Glyph.h"

#include "screen/Banks.h"
#include "text/ScreenFont.h"

namespace zx::text {

void DrawGlyph(Platform& pc, screen::FrameBuffer& frame, const TextState& text, std::uint8_t code) {
    if (code <= FirstGlyphCode || code > LastGlyphCode) {
        return;
    }
    const std::uint8_t* glyph = &ScreenFont[(code - FirstGlyphCode) * GlyphHeight];
    const screen::Point origin = frame.Pen;
    for (std::uint8_t r = 0; r < GlyphHeight; ++r) {
        const std::uint32_t y = std::uint32_t{origin.y} + r;
        if (y >= screen::ScreenHeight) {
            break;
        }
        if (glyph[r] == 0) {
            continue;
        }
        for (std::uint8_t j = 0; j < GlyphWidth; ++j) {
            const std::uint32_t x = std::uint32_t{origin.x} + j;
            if ((glyph[r] & (0x80 >> j)) == 0 || x >= screen::ScreenWidth) {
                continue;
            }
            frame.Pen = screen::Point{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
            screen::WriteWindow(pc, screen::LocatePen(pc, frame), text.CurrentColour);
        }
    }
    frame.Pen = origin;
}

}  // namespace zx::text
