#pragma once

// Contrast of text colours as the web's accessibility guidelines measure it
// (relative luminance of sRGB), and a colour moved just far enough from its
// background to be read, with its hue and saturation kept.

#include "png/IndexedImage.h"

namespace zx::edition {

// The least contrast of body text against its background (4.5:1), and the
// higher one for those who ask their system for more (7:1).
inline constexpr double ReadableContrast = 4.5;
inline constexpr double HighContrast = 7.0;

// 0 for black to 1 for white.
double RelativeLuminance(const png::Rgb& colour);

// From 1 (the same luminance) to 21 (black and white), either way round.
double ContrastRatio(const png::Rgb& a, const png::Rgb& b);

// `colour` itself when it has `ratio` against `background`; otherwise the
// colour of the same hue and saturation whose lightness is the nearest to
// its own that has: lighter on a dark background, darker on a light one.
png::Rgb WithContrast(const png::Rgb& colour, const png::Rgb& background, double ratio);

}  // namespace zx::edition
