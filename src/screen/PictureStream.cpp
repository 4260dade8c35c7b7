#include "screen/PictureStream.h"

namespace zx::screen {

void StartPictureStream(Platform& pc, data::ProgramFile& file, PictureStream& stream,
                        std::uint32_t pcxOffset) {
    data::SeekDataArea(pc, file);
    data::SeekForward(pc, file, pcxOffset + data::PcxHeaderSize);
    data::FillReadBuffer(pc, file);
    stream.Consumed = 0;
    stream.Exhausted = false;
}

std::uint8_t TakePictureByte(Platform& pc, data::ProgramFile& file, PictureStream& stream) {
    if (stream.Exhausted) {
        return 0x00;
    }
    if (stream.Consumed >= data::ReadBufferSize) {
        const DosResult read = data::FillReadBuffer(pc, file);
        stream.Consumed = 0;
        if (read.carry || read.ax == 0) {
            stream.Exhausted = true;
            return 0x00;
        }
    }
    return file.ReadBuffer[stream.Consumed++];
}

}  // namespace zx::screen
