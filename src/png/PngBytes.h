#pragma once

// An 8-bit palette image as the bytes of a PNG file, made in memory with a
// small compressor of its own (LZ77 with deflate's fixed codes), so that a
// build without libpng and zlib (the browser's) writes the same kind of
// file as the native tools.

#include <cstdint>
#include <vector>

#include "png/IndexedImage.h"

namespace zx::png {

// The PNG file of the image with its first paletteSize palette entries,
// rows unfiltered; empty when the image is inconsistent (no pixels, a
// pixel count that is not width * height, a palette size outside 1..256).
std::vector<std::uint8_t> EncodeIndexedPng(const IndexedImage& image);

}  // namespace zx::png
