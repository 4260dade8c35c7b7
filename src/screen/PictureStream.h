#pragma once

// The run-length-encoded pixel data of a picture, streamed from the program
// file through the ReadBuffer in 35,000-byte fills.

#include <cstdint>

#include "data/ProgramFile.h"
#include "platform/Platform.h"

namespace zx::screen {

struct PictureStream {
    std::uint16_t Consumed = 0;  // bytes taken since the last fill, 0 to Filled
    std::uint16_t Filled = 0;    // bytes the last fill delivered, 0 to 35,000
    bool Exhausted = false;      // a fill brought no byte: the file has no more
};

// Positions the file at the pixel data of the PCX file at `pcxOffset` in the
// DataArea (the 128-byte header is skipped unread) and makes the first fill.
// A first fill that fails or brings no byte leaves the stream exhausted.
void StartPictureStream(Platform& pc, data::ProgramFile& file, PictureStream& stream,
                        std::uint32_t pcxOffset);

// The next byte when the last fill is used up: the next fill's first, or
// 00h once the stream is exhausted.
std::uint8_t TakePictureByteAfterFill(Platform& pc, data::ProgramFile& file, PictureStream& stream);

// The next byte. Only the bytes the last fill delivered are taken: after a
// short read the rest of the buffer is the previous fill's and is never
// decoded. A used-up fill is followed by the next, from where the last read
// left the file, so a run's value byte may come from the next fill.
// Once a fill brings no byte (the end of the file, or a failed read) the
// stream gives 00h: a buffer decoded again and again could hold nothing but
// empty runs (C0h) and never finish a picture.
inline std::uint8_t TakePictureByte(Platform& pc, data::ProgramFile& file, PictureStream& stream) {
    // An exhausted stream has Filled 0, so a byte left in the fill is the
    // whole test on the common path.
    if (stream.Consumed < stream.Filled) {
        return file.ReadBuffer[stream.Consumed++];
    }
    return TakePictureByteAfterFill(pc, file, stream);
}

}  // namespace zx::screen
