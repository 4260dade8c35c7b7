/*
 * Makes four test pictures with their palettes and a watermark mask, and places them encoded in
 * the program image. The pixel and palette functions are open to tests as well, so a screen can be
 * compared with the very data that was stored. ComposedMainScreen adds watermark and caption to
 * picture 2 the way the main screen is expected to look.
 */
#include "support/TestPictures.h"

#include <stdexcept>

#include "data/DataArea.h"
#include "support/Glyphs.h"

namespace zx::testing {
namespace {

constexpr int Width = 640, Height = 480;
// Indexed by picture id - 1, like PcxOffsets, so the two tables must keep the same order.
constexpr std::uint32_t PaletteOffsets[] = {0x2CB66, 0x372D8, 0x4EF18, 0x53801};
constexpr std::uint32_t PcxOffsets[] = {data::TitlePictureOffset, data::MainPictureOffset,
                                        data::FirstFarewellOffset, data::SecondFarewellOffset};

// One value for each line keeps every picture well inside its slot. The main
// screen keeps index 0 (the text window's black) over most of the window so
// that text and highlight tests see their own colours.
std::uint8_t PictureValue(int pictureId, int x, int y) {
    // The values stay below C0h. A row of 640 takes 11 runs in each picture, so 22 bytes, and a
    // whole picture encodes to 10560 bytes.
    switch (pictureId) {
        case 1:
            return static_cast<std::uint8_t>(0x10 + y / 8);
        case 2:
            return static_cast<std::uint8_t>(x >= 110 ? 0x00 : 0x20 + y % 5);
        case 3:
            return static_cast<std::uint8_t>(0x30 + y % 7);
        default:
            return static_cast<std::uint8_t>(0x80 + (y / 3) % 64);
    }
}

}  // namespace

std::vector<std::uint8_t> TestPicture(int pictureId) {
    std::vector<std::uint8_t> pixels(Width * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            pixels[static_cast<std::size_t>(y * Width + x)] = PictureValue(pictureId, x, y);
        }
    }
    return pixels;
}

std::vector<std::uint8_t> TestPalette(int pictureId) {
    std::vector<std::uint8_t> palette(768);
    for (std::size_t i = 0; i < 256; ++i) {
        const auto k = static_cast<std::size_t>(pictureId);
        // The picture id shifts each component, so the palette of another picture shows. Sums wrap
        // at 256: red of entry 200 in picture 3 is 320, stored as 64.
        palette[i * 3 + 0] = static_cast<std::uint8_t>(i + k * 40);
        palette[i * 3 + 1] = static_cast<std::uint8_t>(255 - i + k);
        palette[i * 3 + 2] = static_cast<std::uint8_t>((i ^ 0x5A) + k * 4);
    }
    return palette;
}

std::uint8_t TestMaskValue(int column, int line) {
    // The mask is 524 wide, but its last column stays 0. The rest is a checkerboard of 16 x 16
    // squares that starts with 1 at the top left.
    if (column >= 523) {
        return 0;
    }
    return ((column / 16 + line / 16) % 2 == 0) ? 1 : 0;
}

std::vector<std::uint8_t> ComposedMainScreen() {
    std::vector<std::uint8_t> screen = TestPicture(2);
    // Only the first 463 of the mask's 473 lines are used; the last lands on screen row 473.
    for (int line = 0; line <= 462; ++line) {
        for (int column = 0; column < 523; ++column) {
            if (TestMaskValue(column, line) == 1) {
                screen[static_cast<std::size_t>((11 + line) * Width + 110 + column)] = 0xF6;
            }
        }
    }
    StampCaption(screen);
    return screen;
}

void PutTestPictures(ProgramFileImage& image) {
    for (int id = 1; id <= 4; ++id) {
        const std::vector<std::uint8_t> encoded = EncodePcxLines(TestPicture(id), Width);
        // The room starts after the 128-byte header and stops one byte short of the palette, so
        // the data can't run into the palette placed next.
        if (encoded.size() > PaletteOffsets[id - 1] - 1 - PcxOffsets[id - 1] - 128) {
            throw std::logic_error("test picture too large for its slot");
        }
        image.putPcx(PcxOffsets[id - 1], encoded);
        image.putPalette(PaletteOffsets[id - 1], TestPalette(id));
    }
    std::vector<std::uint8_t> mask(524 * 473);
    for (int line = 0; line < 473; ++line) {
        for (int column = 0; column < 524; ++column) {
            mask[static_cast<std::size_t>(line * 524 + column)] = TestMaskValue(column, line);
        }
    }
    // The mask is encoded in lines of its own width, not the screen's, and gets no palette.
    image.putPcx(data::WatermarkMaskOffset, EncodePcxLines(mask, 524));
}

}  // namespace zx::testing
