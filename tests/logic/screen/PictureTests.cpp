// The picture decoder: the byte stream through the ReadBuffer, the
// full-screen pictures and the watermark mask.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TempDirectory.h"
#include "data/DataArea.h"
#include "data/ProgramFile.h"
#include "machine/VirtualPc.h"
#include "screen/Banks.h"
#include "screen/Palette.h"
#include "screen/Picture.h"
#include "support/Graphics.h"
#include "support/ProgramFileImage.h"

namespace zx::testing {
namespace {

constexpr std::uint32_t TitlePaletteOffset = 0x2CB66;
constexpr std::uint32_t MainPaletteOffset = 0x372D8;
constexpr std::size_t FramePixels = 640 * 480;

// Pixels with runs of 7 and every value, so the encoding fits a slot.
std::vector<std::uint8_t> RunPattern() {
    std::vector<std::uint8_t> pixels(FramePixels);
    for (std::size_t i = 0; i < FramePixels; ++i) {
        const std::size_t x = i % 640, y = i / 640;
        pixels[i] = static_cast<std::uint8_t>(x / 7 + y * 3);
    }
    return pixels;
}

// Appends runs of `value` for `count` pixels.
void AppendRuns(std::vector<std::uint8_t>& encoded, std::size_t count, std::uint8_t value) {
    for (; count >= 63; count -= 63) {
        encoded.insert(encoded.end(), {0xFF, value});
    }
    if (count > 0) {
        encoded.insert(encoded.end(), {static_cast<std::uint8_t>(0xC0 | count), value});
    }
}

class PictureTest : public ::testing::Test {
  protected:
    // Writes the image, opens it and enters graphics.
    machine::VirtualPc& Start() {
        image.write(directory.path());
        machine::VirtualPcOptions options;
        options.directory = directory.path();
        pc.emplace(options);
        EnterGraphics(*pc, frame);
        EXPECT_TRUE(data::OpenProgramFile(*pc, file));
        return *pc;
    }

    void PutTitle(const std::vector<std::uint8_t>& encoded) {
        ASSERT_LE(encoded.size(), TitlePaletteOffset - 1 - 128);
        image.putPcx(data::TitlePictureOffset, encoded);
        image.putPalette(TitlePaletteOffset, DistinctPalette());
    }

    TempDirectory directory;
    ProgramFileImage image;
    std::optional<machine::VirtualPc> pc;
    screen::FrameBuffer frame;
    data::ProgramFile file;
};

TEST_F(PictureTest, ShowPictureFillsTheFrameAndAppliesItsPalette) {
    const std::vector<std::uint8_t> pixels = RunPattern();
    PutTitle(EncodePcxLines(pixels, 640));
    machine::VirtualPc& machine = Start();
    const std::uint32_t switchesBefore = machine.video().windowSwitchCount();

    screen::ShowPicture(machine, frame, file, screen::TitlePicture);

    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), machine.video().frame()));
    // Bank 0 was in the window, so only the four bank boundaries switch.
    EXPECT_EQ(machine.video().windowSwitchCount() - switchesBefore, 4u);
    const std::vector<std::uint8_t> palette = DistinctPalette();
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), frame.PaletteBuffer));
    for (std::size_t i = 0; i < 256; ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        const std::array<std::uint8_t, 3> shown{static_cast<std::uint8_t>(palette[i * 3] >> 2),
                                                static_cast<std::uint8_t>(palette[i * 3 + 1] >> 2),
                                                static_cast<std::uint8_t>(palette[i * 3 + 2] >> 2)};
        ASSERT_EQ(machine.ports().dac(index), shown) << i;
    }
    EXPECT_EQ(frame.Pen.x, 0);
    EXPECT_EQ(frame.Pen.y, 480);
}

TEST_F(PictureTest, KeepPaletteDarkLeavesEveryEntryBlack) {
    image.putPcx(data::MainPictureOffset,
                 EncodePcxLines(std::vector<std::uint8_t>(FramePixels, 0x42), 640));
    image.putPalette(MainPaletteOffset, DistinctPalette());
    machine::VirtualPc& machine = Start();
    screen::ApplyPalette(machine, frame);  // whatever was shown before

    frame.KeepPaletteDark = true;
    screen::ShowPicture(machine, frame, file, screen::MainPicture);

    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(machine.ports().dac(static_cast<std::uint8_t>(i)),
                  (std::array<std::uint8_t, 3>{0, 0, 0}));
    }
    EXPECT_EQ(Pixel(machine, 0, 0), 0x42);
    EXPECT_EQ(Pixel(machine, 639, 479), 0x42);
    const std::vector<std::uint8_t> palette = DistinctPalette();
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), frame.PaletteBuffer));

    screen::ApplyPalette(machine, frame);
    EXPECT_EQ(machine.ports().dac(0x42),
              (std::array<std::uint8_t, 3>{0x42 >> 2, (255 - 0x42) >> 2, (0x42 ^ 0x5A) >> 2}));
}

TEST_F(PictureTest, RunCodesAreDecodedAsPublished) {
    std::vector<std::uint8_t> encoded = {
        0xC0, 0x55,  // a run of 0: nothing drawn, the value byte still taken
        0xFF, 0x10,  // 63 pixels, x 0 to 62
        0x07,        // one pixel below C0h stands for itself, x 63
        0xC1, 0xC8,  // a value of C0h or above needs a run, x 64
    };
    AppendRuns(encoded, 630 - 65, 0x20);
    encoded.insert(encoded.end(), {0xE0, 0x22});         // 32 pixels across the row end
    AppendRuns(encoded, FramePixels - 662 + 500, 0x00);  // past the last pixel
    PutTitle(encoded);
    machine::VirtualPc& machine = Start();
    // The memory past the shown frame must not be touched.
    frame.Pen = screen::Point{0, 480};
    screen::WriteWindow(machine, screen::LocatePen(machine, frame), 0x77);

    screen::ShowPicture(machine, frame, file, screen::TitlePicture);

    EXPECT_EQ(Pixel(machine, 0, 0), 0x10);
    EXPECT_EQ(Pixel(machine, 62, 0), 0x10);
    EXPECT_EQ(Pixel(machine, 63, 0), 0x07);
    EXPECT_EQ(Pixel(machine, 64, 0), 0xC8);
    EXPECT_EQ(Pixel(machine, 629, 0), 0x20);
    EXPECT_EQ(Pixel(machine, 630, 0), 0x22);
    EXPECT_EQ(Pixel(machine, 639, 0), 0x22);
    EXPECT_EQ(Pixel(machine, 0, 1), 0x22);
    EXPECT_EQ(Pixel(machine, 21, 1), 0x22);
    EXPECT_EQ(Pixel(machine, 22, 1), 0x00);
    EXPECT_EQ(Pixel(machine, 639, 479), 0x00);
    EXPECT_EQ(machine.video().byteAt(640 * 480), 0x77);
}

TEST_F(PictureTest, RunCountAtTheEndOfAFillTakesItsValueFromTheNextFill) {
    std::vector<std::uint8_t> encoded(data::ReadBufferSize - 1, 0x01);  // bytes 0 to 34,998
    encoded.push_back(0xC5);                                            // byte 34,999
    encoded.push_back(0x33);                                            // first of the next fill
    encoded.push_back(0x09);
    AppendRuns(encoded, FramePixels - (data::ReadBufferSize - 1) - 6, 0x00);
    PutTitle(encoded);
    machine::VirtualPc& machine = Start();

    screen::ShowPicture(machine, frame, file, screen::TitlePicture);

    const std::uint8_t* shown = machine.video().frame();
    EXPECT_EQ(shown[34998], 0x01);
    for (std::size_t i = 34999; i < 35004; ++i) {
        EXPECT_EQ(shown[i], 0x33) << i;
    }
    EXPECT_EQ(shown[35004], 0x09);
    EXPECT_EQ(shown[35005], 0x00);
}

TEST_F(PictureTest, WatermarkWritesF6hWhereTheMaskHolds1) {
    constexpr int MaskWidth = 524, MaskLines = 473;
    auto maskValue = [](int column, int line) -> std::uint8_t {
        if (column == 523) {
            return 1;  // the pad byte, which must be dropped
        }
        switch ((column / 8 + line) % 4) {
            case 0:
                return 1;
            case 1:
                return 0;
            case 2:
                return 2;
            default:
                return line == 0 ? 0 : 1;  // mask line 0 is mostly 0: the border stays
        }
    };
    std::vector<std::uint8_t> mask(MaskWidth * MaskLines);
    for (int line = 0; line < MaskLines; ++line) {
        for (int column = 0; column < MaskWidth; ++column) {
            mask[static_cast<std::size_t>(line * MaskWidth + column)] = maskValue(column, line);
        }
    }
    image.putPcx(data::WatermarkMaskOffset, EncodePcxLines(mask, MaskWidth));
    machine::VirtualPc& machine = Start();
    auto background = [](int x, int y) { return (x * 3 + y) & 0x7F; };
    FillFrame(machine, frame, background);
    frame.Pen = screen::Point{5, 7};

    screen::DrawWatermark(machine, frame, file);

    EXPECT_EQ(frame.Pen.x, 5);
    EXPECT_EQ(frame.Pen.y, 7);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool inMask = x >= 110 && x <= 632 && y >= 11 && y <= 473;
            const bool marked = inMask && maskValue(x - 110, y - 11) == 1;
            ASSERT_EQ(Pixel(machine, x, y), marked ? 0xF6 : background(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace zx::testing
