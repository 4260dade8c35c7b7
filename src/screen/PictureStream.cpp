#include "screen/PictureStream.h"

namespace zx::screen {
namespace {

// The bytes a fill delivered; a failed read delivered none. A count larger
// than the buffer is never believed.
std::uint16_t DeliveredBytes(const DosResult& read) {
    if (read.carry) {
        return 0;
    }
    return read.ax < data::ReadBufferSize ? read.ax : data::ReadBufferSize;
}

}  // namespace

void StartPictureStream(Platform& pc, data::ProgramFile& file, PictureStream& stream,
                        std::uint32_t pcxOffset) {
    data::SeekDataArea(pc, file);
    data::SeekForward(pc, file, pcxOffset + data::PcxHeaderSize);
    const DosResult read = data::FillReadBuffer(pc, file);
    stream.Consumed = 0;
    stream.Filled = DeliveredBytes(read);
    stream.Exhausted = stream.Filled == 0;
}

std::uint8_t TakePictureByteAfterFill(Platform& pc, data::ProgramFile& file,
                                      PictureStream& stream) {
    if (stream.Exhausted) {
        return 0x00;
    }
    const DosResult read = data::FillReadBuffer(pc, file);
    stream.Consumed = 0;
    stream.Filled = DeliveredBytes(read);
    if (stream.Filled == 0) {
        stream.Exhausted = true;
        return 0x00;
    }
    return file.ReadBuffer[stream.Consumed++];
}

}  // namespace zx::screen
