#pragma once

// The DataArea's layout: its size and the offsets of its parts, the same
// whatever the length of the executable part before it. The packer builds
// the DataArea from these before the program that reads it is compiled.

#include <cstdint>

namespace zx::data {

inline constexpr const char ProgramFileName[] = "ZANDREX.EXE";

inline constexpr std::uint32_t DataAreaSize = 481410;

inline constexpr std::uint16_t ReadBufferSize = 35000;

// Offsets within the DataArea.
inline constexpr std::uint32_t TitlePictureOffset = 0x00000;
inline constexpr std::uint32_t TitlePictureSize = 183910;
inline constexpr std::uint32_t MainPictureOffset = 0x2CE66;
inline constexpr std::uint32_t MainPictureSize = 42866;
inline constexpr std::uint32_t WatermarkMaskOffset = 0x375D8;
inline constexpr std::uint32_t WatermarkMaskSize = 73955;
inline constexpr std::uint32_t FirstFarewellOffset = 0x496BB;
inline constexpr std::uint32_t FirstFarewellSize = 23389;
inline constexpr std::uint32_t SecondFarewellOffset = 0x4F218;
inline constexpr std::uint32_t SecondFarewellSize = 18665;
inline constexpr std::uint32_t ArticleBlobOffset = 0x53B01;
inline constexpr std::uint32_t ArticleBlobSize = 138625;

// A PCX file: 128-byte header, pixel data, marker 0Ch, 768-byte palette.
inline constexpr std::uint32_t PcxHeaderSize = 128;
inline constexpr std::uint32_t PcxPaletteSize = 768;

}  // namespace zx::data
