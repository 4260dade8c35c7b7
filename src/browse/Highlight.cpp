#include "browse/Highlight.h"

#include "data/IndexLookup.h"
#include "screen/Banks.h"

namespace zx::browse {
namespace {

// Passes over the band of one entry, reading each pixel and writing back what
// `recolour` makes of it where that differs.
void RecolourBand(Platform& pc, screen::FrameBuffer& frame, std::uint8_t contentsPage,
                  std::uint8_t entry, std::uint8_t (*recolour)(std::uint8_t)) {
    const std::uint16_t top = BandTop(data::EntryLineIndex(contentsPage, entry));
    for (std::uint16_t y = top; y < top + BandHeight && y < screen::ScreenHeight; ++y) {
        for (std::uint16_t x = BandLeft; x < BandLeft + BandWidth; ++x) {
            frame.Pen = screen::Point{x, y};
            const std::uint16_t offset = screen::LocatePen(pc, frame);
            const std::uint8_t pixel = screen::ReadWindow(pc, offset);
            const std::uint8_t colour = recolour(pixel);
            if (colour != pixel) {
                screen::WriteWindow(pc, offset, colour);
            }
        }
    }
}

}  // namespace

std::uint8_t UnmarkedColour(std::uint8_t pixel) {
    switch (pixel) {
        case 0xFB:
            return 0xFC;
        case 0xFC:
            return 0xFC;
        case 0xF2:
            return 0xF2;
        case 0xF1:
            return 0xF2;
        case 0xF3:
            return 0xF6;
        case 0xF6:
            return 0xF6;
        default:
            return 0x00;
    }
}

std::uint8_t MarkedColour(std::uint8_t pixel) {
    switch (pixel) {
        case 0xF6:
            return 0xF3;
        case 0xFC:
            return 0xFB;
        case 0xF2:
            return 0xF1;
        case 0x00:
            return 0xFD;
        default:
            return pixel;
    }
}

void MoveHighlight(Platform& pc, screen::FrameBuffer& frame, std::uint8_t contentsPage,
                   std::uint8_t previousEntry, std::uint8_t selectedEntry) {
    RecolourBand(pc, frame, contentsPage, previousEntry, UnmarkedColour);
    RecolourBand(pc, frame, contentsPage, selectedEntry, MarkedColour);
}

}  // namespace zx::browse
