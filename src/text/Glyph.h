#pragma once

// Drawing one 8x16 glyph of the ScreenFont at the Pen: set bits only, in the
// CurrentColour.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/FrameBuffer.h"
#include "text/TextState.h"

namespace zx::text {

inline constexpr std::uint8_t GlyphWidth = 8;

// Draws the glyph of `code` (21h to DFh) with its top-left pixel at the Pen;
// the Pen does not move. Codes without a glyph draw nothing, and pixels that
// would fall outside the 640x480 frame are not written.
void DrawGlyph(Platform& pc, screen::FrameBuffer& frame, const TextState& text, std::uint8_t code);

}  // namespace zx::text
