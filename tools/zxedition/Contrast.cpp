/*
 * Measures the contrast between two colours and shifts a colour's lightness until it stands out
 * enough from a background. WithContrast returns a colour that already meets the ratio untouched;
 * otherwise it converts it to HSL, moves the lightness step by step and converts each candidate
 * back to bytes for measuring. Hue and saturation stay fixed meanwhile, apart from byte rounding.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace zx::edition {
namespace {

// Undoes the sRGB transfer curve, since luminance must be summed from linear light: 0 gives 0, 255
// gives 1.
double Linear(std::uint8_t component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Hsl {
    double hue = 0;  // 0 to 6, a sixth of the circle a unit
    double saturation = 0;
    double lightness = 0;
};

Hsl ToHsl(const png::Rgb& colour) {
    const double r = colour.red / 255.0;
    const double g = colour.green / 255.0;
    const double b = colour.blue / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (high + low) / 2;
    const double chroma = high - low;
    // Greys leave here with hue and saturation 0; past this point lightness lies strictly between
    // 0 and 1, so neither division below is by zero.
    if (chroma == 0) {
        return hsl;
    }
    hsl.saturation = chroma / (1 - std::abs(2 * hsl.lightness - 1));
    if (high == r) {
        // Adding 6 keeps the hue from going negative: (g - b) / chroma of -0.5 becomes 5.5.
        hsl.hue = std::fmod((g - b) / chroma + 6, 6);
    } else if (high == g) {
        hsl.hue = (b - r) / chroma + 2;
    } else {
        hsl.hue = (r - g) / chroma + 4;
    }
    return hsl;
}

png::Rgb ToRgb(const Hsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hsl.hue) % 6) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    // Lifts all three components equally so that their midpoint is the lightness; at lightness 1
    // chroma is 0 and the result is white.
    const double m = hsl.lightness - chroma / 2;
    const auto byte = [m](double c) {
        return static_cast<std::uint8_t>(std::clamp(std::lround((c + m) * 255), 0L, 255L));
    };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace

double RelativeLuminance(const png::Rgb& colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(const png::Rgb& a, const png::Rgb& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Symmetric in its arguments, from 1 for equal luminances to 1.05 / 0.05 = 21 for black on
    // white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

png::Rgb WithContrast(const png::Rgb& colour, const png::Rgb& background, double ratio) {
    if (ContrastRatio(colour, background) >= ratio) {
        return colour;
    }
    // Where black and white have the same contrast with the background:
    // below it, lighter colours stand out; above it, darker ones.
    const bool lighten = RelativeLuminance(background) < 0.179;
    Hsl hsl = ToHsl(colour);
    // Lightness in steps finer than a component's, so no byte value is
    // skipped; each step's colour is measured as it will be written.
    constexpr int Steps = 1024;
    // Starts at 1 because the unchanged colour has already failed; the first hit is the smallest
    // sufficient step.
    for (int step = 1; step <= Steps; ++step) {
        Hsl moved = hsl;
        const double by = static_cast<double>(step) / Steps;
        moved.lightness = std::clamp(lighten ? hsl.lightness + by : hsl.lightness - by, 0.0, 1.0);
        const png::Rgb candidate = ToRgb(moved);
        if (ContrastRatio(candidate, background) >= ratio) {
            return candidate;
        }
    }
    // Reached only when even full white or black misses the ratio, so callers may get less
    // contrast than requested.
    return lighten ? png::Rgb{255, 255, 255} : png::Rgb{0, 0, 0};
}

}  // namespace zx::edition
