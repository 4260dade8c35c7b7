#pragma once

// The icon as SVG: a square of a palette picture drawn pixel for pixel, one
// <rect> per run of same-coloured pixels in a row, with crisp edges, so that
// it scales to any size as sharp as the picture's pixels.

#include <filesystem>
#include <string>

#include "png/IndexedImage.h"

namespace zx::icon {

// The SIDE x SIDE square at (x, y) of `picture`, which must lie inside it,
// as an SVG document whose viewBox is the square's pixels.
std::string SvgOfSquare(const png::IndexedImage& picture, int x, int y, int side);

// Writes SvgOfSquare to `file`. False, with `error` set, when it cannot.
bool WriteSvgIcon(const std::filesystem::path& file, const png::IndexedImage& picture, int x, int y,
                  int side, std::string& error);

}  // namespace zx::icon
