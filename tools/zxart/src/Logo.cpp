/*
 * Turns a string into a mask of slanted block capitals, centred in the requested size.
 * LogoLettering derives the scale and the starting corner, then moves one Pen along the text;
 * Letter builds each shape in unslanted design units, and the Pen converts the points to pixels
 * just before drawing. A glyph's parts all land in the same mask, so a Clear must come after the
 * Fill it cuts a hole in.
 */
#include "Logo.h"

#include <utility>
#include <vector>

namespace zxart {
namespace {

// Letters are designed 104 units tall; strokes are 24 units, cut corners 16.
constexpr double H = 104, S = 24, C = 16, Gap = 10;

// Advance width in design units. Measuring, drawing and stepping to the next letter all use it, so
// they stay in agreement. A character that Letter has no shape for still takes 68 units and leaves
// a blank.
double Width(char ch) {
    switch (ch) {
        case '#':
            return 90;
        case '1':
            return 64;
        default:
            return 68;
    }
}

struct Pen {
    Mask& mask;
    double x;      // left edge of the current letter, before the slant
    double y;      // top of the letters
    double scale;  // pixels per unit
    double shear;

    std::vector<double> Place(std::vector<double> xy) const {
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
            // The shift grows with the height above the foot: at shear 0.22 the foot stays put and
            // the top moves 22.88 units right. This needs the unscaled y, so x is converted first.
            xy[i] = x + (xy[i] + (H - xy[i + 1]) * shear) * scale;
            xy[i + 1] = y + xy[i + 1] * scale;
        }
        return xy;
    }
    void Fill(std::vector<double> xy) { FillPolygon(mask, Place(std::move(xy))); }
    void Clear(std::vector<double> xy) { ClearPolygon(mask, Place(std::move(xy))); }
    void Rect(double x0, double y0, double x1, double y1) {
        Fill({x0, y0, x1, y0, x1, y1, x0, y1});
    }
};

void Letter(Pen& pen, char ch) {
    const double W = Width(ch);
    const double mid = H * 0.56;
    switch (ch) {
        case 'Z':
            pen.Rect(0, 0, W, S);
            pen.Rect(0, H - S, W, H);
            // The diagonal runs half a unit into both bars, so the parts overlap rather than
            // merely touch.
            pen.Fill({W - S * 1.35, S - 0.5, W, S - 0.5, S * 1.35, H - S + 0.5, 0, H - S + 0.5});
            break;
        case 'A':
            pen.Fill({0,     C, C,     0,           W - C, 0,           W, C, W, H,
                      W - S, H, W - S, mid + S / 2, S,     mid + S / 2, S, H, 0, H});
            // Only the closed upper counter is cut out; the opening between the legs is already
            // part of the outline above.
            pen.Clear({S, S + C / 2, S + C / 2, S, W - S - C / 2, S, W - S, S + C / 2, W - S,
                       mid - S / 2, S, mid - S / 2});
            break;
        case 'N':
            pen.Rect(0, 0, S, H);
            pen.Rect(W - S, 0, W, H);
            pen.Fill({0, 0, S * 1.2, 0, W, H, W - S * 1.2, H});
            break;
        case 'D':
            pen.Fill({0, 0, W - C, 0, W, C, W, H - C, W - C, H, 0, H});
            pen.Clear({S, S, W - S - C / 2, S, W - S, S + C / 2, W - S, H - S - C / 2,
                       W - S - C / 2, H - S, S, H - S});
            break;
        case 'R':
            pen.Fill({0, 0, W - C, 0, W, C, W, mid - C, W - C, mid + S / 2, 0, mid + S / 2});
            pen.Clear({S, S, W - S, S, W - S, mid - S / 2, S, mid - S / 2});
            pen.Rect(0, 0, S, H);
            pen.Fill({W * 0.42, mid, W * 0.42 + S * 1.2, mid, W, H, W - S * 1.2, H});
            break;
        case 'E':
            pen.Rect(0, 0, S, H);
            pen.Rect(0, 0, W, S);
            pen.Rect(0, mid - S / 2, W * 0.8, mid + S / 2);
            pen.Rect(0, H - S, W, H);
            break;
        case 'X':
            pen.Fill({0, 0, S * 1.25, 0, W, H, W - S * 1.25, H});
            pen.Fill({W - S * 1.25, 0, W, 0, S * 1.25, H, 0, H});
            break;
        case '#':
            pen.Rect(19, 0, 38, H);
            pen.Rect(52, 0, 71, H);
            pen.Rect(0, 26, W, 45);
            pen.Rect(0, 61, W, 80);
            break;
        case '1':
            pen.Rect(19, 0, 45, H - 21);
            // The flag reaches 7 units left of the letter's edge, which fits in the 10-unit gap
            // after a preceding letter.
            pen.Fill({19, 0, 28, 0, 2, 24, -7, 24});
            pen.Rect(0, H - 21, W, H);
            break;
        default:
            break;
    }
}

}  // namespace

Mask LogoLettering(const std::string& text, int width, int height, double letterHeight,
                   double shear) {
    Mask mask(width, height);
    const double scale = letterHeight / H;
    // Starts with the slant's overhang, so the slanted text is centred as a whole. "#1" at shear
    // 0.22 is 22.88 + 90 + 10 + 64 = 186.88 units; 44 pixels tall in a 92-pixel mask, that is
    // about 79 pixels, starting near x = 6.5.
    double units = H * shear;
    for (std::size_t i = 0; i < text.size(); ++i) {
        units += Width(text[i]) + (i + 1 < text.size() ? Gap : 0.0);
    }
    Pen pen{mask, (width - units * scale) / 2.0, (height - letterHeight) / 2.0, scale, shear};
    for (char ch : text) {
        Letter(pen, ch);
        pen.x += (Width(ch) + Gap) * scale;
    }
    return mask;
}

}  // namespace zxart
