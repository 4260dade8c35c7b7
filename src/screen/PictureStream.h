#pragma once

// The run-length-encoded pixel data of a picture, streamed from the program
// file through the ReadBuffer in 35,000-byte fills.

#include <cstdint>

#include "data/ProgramFile.h"
#include "platform/Platform.h"

namespace zx::screen {

struct PictureStream {
    std::uint16_t Consumed = 0;  // bytes taken since the last fill, 0 to 35,000
};

// Positions the file at the pixel data of the PCX file at `pcxOffset` in the
// DataArea (the 128-byte header is skipped unread) and makes the first fill.
void StartPictureStream(Platform& pc, data::ProgramFile& file, PictureStream& stream,
                        std::uint32_t pcxOffset);

// The next byte. A used-up buffer is filled again first, from where the last
// read left the file, so a run's value byte may come from the next fill.
std::uint8_t TakePictureByte(Platform& pc, data::ProgramFile& file, PictureStream& stream);

}  // namespace zx::screen
