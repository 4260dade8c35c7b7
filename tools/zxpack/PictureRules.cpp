#include "PictureRules.h"

#include "data/DataAreaFormat.h"
#include "pointer/ButtonTable.h"

namespace zx::pack {
namespace {

using namespace zx::data;

constexpr PcxShape FullScreen{640, 480, 640};
// 523 pixels and one pad byte a line.
constexpr PcxShape MaskShape{523, 473, 524};

const std::array<PictureSlot, PictureCount> Slots{{
    {"title.png", "title", 0, 0, FullScreen, false, false, true},
    {"main.png", "main", 0, 0, FullScreen, true, false, false},
    {"watermark.png", "watermark", 0, 0, MaskShape, false, true, true},
    {"farewell1.png", "farewell1", 0, 0, FullScreen, false, false, false},
    {"farewell2.png", "farewell2", 0, 0, FullScreen, false, false, false},
}};

struct FixedColour {
    std::uint8_t index;
    png::Rgb colour;
};

// The text colours the renderer selects, the highlight and the watermark.
constexpr std::array<FixedColour, 10> TextColours{{
    {0xFF, {0x53, 0xFF, 0xFF}},  // light cyan
    {0xFE, {0x43, 0xFF, 0x3F}},  // light green
    {0xFD, {0x00, 0x47, 0x5F}},  // dark teal, the highlight
    {0xFC, {0x00, 0x53, 0x9B}},  // blue, the normal text
    {0xFB, {0xFF, 0xFF, 0xFF}},  // white
    {0xFA, {0x00, 0x77, 0x5F}},  // teal green, headings
    {0xF9, {0xFF, 0xFF, 0x00}},  // yellow
    {0xF8, {0xFF, 0x00, 0x00}},  // red
    {0xF7, {0x3F, 0x3F, 0x43}},  // dark grey, author tags
    {0xF6, {0x00, 0x00, 0x53}},  // dark blue, the watermark
}};

constexpr std::uint8_t CursorColour = 0xE7;
// The cursor's colour after the DAC's shift right by 2.
constexpr png::Rgb CursorDac{60, 63, 60};

std::string Describe(const png::Rgb& c) {
    return Cat('(', Hex(c.red), ", ", Hex(c.green), ", ", Hex(c.blue), ')');
}

// Each pixel of a rectangle's edge, row by row, with whether any of its
// neighbours just outside the rectangle satisfies `same`.
template <typename Same, typename Visit>
void WalkEdge(const pointer::ButtonRectangle& b, Same same, Visit visit) {
    for (int y = b.y1; y <= b.y2; ++y) {
        for (int x = b.x1; x <= b.x2; ++x) {
            if (y != b.y1 && y != b.y2 && x != b.x1 && x != b.x2) {
                continue;
            }
            const bool matches =
                (y == b.y1 && same(x, y, x, y - 1)) || (y == b.y2 && same(x, y, x, y + 1)) ||
                (x == b.x1 && same(x, y, x - 1, y)) || (x == b.x2 && same(x, y, x + 1, y));
            visit(x, y, matches);
        }
    }
}

// A click counts for a button inside its rectangle of the button table, so
// the picture's button must fill that rectangle: every pixel of the
// rectangle's edge shows a colour other than the pixel just outside it.
void CheckButtons(const png::IndexedImage& image, const std::string& where, bool& ok,
                  Diagnostics& diagnostics) {
    for (const auto& button : pointer::ButtonRectangles) {
        std::size_t same = 0;
        int firstX = 0;
        int firstY = 0;
        const auto sameColour = [&](int x, int y, int outX, int outY) {
            return image.palette[image.At(x, y)] == image.palette[image.At(outX, outY)];
        };
        WalkEdge(button, sameColour, [&](int x, int y, bool matches) {
            if (matches && same++ == 0) {
                firstX = x;
                firstY = y;
            }
        });
        if (same > 0) {
            diagnostics.Error(
                Cat(where, ": the ", button.label, " button must fill its rectangle x ", button.x1,
                    "-", button.x2, ", y ", button.y1, "-", button.y2,
                    " of the button table, its edge standing out from the panel; ", same,
                    " pixels of the rectangle's edge have the colour of the "
                    "pixel just outside (first at ",
                    firstX, ",", firstY, ")"));
            ok = false;
        }
    }
}

void CheckMainScreen(const png::IndexedImage& image, const std::string& where, bool& ok,
                     Diagnostics& diagnostics) {
    const auto fail = [&](const std::string& message) {
        diagnostics.Error(Cat(where, ": ", message));
        ok = false;
    };
    for (const auto& fixed : TextColours) {
        const auto& actual = image.palette[fixed.index];
        if (!(actual == fixed.colour)) {
            fail(Cat("palette entry ", Hex(fixed.index), " is ", Describe(actual), ", must be ",
                     Describe(fixed.colour)));
        }
    }
    // The highlight recolours text by moving its index down by 10 (F8h..FDh
    // to EEh..F3h), so those entries repeat the text colours.
    for (unsigned index = 0xEE; index <= 0xF3; ++index) {
        const auto& twin = image.palette[index];
        const auto& original = image.palette[index + 10];
        if (!(twin == original)) {
            fail(Cat("palette entry ", Hex(index), " is ", Describe(twin), ", must repeat entry ",
                     Hex(index + 10), " ", Describe(original)));
        }
    }
    const auto& cursor = image.palette[CursorColour];
    const png::Rgb dac{static_cast<std::uint8_t>(cursor.red >> 2),
                       static_cast<std::uint8_t>(cursor.green >> 2),
                       static_cast<std::uint8_t>(cursor.blue >> 2)};
    if (!(dac == CursorDac)) {
        fail(Cat("palette entry 0xE7 (the cursor) is ", Describe(cursor),
                 "; shifted right by 2 it must give (60, 63, 60), e.g. (0xF0, 0xFC, 0xF0)"));
    }
    // Indices the reader draws with itself must not appear in the picture.
    std::array<std::size_t, 256> uses{};
    std::array<int, 256> firstX{};
    std::array<int, 256> firstY{};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto v = image.At(x, y);
            if (uses[v]++ == 0) {
                firstX[v] = x;
                firstY[v] = y;
            }
        }
    }
    for (const unsigned index : {0xE7u, 0xF6u, 0xF1u, 0xF2u, 0xF3u}) {
        if (uses[index] > 0) {
            fail(Cat(uses[index], " pixels of index ", Hex(index),
                     ", which the reader keeps for its own drawing (first at ", firstX[index], ",",
                     firstY[index], ")"));
        }
    }
    CheckButtons(image, where, ok, diagnostics);
    std::size_t stray = 0;
    int strayX = 0;
    int strayY = 0;
    for (int y = WindowTop; y <= WindowBottom && y < image.height; ++y) {
        for (int x = WindowLeft; x <= WindowRight && x < image.width; ++x) {
            if (image.At(x, y) != 0 && stray++ == 0) {
                strayX = x;
                strayY = y;
            }
        }
    }
    if (stray > 0) {
        fail(Cat("the text window (x ", WindowLeft, "-", WindowRight, ", y ", WindowTop, "-",
                 WindowBottom, ") must be index 0; ", stray, " pixels are not (first at ", strayX,
                 ",", strayY, ")"));
    }
}

}  // namespace

std::array<PictureSlot, PictureCount> PictureSlots(const DataAreaPlan& plan) {
    auto slots = Slots;
    for (std::size_t i = 0; i < PictureCount; ++i) {
        slots[i].offset = plan.pictures[i].offset;
        slots[i].size = plan.pictures[i].size;
    }
    return slots;
}

std::uint32_t FirstFillLastByte() {
    return ReadBufferSize - 1;
}

bool CheckPicture(const PictureSlot& slot, const png::IndexedImage& image, const std::string& where,
                  Diagnostics& diagnostics) {
    if (image.paletteSize != 256) {
        diagnostics.Error(Cat(where, ": its palette has ", image.paletteSize,
                              " entries; the pictures need all 256"));
        return false;
    }
    if (image.width != slot.shape.width || image.height != slot.shape.height) {
        diagnostics.Error(Cat(where, ": ", image.width, "x", image.height, " pixels, must be ",
                              slot.shape.width, "x", slot.shape.height));
        return false;
    }
    bool ok = true;
    if (slot.isMask) {
        std::size_t other = 0;
        int firstX = 0;
        int firstY = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y) > 1 && other++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
        if (other > 0) {
            diagnostics.Error(Cat(where, ": the mask's pixels must be 0 or 1; ", other,
                                  " are not (first at ", firstX, ",", firstY, ")"));
            ok = false;
        }
    }
    if (slot.isMain) {
        CheckMainScreen(image, where, ok, diagnostics);
    }
    return ok;
}

png::IndexedImage BlankPicture(const PictureSlot& slot) {
    png::IndexedImage image;
    image.width = slot.shape.width;
    image.height = slot.shape.height;
    image.pixels.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    for (const auto& fixed : TextColours) {
        image.palette[fixed.index] = fixed.colour;
    }
    for (unsigned index = 0xEE; index <= 0xF3; ++index) {
        image.palette[index] = image.palette[index + 10];
    }
    image.palette[CursorColour] = {static_cast<std::uint8_t>(CursorDac.red << 2),
                                   static_cast<std::uint8_t>(CursorDac.green << 2),
                                   static_cast<std::uint8_t>(CursorDac.blue << 2)};
    if (slot.isMain) {
        DrawButtonEdges(image, ButtonEdgeColour);
    }
    return image;
}

void DrawButtonEdges(png::IndexedImage& image, std::uint8_t index) {
    for (const auto& button : pointer::ButtonRectangles) {
        WalkEdge(
            button, [](int, int, int, int) { return false; },
            [&](int x, int y, bool) {
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)] = index;
            });
    }
}

std::vector<std::uint8_t> PictureLines(const PictureSlot& slot, const png::IndexedImage& image) {
    const auto width = static_cast<std::size_t>(slot.shape.width);
    const auto stride = static_cast<std::size_t>(slot.shape.bytesPerLine);
    std::vector<std::uint8_t> lines(stride * static_cast<std::size_t>(slot.shape.height), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(slot.shape.height); ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            lines[y * stride + x] = image.pixels[y * width + x];
        }
    }
    return lines;
}

}  // namespace zx::pack
