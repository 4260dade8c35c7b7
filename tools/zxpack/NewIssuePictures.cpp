#include "NewIssuePictures.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "PictureRules.h"
#include "pointer/ButtonTable.h"

namespace zx::pack {
namespace {

constexpr int GlyphWidth = 8;
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
// The lettering keeps this far from the screen's sides.
constexpr int Margin = 20;
constexpr int LargestScale = 4;
constexpr int FarewellScale = 3;
// Rows from the screen's middle to each line's middle on a two-line farewell.
constexpr int FarewellLineGap = 36;
// The lettering's colour, white in every picture's palette.
constexpr std::uint8_t White = ButtonEdgeColour;

void Plot(png::IndexedImage& image, int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
        image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                     static_cast<std::size_t>(x)] = index;
    }
}

// `text` (printable ASCII, whose font codes are its own) from x, y on, each
// font pixel drawn as a square of `scale` pixels.
void Letter(png::IndexedImage& image, const FontTable& font, std::string_view text, int x, int y,
            int scale, std::uint8_t index) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= FirstGlyph && code <= LastGlyph) {
            const std::size_t glyph = static_cast<std::size_t>(code - FirstGlyph) * GlyphRows;
            for (int row = 0; row < GlyphRows; ++row) {
                const auto bits = font[glyph + static_cast<std::size_t>(row)];
                for (int column = 0; column < GlyphWidth; ++column) {
                    if ((bits & (0x80 >> column)) == 0) {
                        continue;
                    }
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx) {
                            Plot(image, x + column * scale + dx, y + row * scale + dy, index);
                        }
                    }
                }
            }
        }
        x += GlyphWidth * scale;
    }
}

// The largest scale, up to LargestScale, at which `text` fits between the
// margins (1 at least: the title bar's 80 characters fill the screen).
int ScaleFor(std::string_view text, int largest) {
    const int width = static_cast<int>(text.size()) * GlyphWidth;
    return width == 0 ? 1 : std::clamp((ScreenWidth - 2 * Margin) / width, 1, largest);
}

// `text` centred across the screen, its glyphs' middle at row `middle`.
void LetterCentred(png::IndexedImage& image, const FontTable& font, std::string_view text,
                   int middle, int scale, std::uint8_t index) {
    const int width = static_cast<int>(text.size()) * GlyphWidth * scale;
    Letter(image, font, text, (ScreenWidth - width) / 2, middle - GlyphRows * scale / 2, scale,
           index);
}

// The buttons' labels, in the button table's order.
constexpr std::array<std::string_view, pointer::ButtonCount> ButtonLabels{
    "SAVE", "ENTER", "<", ">", "EXIT", "OTHER",
};

void LabelButtons(png::IndexedImage& image, const FontTable& font) {
    for (std::size_t i = 0; i < ButtonLabels.size(); ++i) {
        const auto& button = pointer::ButtonRectangles[i];
        const auto& label = ButtonLabels[i];
        const int width = static_cast<int>(label.size()) * GlyphWidth;
        const int x = (button.x1 + button.x2 + 1 - width) / 2;
        const int y = (button.y1 + button.y2 + 1 - GlyphRows) / 2;
        Letter(image, font, label, x, y, 1, White);
    }
}

// The frame one pixel outside the text window, in the headings' teal.
void FrameTextWindow(png::IndexedImage& image) {
    for (int x = WindowLeft - 1; x <= WindowRight + 1; ++x) {
        Plot(image, x, WindowTop - 1, HeadingColour);
        Plot(image, x, WindowBottom + 1, HeadingColour);
    }
    for (int y = WindowTop - 1; y <= WindowBottom + 1; ++y) {
        Plot(image, WindowLeft - 1, y, HeadingColour);
        Plot(image, WindowRight + 1, y, HeadingColour);
    }
}

}  // namespace

std::array<png::IndexedImage, PictureCount> NewIssuePictures(std::string_view title,
                                                             const FontTable& font) {
    const auto slots = PictureSlots(DataAreaPlan{});
    std::array<png::IndexedImage, PictureCount> pictures;
    for (std::size_t i = 0; i < PictureCount; ++i) {
        pictures[i] = BlankPicture(slots[i]);
    }
    LetterCentred(pictures[0], font, title, ScreenHeight / 2, ScaleFor(title, LargestScale), White);
    LabelButtons(pictures[1], font);
    FrameTextWindow(pictures[1]);
    // The first farewell thanks the reader of this issue by its title, the
    // second looks forward to the next.
    constexpr std::string_view Thanks = "Thanks for reading";
    constexpr std::string_view Next = "See you in the next issue";
    LetterCentred(pictures[3], font, Thanks, ScreenHeight / 2 - FarewellLineGap,
                  ScaleFor(Thanks, FarewellScale), White);
    LetterCentred(pictures[3], font, title, ScreenHeight / 2 + FarewellLineGap,
                  ScaleFor(title, FarewellScale - 1), White);
    LetterCentred(pictures[4], font, Next, ScreenHeight / 2, ScaleFor(Next, FarewellScale), White);
    return pictures;
}

}  // namespace zx::pack
