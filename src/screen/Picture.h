#pragma once

// The picture decoder: the four full-screen PCX pictures and the watermark
// mask laid over the main screen's text window.

#include <cstdint>

#include "data/ProgramFile.h"
#include "platform/Platform.h"
#include "screen/FrameBuffer.h"

namespace zx::screen {

// 1 the title, 2 the main screen, 3 and 4 the farewell pictures.
using PictureId = std::uint8_t;

inline constexpr PictureId TitlePicture = 1;
inline constexpr PictureId MainPicture = 2;
inline constexpr PictureId FirstFarewellPicture = 3;
inline constexpr PictureId SecondFarewellPicture = 4;

inline constexpr std::uint8_t WatermarkColour = 0xF6;

// Blacks out the palette, decodes the picture into the whole frame, reads its
// palette into the PaletteBuffer and, unless KeepPaletteDark is set, applies
// it. The Pen is left below the last row.
void ShowPicture(Platform& pc, FrameBuffer& frame, data::ProgramFile& file, PictureId picture);

// Writes F6h wherever the WatermarkMask holds 1, from (110, 11), mask lines
// 0 to 462; every other pixel stays. The Pen is kept.
void DrawWatermark(Platform& pc, FrameBuffer& frame, data::ProgramFile& file);

}  // namespace zx::screen
