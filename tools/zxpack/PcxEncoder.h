#pragma once

// PCX files of exactly a given size: version 5, run-length encoded, 8 bits
// per pixel, one plane, a 128-byte header, the pixel data, the marker 0Ch and
// the 768-byte palette.
//
// Runs never cross a scan line, so standard tools read the files. The
// smallest encoding writes each maximal run of n equal pixels as runs of at
// most 63 (ceil(n/63) * 2 bytes), except that a single pixel below C0h is
// one literal byte. Where that leaves room in the slot, the encoding grows by
// valid encodings only: literals become runs of one and runs are split, from
// the end of the picture back, so nothing but real pixels is ever written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DataAreaFormat.h"
#include "png/IndexedImage.h"

namespace zx::pack {

inline constexpr std::uint32_t PcxHeaderBytes = data::PcxHeaderSize;
inline constexpr std::uint32_t PcxPaletteBlockBytes = data::PcxPaletteSize + 1;  // 0Ch first
inline constexpr std::uint8_t PcxPaletteMarker = 0x0C;

// The shape of the pixel data: `bytesPerLine` bytes a scan line (the image
// width, or one more for a pad byte).
struct PcxShape {
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
};

// The smallest size of the encoded pixel data of `lines` (bytesPerLine bytes
// each, height lines).
std::uint64_t MinimalPcxDataSize(const std::vector<std::uint8_t>& lines, const PcxShape& shape);

// Encodes `lines` into exactly `dataSize` bytes of pixel data. With
// `runCountAt`, the byte at that index is made the count byte of a run, so its
// value byte is the next one. Returns false with `error` set if it can't.
bool EncodePcxData(const std::vector<std::uint8_t>& lines, const PcxShape& shape,
                   std::uint32_t dataSize, std::optional<std::uint32_t> runCountAt,
                   std::vector<std::uint8_t>& out, std::string& error);

// The 128-byte header.
std::vector<std::uint8_t> PcxHeader(const PcxShape& shape);

// Why the 128 bytes at `header` are not a header PcxHeader writes for
// `shape`, in what a reader of the file looks at; nothing when they are.
std::optional<std::string> PcxHeaderMismatch(const std::uint8_t* header, const PcxShape& shape);

// A whole PCX file of exactly `fileSize` bytes. `lines` is bytesPerLine wide.
bool EncodePcxFile(const std::vector<std::uint8_t>& lines, const PcxShape& shape,
                   const png::Palette& palette, std::uint32_t fileSize,
                   std::optional<std::uint32_t> runCountAt, std::vector<std::uint8_t>& out,
                   std::string& error);

// Decodes exactly `size` bytes of pixel data into lines. Fails, saying why, if
// the data ends early, goes on after the last line, or a run crosses a line.
bool DecodePcxData(const std::uint8_t* data, std::size_t size, const PcxShape& shape,
                   std::vector<std::uint8_t>& lines, std::string& error);

// True if the byte at `index` of the pixel data is the count byte of a run.
bool IsRunCountByte(const std::uint8_t* data, std::size_t size, std::size_t index);

}  // namespace zx::pack
