#include "screen/PictureStream.h"

namespace zx::screen {

void StartPictureStream(Platform& pc, data::ProgramFile& file, PictureStream& stream,
                        std::uint32_t pcxOffset) {
    data::SeekDataArea(pc, file);
    data::SeekForward(pc, file, pcxOffset + data::PcxHeaderSize);
    data::FillReadBuffer(pc, file);
    stream.Consumed = 0;
}

std::uint8_t TakePictureByte(Platform& pc, data::ProgramFile& file, PictureStream& stream) {
    if (stream.Consumed >= data::ReadBufferSize) {
        data::FillReadBuffer(pc, file);
        stream.Consumed = 0;
    }
    return file.ReadBuffer[stream.Consumed++];
}

}  // namespace zx::screen
