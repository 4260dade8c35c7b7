#include "screen/Picture.h"

#include "data/DataArea.h"
#include "screen/Banks.h"
#include "screen/Palette.h"
#include "screen/PictureStream.h"
#include "screen/PixelRun.h"

namespace zx::screen {
namespace {

struct PictureRecord {
    std::uint32_t pcxOffset;
    std::uint32_t paletteOffset;
};

// A picture's palette is the last 768 bytes of its slot, after the 0Ch marker.
constexpr PictureRecord Slot(std::uint32_t offset, std::uint32_t size) {
    return {offset, offset + size - data::PcxPaletteSize};
}

// The PictureTable, by PictureId - 1.
constexpr PictureRecord PictureTable[] = {
    Slot(data::TitlePictureOffset, data::TitlePictureSize),
    Slot(data::MainPictureOffset, data::MainPictureSize),
    Slot(data::FirstFarewellOffset, data::FirstFarewellSize),
    Slot(data::SecondFarewellOffset, data::SecondFarewellSize),
};
// Each palette ends where the DataArea's next part begins.
static_assert(PictureTable[0].paletteOffset + data::PcxPaletteSize == data::MainPictureOffset &&
              PictureTable[1].paletteOffset + data::PcxPaletteSize == data::WatermarkMaskOffset &&
              PictureTable[2].paletteOffset + data::PcxPaletteSize == data::SecondFarewellOffset &&
              PictureTable[3].paletteOffset + data::PcxPaletteSize == data::ArticleBlobOffset);
constexpr std::uint8_t PictureCount = sizeof(PictureTable) / sizeof(PictureTable[0]);

constexpr std::uint16_t MaskLeft = 110;
constexpr std::uint16_t MaskTop = 11;
constexpr std::uint16_t MaskLineBytes = 524;  // 523 pixels and a pad byte
constexpr std::uint16_t MaskStopRow = 474;    // mask lines 0 to 462 are drawn

constexpr bool IsRunByte(std::uint8_t code) {
    return (code & 0xC0) == 0xC0;
}

const PictureRecord& RecordOf(PictureId picture) {
    const std::uint8_t index = (picture >= 1 && picture <= PictureCount) ? picture - 1 : 0;
    return PictureTable[index];
}

// Decodes the run-length stream into the whole frame in row order, from
// its top-left pixel; the rest of the last run is dropped.
void DecodeFrame(Platform& pc, FrameBuffer& frame, data::ProgramFile& file, PictureStream& stream) {
    PixelRun run(pc, frame, 0);
    std::uint32_t left = FrameBytes;  // pixels not yet written
    while (left > 0) {
        std::uint8_t value = TakePictureByte(pc, file, stream);
        std::uint16_t count = 1;
        if (IsRunByte(value)) {
            count = value & 0x3Fu;
            value = TakePictureByte(pc, file, stream);
        }
        if (count > left) {
            count = static_cast<std::uint16_t>(left);
        }
        run.fill(value, count);
        left -= count;
    }
}

// Where the mask values go: mask line by mask line from (110, 11), each
// line's 523 values at its pixels and its pad byte ending it. Only value 1
// writes, in the WatermarkColour; other values leave their pixel.
class MaskWriter {
  public:
    MaskWriter(Platform& pc, FrameBuffer& frame)
        : run_(pc, frame, std::uint32_t{MaskTop} * ScreenWidth + MaskLeft) {}

    // Gives `count` values of `value` to the lines; gives false once the
    // last drawn mask line is done, and the rest is dropped.
    bool put(std::uint8_t value, std::uint8_t count) {
        while (count > 0) {
            if (column_ == MaskLineBytes - 1) {  // the pad byte ends the line
                --count;
                column_ = 0;
                run_.skip(ScreenWidth - (MaskLineBytes - 1));
                if (++row_ >= MaskStopRow) {
                    return false;
                }
                continue;
            }
            const std::uint16_t room = MaskLineBytes - 1 - column_;
            const std::uint8_t part = count < room ? count : static_cast<std::uint8_t>(room);
            if (value == 1) {
                run_.fill(WatermarkColour, part);
            } else {
                run_.skip(part);
            }
            column_ += part;
            count -= part;
        }
        return true;
    }

  private:
    PixelRun run_;
    std::uint16_t row_ = MaskTop;
    std::uint16_t column_ = 0;  // 0 to MaskLineBytes - 1; the last is the pad
};

// Decodes the run-length stream and hands each run (a single value is a run
// of 1) to `writer`, which gives false once the picture needs no more.
template <typename Writer>
void DecodeRuns(Platform& pc, data::ProgramFile& file, PictureStream& stream, Writer& writer) {
    bool more = true;
    while (more) {
        const std::uint8_t code = TakePictureByte(pc, file, stream);
        if (!IsRunByte(code)) {
            more = writer.put(code, 1);
            continue;
        }
        const std::uint8_t value = TakePictureByte(pc, file, stream);
        const auto count = static_cast<std::uint8_t>(code & 0x3F);
        if (count > 0) {
            more = writer.put(value, count);
        }
    }
}

}  // namespace

void ShowPicture(Platform& pc, FrameBuffer& frame, data::ProgramFile& file, PictureId picture) {
    const PictureRecord& record = RecordOf(picture);
    BlackOutPalette(pc);

    PictureStream stream;
    StartPictureStream(pc, file, stream, record.pcxOffset);
    DecodeFrame(pc, frame, file, stream);
    frame.Pen = Point{0, ScreenHeight};

    data::SeekDataArea(pc, file);
    data::SeekForward(pc, file, record.paletteOffset);
    pc.DosRead(file.Handle, frame.PaletteBuffer, PaletteBufferSize);
    if (!frame.KeepPaletteDark) {
        ApplyPalette(pc, frame);
    }
}

void DrawWatermark(Platform& pc, FrameBuffer& frame, data::ProgramFile& file) {
    PictureStream stream;
    StartPictureStream(pc, file, stream, data::WatermarkMaskOffset);
    MaskWriter writer{pc, frame};
    DecodeRuns(pc, file, stream, writer);
}

}  // namespace zx::screen
