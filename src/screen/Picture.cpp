#include "screen/Picture.h"

#include "data/DataArea.h"
#include "screen/Banks.h"
#include "screen/Palette.h"
#include "screen/PictureStream.h"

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
static_assert(PictureTable[0].paletteOffset == 0x2CB66 &&
              PictureTable[1].paletteOffset == 0x372D8 &&
              PictureTable[2].paletteOffset == 0x4EF18 && PictureTable[3].paletteOffset == 0x53801);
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

// Writes one decoded pixel at the Pen and steps the Pen in row order; gives
// false once the last pixel of the frame has been written.
bool PutPixel(Platform& pc, FrameBuffer& frame, std::uint8_t value) {
    WriteWindow(pc, LocatePen(pc, frame), value);
    if (++frame.Pen.x == ScreenWidth) {
        frame.Pen.x = 0;
        ++frame.Pen.y;
    }
    return frame.Pen.y < ScreenHeight;
}

// Gives one mask value to the next column of the current mask line; gives
// false once the last drawn mask line is done.
bool PutMaskValue(Platform& pc, FrameBuffer& frame, std::uint8_t value) {
    if (frame.Pen.x - MaskLeft < MaskLineBytes - 1) {
        if (value == 1) {
            WriteWindow(pc, LocatePen(pc, frame), WatermarkColour);
        }
        ++frame.Pen.x;
        return true;
    }
    frame.Pen.x = MaskLeft;  // the pad byte ends the line
    ++frame.Pen.y;
    return frame.Pen.y < MaskStopRow;
}

// Decodes the run-length stream and hands each emitted value to `put`, which
// gives false once the picture needs no more; the rest of a run is dropped.
template <typename Put>
void DecodeRuns(Platform& pc, data::ProgramFile& file, PictureStream& stream, Put put) {
    bool more = true;
    while (more) {
        const std::uint8_t code = TakePictureByte(pc, file, stream);
        if (!IsRunByte(code)) {
            more = put(code);
            continue;
        }
        const std::uint8_t value = TakePictureByte(pc, file, stream);
        for (std::uint8_t n = code & 0x3F; n > 0 && more; --n) {
            more = put(value);
        }
    }
}

}  // namespace

void ShowPicture(Platform& pc, FrameBuffer& frame, data::ProgramFile& file, PictureId picture) {
    const PictureRecord& record = RecordOf(picture);
    BlackOutPalette(pc);
    frame.Pen = Point{0, 0};

    PictureStream stream;
    StartPictureStream(pc, file, stream, record.pcxOffset);
    DecodeRuns(pc, file, stream, [&](std::uint8_t value) { return PutPixel(pc, frame, value); });

    data::SeekDataArea(pc, file);
    data::SeekForward(pc, file, record.paletteOffset);
    pc.DosRead(file.Handle, frame.PaletteBuffer, PaletteBufferSize);
    if (!frame.KeepPaletteDark) {
        ApplyPalette(pc, frame);
    }
}

void DrawWatermark(Platform& pc, FrameBuffer& frame, data::ProgramFile& file) {
    const Point saved = frame.Pen;
    PictureStream stream;
    StartPictureStream(pc, file, stream, data::WatermarkMaskOffset);
    frame.Pen = Point{MaskLeft, MaskTop};
    DecodeRuns(pc, file, stream,
               [&](std::uint8_t value) { return PutMaskValue(pc, frame, value); });
    frame.Pen = saved;
}

}  // namespace zx::screen
