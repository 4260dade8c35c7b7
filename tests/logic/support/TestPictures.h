#pragma once

// The pictures of the test ZANDREX.EXE: four full-screen pictures that tell
// each other apart, each with its own palette, and a watermark mask.

#include <cstdint>
#include <vector>

#include "support/ProgramFileImage.h"

namespace zx::testing {

// The pixels of PictureId 1 to 4, row-major 640x480.
std::vector<std::uint8_t> TestPicture(int pictureId);

// The 768-byte palette of PictureId 1 to 4.
std::vector<std::uint8_t> TestPalette(int pictureId);

// The mask value at (column, line) of the 524x473 WatermarkMask.
std::uint8_t TestMaskValue(int column, int line);

// The main screen as the reader composes it: picture 2 with the watermark
// and the caption.
std::vector<std::uint8_t> ComposedMainScreen();

// Puts the four pictures, their palettes and the mask into their slots.
void PutTestPictures(ProgramFileImage& image);

}  // namespace zx::testing
