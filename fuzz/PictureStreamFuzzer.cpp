// The picture decoder on arbitrary bytes: the input's first byte chooses the
// picture (or the watermark mask) and how its data lies in the program file,
// the rest is the encoded pixel data, streamed through the ReadBuffer as the
// reader does. Whatever the bytes, the decoder must stay inside its buffer
// and the frame, end, leave the Pen where it promises, and keep its record
// of the window's bank true.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataArea.h"
#include "data/ProgramFile.h"
#include "machine/VirtualPc.h"
#include "screen/FrameBuffer.h"
#include "screen/Picture.h"
#include "screen/VideoMode.h"

namespace {

using namespace zx;

constexpr std::uint32_t PixelDataOf[] = {
    data::TitlePictureOffset + data::PcxHeaderSize,
    data::MainPictureOffset + data::PcxHeaderSize,
    data::FirstFarewellOffset + data::PcxHeaderSize,
    data::SecondFarewellOffset + data::PcxHeaderSize,
    data::WatermarkMaskOffset + data::PcxHeaderSize,
};

constexpr std::uint8_t TileToEnd = 0x08;     // the data repeats to the end of the file
constexpr std::uint8_t EndAfterData = 0x10;  // the file ends right after the data

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t choice = input[0];
    const std::uint8_t target =
        static_cast<std::uint8_t>((choice & 0x07) % 5);  // 0-3 pictures, 4 mask
    const std::vector<std::uint8_t> pixels(input + 1, input + size);

    const std::uint32_t start = data::DataAreaBase + PixelDataOf[target];
    std::vector<std::uint8_t> image(data::ProgramFileMinimumSize, 0);
    std::uint32_t end = start;
    if ((choice & TileToEnd) != 0 && !pixels.empty()) {
        for (std::uint32_t at = start; at < image.size(); ++at) {
            image[at] = pixels[(at - start) % pixels.size()];
        }
        end = static_cast<std::uint32_t>(image.size());
    } else {
        for (std::size_t i = 0; i < pixels.size() && start + i < image.size(); ++i) {
            image[start + i] = pixels[i];
        }
        end =
            static_cast<std::uint32_t>(std::min<std::size_t>(start + pixels.size(), image.size()));
    }
    if ((choice & EndAfterData) != 0) {
        image.resize(end);
    }
    fuzz::WriteWholeFile(fuzz::ScratchDirectory() / data::ProgramFileName, image);

    machine::VirtualPc pc(machine::VirtualPcOptions{.directory = fuzz::ScratchDirectory()});
    screen::FrameBuffer frame;
    auto file = std::make_unique<data::ProgramFile>();
    const DosResult opened = pc.DosOpen(data::ProgramFileName, 0);
    Require(!opened.carry);
    file->Handle = opened.ax;
    screen::QueryModeInfo(pc, frame);
    screen::EnterGraphicsMode(pc, frame);

    if (target < 4) {
        screen::ShowPicture(pc, frame, *file, static_cast<screen::PictureId>(target + 1));
        Require(frame.Pen.x == 0 && frame.Pen.y == screen::ScreenHeight);
    } else {
        frame.Pen = screen::Point{321, 77};
        screen::DrawWatermark(pc, frame, *file);
        Require(frame.Pen.x == 321 && frame.Pen.y == 77);
    }
    Require(pc.video().windowPosition() == frame.CurrentBank * frame.WindowFactor);
    // Nothing lands in the video memory past the frame, rows 480 to 511.
    for (std::uint32_t at = 640 * 480; at < 5 * 65536; ++at) {
        Require(pc.video().byteAt(at) == 0);
    }
    return 0;
}
