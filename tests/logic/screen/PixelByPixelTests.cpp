// The glyphs, the pictures and the watermark are drawn a row or a run at a
// time. Here each is held against drawing pixel by pixel, a LocatePen before
// every write, on the same machine: every byte written, the bank the window
// showed when it was written, and every service call in between must come
// in the same order, for arbitrary pens, colours, granularities, pictures
// and damaged streams.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "data/DataArea.h"
#include "data/ProgramFile.h"
#include "machine/VirtualPc.h"
#include "screen/Banks.h"
#include "screen/Palette.h"
#include "screen/Picture.h"
#include "screen/PictureStream.h"
#include "support/Graphics.h"
#include "support/ObservedPlatform.h"
#include "support/ProgramFileImage.h"
#include "text/Glyph.h"
#include "text/ScreenFont.h"

namespace zx::testing {
namespace {

constexpr std::uint32_t TitlePaletteOffset = 0x2CB66;
constexpr std::uint32_t SecondFarewellPaletteOffset = 0x53801;
constexpr std::uint32_t TitleSlotBytes = TitlePaletteOffset - 1 - data::TitlePictureOffset - 128;

// Pixel-by-pixel drawing, a LocatePen before each write.
namespace pixel_by_pixel {

void DrawGlyph(Platform& pc, screen::FrameBuffer& frame, const text::TextState& text,
               std::uint8_t code) {
    if (code <= text::FirstGlyphCode || code > text::LastGlyphCode) {
        return;
    }
    const std::uint8_t* glyph =
        &text::ScreenFont[(code - text::FirstGlyphCode) * text::GlyphHeight];
    const screen::Point origin = frame.Pen;
    for (std::uint8_t r = 0; r < text::GlyphHeight; ++r) {
        const std::uint32_t y = std::uint32_t{origin.y} + r;
        if (y >= screen::ScreenHeight) {
            break;
        }
        for (std::uint8_t j = 0; j < 8; ++j) {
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

// Hands each decoded value to `put` until it gives false.
template <typename Put>
void DecodeRuns(Platform& pc, data::ProgramFile& file, screen::PictureStream& stream, Put put) {
    bool more = true;
    while (more) {
        const std::uint8_t code = screen::TakePictureByte(pc, file, stream);
        if ((code & 0xC0) != 0xC0) {
            more = put(code);
            continue;
        }
        const std::uint8_t value = screen::TakePictureByte(pc, file, stream);
        for (std::uint8_t n = code & 0x3F; n > 0 && more; --n) {
            more = put(value);
        }
    }
}

void ShowPicture(Platform& pc, screen::FrameBuffer& frame, data::ProgramFile& file,
                 std::uint32_t pcxOffset, std::uint32_t paletteOffset) {
    screen::BlackOutPalette(pc);
    frame.Pen = screen::Point{0, 0};
    screen::PictureStream stream;
    screen::StartPictureStream(pc, file, stream, pcxOffset);
    DecodeRuns(pc, file, stream, [&](std::uint8_t value) {
        screen::WriteWindow(pc, screen::LocatePen(pc, frame), value);
        if (++frame.Pen.x == screen::ScreenWidth) {
            frame.Pen.x = 0;
            ++frame.Pen.y;
        }
        return frame.Pen.y < screen::ScreenHeight;
    });
    data::SeekDataArea(pc, file);
    data::SeekForward(pc, file, paletteOffset);
    pc.DosRead(file.Handle, frame.PaletteBuffer, screen::PaletteBufferSize);
    if (!frame.KeepPaletteDark) {
        screen::ApplyPalette(pc, frame);
    }
}

void DrawWatermark(Platform& pc, screen::FrameBuffer& frame, data::ProgramFile& file) {
    const screen::Point saved = frame.Pen;
    screen::PictureStream stream;
    screen::StartPictureStream(pc, file, stream, data::WatermarkMaskOffset);
    frame.Pen = screen::Point{110, 11};
    DecodeRuns(pc, file, stream, [&](std::uint8_t value) {
        if (frame.Pen.x - 110 < 523) {
            if (value == 1) {
                screen::WriteWindow(pc, screen::LocatePen(pc, frame), screen::WatermarkColour);
            }
            ++frame.Pen.x;
            return true;
        }
        frame.Pen.x = 110;
        ++frame.Pen.y;
        return frame.Pen.y < 474;
    });
    frame.Pen = saved;
}

}  // namespace pixel_by_pixel

// One machine with the issue file, its drawing state, and the log of what
// the drawing did: each byte written with the window's position at the
// time, and each other service by name.
struct LoggedMachine {
    LoggedMachine(const std::filesystem::path& directory, std::uint16_t granularityKb) {
        machine::VirtualPcOptions options;
        options.directory = directory;
        options.granularityKb = granularityKb;
        pc.emplace(options);
        EnterGraphics(*pc, frame);
        EXPECT_TRUE(data::OpenProgramFile(*pc, file));
        observed.emplace(*pc, [this](std::string_view service, machine::VirtualPc& at) {
            if (service != "WriteMemory" && service != "WriteMemoryBits" &&
                service != "FillMemory") {
                log.push_back(std::string(service) + " @" +
                              std::to_string(at.video().windowPosition()));
            }
        });
        observed->onWrite = [this](FarAddress address, std::uint8_t value) {
            log.push_back(std::to_string(pc->video().windowPosition()) + ":" +
                          std::to_string(address.offset) + "=" + std::to_string(value));
        };
    }

    std::optional<machine::VirtualPc> pc;
    std::optional<ObservedPlatform> observed;
    screen::FrameBuffer frame;
    data::ProgramFile file;
    text::TextState text;
    std::vector<std::string> log;
};

// The machines' logs as they differ first, for a readable failure.
void ExpectSameLog(const LoggedMachine& rows, const LoggedMachine& pixels,
                   const std::string& what) {
    const std::size_t common = std::min(rows.log.size(), pixels.log.size());
    for (std::size_t i = 0; i < common; ++i) {
        ASSERT_EQ(rows.log[i], pixels.log[i]) << what << ", entry " << i;
    }
    ASSERT_EQ(rows.log.size(), pixels.log.size()) << what;
    EXPECT_TRUE(std::equal(rows.pc->video().frame(), rows.pc->video().frame() + screen::FrameBytes,
                           pixels.pc->video().frame()))
        << what;
    EXPECT_EQ(rows.frame.CurrentBank, pixels.frame.CurrentBank) << what;
    EXPECT_EQ(rows.frame.Pen.x, pixels.frame.Pen.x) << what;
    EXPECT_EQ(rows.frame.Pen.y, pixels.frame.Pen.y) << what;
}

constexpr std::uint16_t Granularities[] = {64, 16, 4, 32};

TEST(PixelByPixelTest, GlyphsAtAnyPenInAnyColourWriteAsPixelByPixel) {
    TempDirectory directory;
    ProgramFileImage().write(directory.path());
    std::minstd_rand random(21);
    for (const std::uint16_t granularity : Granularities) {
        LoggedMachine rows(directory.path(), granularity);
        LoggedMachine pixels(directory.path(), granularity);
        for (int i = 0; i < 3000; ++i) {
            // Pens everywhere, past the edges, and close to the bank ends
            // (row 102 holds the first, at x 256).
            screen::Point pen{static_cast<std::uint16_t>(random() % 660),
                              static_cast<std::uint16_t>(random() % 500)};
            if (i % 3 == 0) {
                const auto end = static_cast<std::uint32_t>(1 + random() % 4) * screen::BankSize;
                const auto near =
                    static_cast<std::uint32_t>(end - 640 * (random() % 18) - random() % 12);
                pen = screen::Point{static_cast<std::uint16_t>(near % 640),
                                    static_cast<std::uint16_t>(near / 640)};
            }
            const auto code = static_cast<std::uint8_t>(random());
            const auto colour = static_cast<std::uint8_t>(random());
            for (LoggedMachine* m : {&rows, &pixels}) {
                m->frame.Pen = pen;
                m->text.CurrentColour = colour;
                if (i % 7 == 0) {  // the window left on some other bank
                    screen::SetBank(*m->observed, m->frame, static_cast<std::uint8_t>(i % 5));
                }
            }
            text::DrawGlyph(*rows.observed, rows.frame, rows.text, code);
            pixel_by_pixel::DrawGlyph(*pixels.observed, pixels.frame, pixels.text, code);
        }
        ExpectSameLog(rows, pixels, "granularity " + std::to_string(granularity));
    }
}

// Title slots: a picture of runs, noise, runs that cross the banks and the
// frame's end; and the last picture of the file made of empty runs, so that
// its stream runs out before the frame is full.
TEST(PixelByPixelTest, PicturesAndTheWatermarkOfAnyStreamDecodeAsPixelByPixel) {
    std::minstd_rand random(3);
    for (int picture = 0; picture < 12; ++picture) {
        ProgramFileImage image;
        std::vector<std::uint8_t> slot(TitleSlotBytes);
        for (std::size_t i = 0; i < slot.size(); ++i) {
            const auto r = static_cast<std::uint32_t>(random());
            switch (picture % 4) {
                case 0:  // noise
                    slot[i] = static_cast<std::uint8_t>(r);
                    break;
                case 1:  // mostly long runs
                    slot[i] = i % 2 == 0 ? static_cast<std::uint8_t>(0xC0 | (r % 64))
                                         : static_cast<std::uint8_t>(r >> 8);
                    break;
                case 2:  // single pixels and short runs
                    slot[i] = static_cast<std::uint8_t>(r % 5 == 0 ? 0xC0 | (r % 4) : r % 0xC0);
                    break;
                default:  // runs of 0 and 1 values, as a mask holds
                    slot[i] = static_cast<std::uint8_t>(r % 3 == 0 ? 0xC0 | (r % 64) : r % 2);
                    break;
            }
        }
        image.putPcx(data::TitlePictureOffset, slot);
        image.put(data::WatermarkMaskOffset,
                  std::vector<std::uint8_t>(slot.begin(), slot.begin() + data::WatermarkMaskSize));
        const bool runsOut = picture % 3 == 2;
        if (runsOut) {
            std::vector<std::uint8_t> empty(data::SecondFarewellSize - 128, 0xC0);
            std::copy_n(slot.begin(), random() % 18000, empty.begin());
            image.putPcx(data::SecondFarewellOffset, empty);
        }
        TempDirectory directory;
        image.write(directory.path());
        const std::uint16_t granularity = Granularities[picture % 4];
        LoggedMachine rows(directory.path(), granularity);
        LoggedMachine pixels(directory.path(), granularity);
        if (runsOut) {
            screen::ShowPicture(*rows.observed, rows.frame, rows.file,
                                screen::SecondFarewellPicture);
            pixel_by_pixel::ShowPicture(*pixels.observed, pixels.frame, pixels.file,
                                        data::SecondFarewellOffset, SecondFarewellPaletteOffset);
        } else {
            screen::ShowPicture(*rows.observed, rows.frame, rows.file, screen::TitlePicture);
            pixel_by_pixel::ShowPicture(*pixels.observed, pixels.frame, pixels.file,
                                        data::TitlePictureOffset, TitlePaletteOffset);
        }
        ExpectSameLog(rows, pixels, "title " + std::to_string(picture));
        screen::DrawWatermark(*rows.observed, rows.frame, rows.file);
        pixel_by_pixel::DrawWatermark(*pixels.observed, pixels.frame, pixels.file);
        ExpectSameLog(rows, pixels, "watermark " + std::to_string(picture));
    }
}

}  // namespace
}  // namespace zx::testing
