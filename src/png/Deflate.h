#pragma once

// A zlib stream (RFC 1950) of deflate data (RFC 1951): repeats found
// through a hash of three bytes in a 32 KB window, written with the fixed
// Huffman codes in one block. Enough for pictures, whose rows repeat.

#include <cstdint>
#include <span>
#include <vector>

namespace zx::png {

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data);

}  // namespace zx::png
