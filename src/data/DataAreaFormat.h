#pragma once

// What every issue file's DataArea shares, whatever the issue: the size of
// the buffer it is read through and the frame of each picture in it. The
// issue's own offsets and sizes are in DataAreaLayout.h.

#include <cstdint>

namespace zx::data {

inline constexpr std::uint16_t ReadBufferSize = 35000;

// A PCX file: 128-byte header, pixel data, marker 0Ch, 768-byte palette.
inline constexpr std::uint32_t PcxHeaderSize = 128;
inline constexpr std::uint32_t PcxPaletteSize = 768;

}  // namespace zx::data
