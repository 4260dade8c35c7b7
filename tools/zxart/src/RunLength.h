#pragma once

// The smallest PCX run-length encoding of a picture's pixel data: runs never
// cross a line; a run of n equal pixels costs ceil(n / 63) * 2 bytes, except a
// single pixel below C0h, which is stored as itself in one byte.

#include <cstddef>

#include "Canvas.h"

namespace zxart {

// padBytes: zero bytes the packer adds at the end of every line.
std::size_t MinimalRunLengthSize(const Canvas& canvas, int padBytes = 0);

}  // namespace zxart
