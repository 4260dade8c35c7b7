#pragma once

// The HighlightBand: 519x13 pixels behind a contents entry, recoloured in
// place. The main palette's twin entries (F1h to F3h) show the same colours
// as the band's, so a marked band still tells what lay there before.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/FrameBuffer.h"

namespace zx::browse {

inline constexpr std::uint16_t BandLeft = 110;
inline constexpr std::uint16_t BandWidth = 519;
inline constexpr std::uint16_t BandHeight = 13;

// Top pixel row of the band of the line with index `line` on its page.
inline constexpr std::uint16_t BandTop(std::uint8_t line) {
    return static_cast<std::uint16_t>(13 * line + 27);
}

// Un-marks the band of `previousEntry`, then marks the band of
// `selectedEntry`, both on `contentsPage`. The Pen is left moved.
void MoveHighlight(Platform& pc, screen::FrameBuffer& frame, std::uint8_t contentsPage,
                   std::uint8_t previousEntry, std::uint8_t selectedEntry);

// The two recolourings, pixel value to pixel value.
std::uint8_t UnmarkedColour(std::uint8_t pixel);
std::uint8_t MarkedColour(std::uint8_t pixel);

}  // namespace zx::browse
