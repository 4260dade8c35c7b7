// The watermark: the magazine's emblem, a hatched "Z" inside a double ring
// with rays around it. It is laid over the text window in a dark blue, so it
// is drawn in outlines and hatching, light enough for the text to stay clear.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "Draw.h"
#include "Lettering.h"
#include "Pictures.h"

namespace zxart {
namespace {

constexpr int MaskWidth = 523;
constexpr int MaskHeight = 473;
constexpr double CentreX = 261.5;
constexpr double CentreY = 226.0;  // lines 463 to 472 are never shown

// The emblem's Z: a bold letter with slanted ends, in mask coordinates.
std::vector<double> LetterZ() {
    const double x0 = CentreX - 112, x1 = CentreX + 112;
    const double y0 = CentreY - 114, y1 = CentreY + 110;
    const double bar = 44;
    return {x0 + 6, y0, x1 + 10, y0, x1 + 10, y0 + bar, x0 + 96, y1 - bar, x1, y1 - bar,
            x1 - 6, y1, x0 - 10, y1, x0 - 10, y1 - bar, x1 - 96, y0 + bar, x0, y0 + bar};
}

}  // namespace

Canvas MakeWatermark(const ScreenFontArt& font) {
    Mask ink(MaskWidth, MaskHeight);

    // double ring
    FillRing(ink, CentreX, CentreY, 196, 206);
    FillRing(ink, CentreX, CentreY, 181, 184);

    // rays between the ring and the edges, long and short in turn
    for (int i = 0; i < 36; ++i) {
        const double a = i * 2.0 * std::numbers::pi / 36.0 + std::numbers::pi / 36.0;
        const double r0 = 214;
        const double r1 = (i % 2 == 0) ? 330 : 262;
        FillSegment(ink, CentreX + r0 * std::cos(a), CentreY + r0 * std::sin(a),
                    CentreX + r1 * std::cos(a), CentreY + r1 * std::sin(a), i % 2 == 0 ? 2.2 : 1.4);
    }

    // the Z: a solid outline with diagonal hatching inside
    Mask z(MaskWidth, MaskHeight);
    FillPolygon(z, LetterZ());
    const std::vector<int> depth = InsideDistance(z, 8);
    for (int y = 0; y < MaskHeight; ++y) {
        for (int x = 0; x < MaskWidth; ++x) {
            const int d = depth[static_cast<std::size_t>(y * MaskWidth + x)];
            if (d == 0) {
                continue;
            }
            const bool rim = d <= 4;
            const bool hatch = d >= 8 && (x + y) % 6 == 0;
            if (rim || hatch) {
                ink.set(x, y, 1.0f);
            }
        }
    }
    // a dark gap around the Z where it crosses the rings
    const Mask gap = Dilate(z, 5);
    for (int y = 0; y < MaskHeight; ++y) {
        for (int x = 0; x < MaskWidth; ++x) {
            if (gap.on(x, y) && !z.on(x, y)) {
                ink.set(x, y, 0.0f);
            }
        }
    }

    // the name on the lower part of the ring's inside, in outlined letters
    const Mask name = Rounded(TextMask(font, "ZANDREX", 3, 3, 3), 1);
    const Mask nameOutline = Dilate(name, 1);
    const int nameX = static_cast<int>(CentreX) - name.width / 2;
    const int nameY = static_cast<int>(CentreY) + 118;
    for (int y = 0; y < name.height; ++y) {
        for (int x = 0; x < name.width; ++x) {
            if (nameOutline.on(x, y)) {
                ink.set(nameX + x, nameY + y, (name.on(x, y) ? 0.0f : 1.0f));
            }
        }
    }

    Canvas mask(MaskWidth, MaskHeight, 0);
    mask.palette[1] = {0x00, 0x00, 0x53};
    for (int y = 1; y < MaskHeight; ++y) {  // line 0 and column 0 stay clear for the frame
        for (int x = 1; x < MaskWidth; ++x) {
            mask.set(x, y, ink.on(x, y) ? 1 : 0);
        }
    }
    return mask;
}

bool CheckWatermark(const Canvas& mask) {
    bool ok = mask.width() == MaskWidth && mask.height() == MaskHeight;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const std::uint8_t v = mask.at(x, y);
            if (v > 1 || ((x == 0 || y == 0) && v != 0)) {
                ok = false;
            }
        }
    }
    if (!ok) {
        std::fprintf(stderr,
                     "watermark: size, values or the clear first line and column are wrong\n");
    }
    return ok;
}

}  // namespace zxart
