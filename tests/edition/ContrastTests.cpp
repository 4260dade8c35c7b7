// The contrast of text colours, and the readable colours of the edition:
// each of the reader's text colours, as the built issue's palette has it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Contrast.h"
#include "EditionStyle.h"
#include "Files.h"

namespace zx::edition {
namespace {

TEST(ContrastRatio, MeasuresAsTheGuidelinesDo) {
    struct Case {
        png::Rgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {{255, 255, 255}, {0, 0, 0}, 21.0},
        {{0, 0, 0}, {255, 255, 255}, 21.0},           // either way round
        {{0x76, 0x76, 0x76}, {255, 255, 255}, 4.54},  // the lightest grey for text on white
        {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},
        {{255, 0, 0}, {0, 0, 0}, 5.25},
        {{0, 0, 255}, {255, 255, 255}, 8.59},
        {{0x12, 0x34, 0x56}, {0x12, 0x34, 0x56}, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005)
            << int(c.a.red) << "," << int(c.a.green) << "," << int(c.a.blue);
    }
}

// The hue in degrees, from the largest and smallest components.
double Hue(const png::Rgb& c) {
    const double r = c.red, g = c.green, b = c.blue;
    const double high = std::max({r, g, b}), chroma = high - std::min({r, g, b});
    const double sixth = high == r   ? std::fmod((g - b) / chroma + 6, 6)
                         : high == g ? (b - r) / chroma + 2
                                     : (r - g) / chroma + 4;
    return sixth * 60;
}

TEST(WithContrast, MovesLightnessJustFarEnoughAndKeepsTheHue) {
    struct Case {
        png::Rgb colour, background;
        double ratio;
        bool lighter;
    };
    const Case cases[] = {
        {{0x00, 0x51, 0x9A}, {0, 0, 0}, 4.5, true},  // the body text's blue on black
        {{0x00, 0x75, 0x5D}, {0, 0, 0}, 4.5, true},  // the headings' teal
        {{0x00, 0x75, 0x5D}, {0, 0, 0}, 7.0, true},
        {{0xFF, 0xFF, 0x00}, {255, 255, 255}, 4.5, false},  // yellow on white
        {{0x80, 0x20, 0x20}, {0x30, 0x30, 0x30}, 4.5, true},
        {{0x90, 0x90, 0xA0}, {0xC0, 0xC0, 0xC0}, 4.5, false},
    };
    for (const Case& c : cases) {
        const png::Rgb moved = WithContrast(c.colour, c.background, c.ratio);
        const double ratio = ContrastRatio(moved, c.background);
        EXPECT_GE(ratio, c.ratio) << Hue(c.colour);
        EXPECT_LT(ratio, c.ratio * 1.04) << "farther than it needs: " << Hue(c.colour);
        EXPECT_NEAR(Hue(moved), Hue(c.colour), 1.5);
        EXPECT_EQ(RelativeLuminance(moved) > RelativeLuminance(c.colour), c.lighter)
            << Hue(c.colour);
    }
    // Greys stay grey; a colour that has the contrast stays as it is.
    const png::Rgb grey = WithContrast({0x3C, 0x3C, 0x41}, {0, 0, 0}, 4.5);
    EXPECT_LE(std::abs(grey.red - grey.green), 1);
    EXPECT_GT(grey.blue, grey.red);
    EXPECT_EQ(WithContrast({0xFF, 0, 0}, {0, 0, 0}, 4.5), (png::Rgb{0xFF, 0, 0}));
    EXPECT_EQ(WithContrast({0x12, 0x34, 0x56}, {0x12, 0x34, 0x56}, 30), (png::Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace zx::edition
