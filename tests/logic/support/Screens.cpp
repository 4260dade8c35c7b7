#include "support/Screens.h"

#include "data/IndexLookup.h"
#include "support/Glyphs.h"

namespace zx::testing {
namespace {

bool InkMatches(const machine::VirtualPc& pc, int x, int y, std::uint8_t code,
                std::uint8_t colour) {
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            const bool ink = pc.video().frame()[(y + row) * 640 + x + column] == colour;
            if (ink != GlyphInk(code, column, row)) {
                return false;
            }
        }
    }
    return true;
}

bool IsTextColour(std::uint8_t value) {
    return value >= 0xF7 && value != 0xFD;
}

}  // namespace

bool CounterShows(const machine::VirtualPc& pc, const std::string& shown) {
    const int places[] = {32, 40, 60, 68};
    const std::string digits = shown.substr(0, 2) + shown.substr(3, 2);
    for (std::size_t i = 0; i < 4; ++i) {
        if (!InkMatches(pc, places[i], 39, static_cast<std::uint8_t>(digits[i]), 0xFB)) {
            return false;
        }
    }
    return true;
}

Band BandOf(const machine::VirtualPc& pc, int contentsPage, int entry) {
    const int line = data::EntryLineIndex(static_cast<std::uint8_t>(contentsPage),
                                          static_cast<std::uint8_t>(entry));
    int marked = 0, unmarked = 0;
    for (int y = 13 * line + 27; y <= 13 * line + 39; ++y) {
        for (int x = 111; x <= 628; ++x) {
            switch (pc.video().frame()[y * 640 + x]) {
                case 0xFD:
                case 0xF3:
                case 0xFB:
                case 0xF1:
                    ++marked;
                    break;
                case 0x00:
                case 0xF6:
                case 0xFC:
                case 0xF2:
                    ++unmarked;
                    break;
                default:
                    break;
            }
        }
    }
    if (marked > 0 && unmarked == 0) {
        return Band::Marked;
    }
    return marked == 0 ? Band::Unmarked : Band::Mixed;
}

int MarkedEntry(const machine::VirtualPc& pc, int contentsPage) {
    int found = 0;
    const int entries = data::ContentsPageEntries(static_cast<std::uint8_t>(contentsPage));
    for (int entry = 1; entry <= entries; ++entry) {
        const Band band = BandOf(pc, contentsPage, entry);
        if (band == Band::Mixed || (band == Band::Marked && found != 0)) {
            return 0;
        }
        if (band == Band::Marked) {
            found = entry;
        }
    }
    return found;
}

bool ArticleLineShows(const machine::VirtualPc& pc, int row, const std::string& text) {
    const int y = 14 + 13 * row;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int x = 113 + 8 * static_cast<int>(i);
        for (int r = 2; r < 13; ++r) {  // clear of the neighbouring lines' cells
            for (int column = 0; column < 8; ++column) {
                const bool ink = IsTextColour(pc.video().frame()[(y + r) * 640 + x + column]);
                if (ink != GlyphInk(static_cast<std::uint8_t>(text[i]), column, r)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool ArticleRowEmpty(const machine::VirtualPc& pc, int row) {
    const int y = 14 + 13 * row;
    for (int r = 2; r < 13 && y + r < 480; ++r) {
        for (int x = 113; x < 625; ++x) {
            if (IsTextColour(pc.video().frame()[(y + r) * 640 + x])) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace zx::testing
