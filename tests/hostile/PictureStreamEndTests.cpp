// The picture decoder at the end of the program file: a picture whose data
// runs out (the file ends, or a read fails) must still end, with the frame
// finished and the Pen where the decoder promises, whatever the buffer held.

#include <gtest/gtest.h>

#include <memory>

#include "TempDirectory.h"
#include "data/DataArea.h"
#include "data/ProgramFile.h"
#include "machine/VirtualPc.h"
#include "screen/FrameBuffer.h"
#include "screen/Picture.h"
#include "screen/VideoMode.h"
#include "support/ProgramFileImage.h"

namespace zx::testing {
namespace {

class PictureAtTheEndOfTheFile : public ::testing::Test {
  protected:
    // Every byte from `dataAreaOffset` to the end of the file is C0h: a run
    // of no pixels, so the decoder reads to the end without finishing.
    void WriteEmptyRunsFrom(std::uint32_t dataAreaOffset) {
        auto& bytes = image.bytes();
        std::fill(bytes.begin() + data::DataAreaBase + dataAreaOffset, bytes.end(), 0xC0);
        image.write(directory.path());
    }

    void Open() {
        const DosResult opened = pc.DosOpen(data::ProgramFileName, 0);
        ASSERT_FALSE(opened.carry);
        file->Handle = opened.ax;
        screen::QueryModeInfo(pc, frame);
        screen::EnterGraphicsMode(pc, frame);
    }

    TempDirectory directory;
    ProgramFileImage image;
    machine::VirtualPc pc{machine::VirtualPcOptions{.directory = directory.path()}};
    screen::FrameBuffer frame;
    std::unique_ptr<data::ProgramFile> file = std::make_unique<data::ProgramFile>();
};

TEST_F(PictureAtTheEndOfTheFile, AFullScreenPictureOfEmptyRunsEnds) {
    WriteEmptyRunsFrom(data::TitlePictureOffset);
    Open();
    screen::ShowPicture(pc, frame, *file, screen::TitlePicture);
    EXPECT_EQ(frame.Pen.x, 0);
    EXPECT_EQ(frame.Pen.y, screen::ScreenHeight);
    // Nothing came from the file, so the frame is the black of the data's end.
    for (std::uint32_t at = 0; at < 640u * 480u; at += 997) {
        ASSERT_EQ(pc.video().frame()[at], 0x00) << at;
    }
}

TEST_F(PictureAtTheEndOfTheFile, TheWatermarkOfEmptyRunsEndsAndKeepsThePen) {
    WriteEmptyRunsFrom(data::WatermarkMaskOffset);
    Open();
    frame.Pen = screen::Point{5, 6};
    screen::DrawWatermark(pc, frame, *file);
    EXPECT_EQ(frame.Pen.x, 5);
    EXPECT_EQ(frame.Pen.y, 6);
}

TEST_F(PictureAtTheEndOfTheFile, AShortLastFillIsStillDecodedAsItStands) {
    // The last picture's data, cut 100 bytes into its second fill: those
    // 100 bytes are literal pixels of 07h and are drawn; then the data ends.
    image.bytes().resize(data::DataAreaBase + data::SecondFarewellOffset + data::PcxHeaderSize +
                         data::ReadBufferSize + 100);
    auto& bytes = image.bytes();
    const std::size_t data = data::DataAreaBase + data::SecondFarewellOffset + data::PcxHeaderSize;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(data), bytes.end(), 0xC0);
    std::fill(bytes.end() - 100, bytes.end(), 0x07);
    image.write(directory.path());
    Open();
    screen::ShowPicture(pc, frame, *file, screen::SecondFarewellPicture);
    EXPECT_EQ(frame.Pen.y, screen::ScreenHeight);
    EXPECT_EQ(pc.video().frame()[0], 0x07);
    EXPECT_EQ(pc.video().frame()[99], 0x07);
}

// The last picture's data cut short, with the buffer holding stale bytes of
// 05h from an earlier fill (or, after a refill, the first fill's 03h): only
// the delivered bytes may reach the screen.
struct ShortFillCase {
    const char* name;
    std::size_t kept;             // bytes of the picture's data left in the file
    std::uint32_t lastDelivered;  // the frame offset just past the last delivered pixel
};

class PictureCutShort : public PictureAtTheEndOfTheFile,
                        public ::testing::WithParamInterface<ShortFillCase> {};

TEST_P(PictureCutShort, DecodesOnlyTheDeliveredBytes) {
    const ShortFillCase& cut = GetParam();
    const std::size_t data = data::DataAreaBase + data::SecondFarewellOffset + data::PcxHeaderSize;
    auto& bytes = image.bytes();
    bytes.resize(data + cut.kept);
    // Every delivered byte is a literal pixel of 03h.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(data), bytes.end(), 0x03);
    image.write(directory.path());
    Open();
    std::fill(std::begin(file->ReadBuffer), std::end(file->ReadBuffer), 0x05);
    screen::ShowPicture(pc, frame, *file, screen::SecondFarewellPicture);
    EXPECT_EQ(frame.Pen.y, screen::ScreenHeight);
    const std::uint8_t* pixels = pc.video().frame();
    if (cut.lastDelivered > 0) {
        EXPECT_EQ(pixels[cut.lastDelivered - 1], 0x03);
    }
    // Past the delivered bytes the data has ended: black, never a stale 05h.
    for (std::uint32_t at = cut.lastDelivered; at < 640u * 480u; ++at) {
        ASSERT_EQ(pixels[at], 0x00) << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShortReads, PictureCutShort,
    ::testing::Values(ShortFillCase{"NothingInTheFirstFill", 0, 0},
                      ShortFillCase{"ShortFirstFill", 1000, 1000},
                      ShortFillCase{"ShortRefill", data::ReadBufferSize + 100,
                                    data::ReadBufferSize + 100},
                      ShortFillCase{"ZeroByteRefill", data::ReadBufferSize, data::ReadBufferSize}),
    [](const ::testing::TestParamInfo<ShortFillCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace zx::testing
