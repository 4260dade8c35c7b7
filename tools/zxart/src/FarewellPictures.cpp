// The two farewell pictures. Their slots are small, so they are built from
// flat areas, row-by-row gradients (which cost nothing extra in the encoding)
// and big lettering: first a mock virus alert, then the switch-off notice.

#include <cmath>
#include <string>

#include "Draw.h"
#include "Lettering.h"
#include "Pictures.h"

namespace zxart {
namespace {

void CentredText(Canvas& c, const ScreenFontArt& font, int y, const std::string& text,
                 std::uint8_t ink, std::uint8_t shadow, int scale, int cx = 320) {
    const int x = cx - TextWidth(text, scale) / 2;
    if (shadow != ink) {
        DrawText(c, font, x + scale, y + scale, text, shadow, scale, scale);
    }
    DrawText(c, font, x, y, text, ink, scale, scale);
}

// A vertical gradient over palette entries first..last, one colour per band of rows.
void RowGradient(Canvas& c, int y0, int y1, int first, int last) {
    for (int y = y0; y <= y1; ++y) {
        const double t = static_cast<double>(y - y0) / std::max(1, y1 - y0);
        c.fillRect(
            0, y, c.width() - 1, y,
            static_cast<std::uint8_t>(first + static_cast<int>(std::lround(t * (last - first)))));
    }
}

}  // namespace

Canvas MakeWarningPicture(const ScreenFontArt& font) {
    Canvas c(640, 480, 0);
    Palette& p = c.palette;
    Ramp(p, 0x01, 0x20, {60, 0, 0}, {8, 0, 0});  // background, dark red to nearly black
    p[0x30] = {255, 40, 30};                     // alarm red
    p[0x31] = {140, 0, 0};                       // deep red
    p[0x32] = {255, 230, 0};                     // yellow
    p[0x33] = {20, 20, 20};                      // near black
    p[0x34] = {255, 255, 255};                   // white
    p[0x35] = {90, 90, 96};                      // grey
    p[0x36] = {170, 170, 176};                   // light grey
    p[0x37] = {40, 40, 48};                      // panel
    p[0x38] = {0, 200, 60};                      // bar green
    p[0x39] = {120, 10, 10};                     // red shadow

    RowGradient(c, 0, 479, 0x01, 0x20);

    // hazard stripes along the top and the bottom
    for (int band : {0, 1}) {
        const int y0 = band == 0 ? 20 : 442;
        for (int y = y0; y < y0 + 18; ++y) {
            for (int x = 0; x < 640; ++x) {
                c.set(x, y, ((x + y) / 32) % 2 == 0 ? 0x32 : 0x33);
            }
        }
    }

    // the alert window
    const int wx0 = 60, wy0 = 70, wx1 = 579, wy1 = 396;
    c.fillRect(wx0, wy0, wx1, wy1, 0x36);
    c.fillRect(wx0 + 3, wy0 + 3, wx1 - 3, wy1 - 3, 0x37);
    c.fillRect(wx0 + 3, wy0 + 3, wx1 - 3, wy0 + 24, 0x31);  // title bar
    DrawText(c, font, wx0 + 12, wy0 + 6, "ZANDREX SECURITY CENTER", 0x34);
    // a close box that will not help
    c.fillRect(wx1 - 24, wy0 + 7, wx1 - 9, wy0 + 20, 0x36);
    DrawText(c, font, wx1 - 20, wy0 + 5, "x", 0x33);

    // the big word and the hazard sign
    CentredText(c, font, wy0 + 22, "WARNING!", 0x30, 0x30, 6, 378);
    Mask sign(640, 480);
    FillPolygon(sign, {128, 96, 178, 186, 78, 186});
    const Mask rim = Dilate(sign, 3);
    Stamp(c, rim, 0, 0, 0x33);
    Stamp(c, sign, 0, 0, 0x32);
    c.fillRect(124, 122, 132, 162, 0x33);
    c.fillRect(124, 168, 132, 176, 0x33);

    // the message
    const int tx = wx0 + 24;
    int ty = 212;
    DrawText(c, font, tx, ty, "Your computer has been infected by the", 0x34, 1, 1);
    ty += 18;
    DrawText(c, font, tx, ty, "ZANDREX-1 VIRUS!", 0x32, 2, 2);
    ty += 40;
    DrawText(c, font, tx, ty, "It has read all your files. This PC is no longer safe.", 0x36);
    ty += 30;

    // a progress bar that nobody asked for
    DrawText(c, font, tx, ty, "Formatting drive C:", 0x34);
    const int bx0 = tx + 168, bx1 = wx1 - 60;
    c.fillRect(bx0, ty, bx1, ty + 15, 0x33);
    c.fillRect(bx0 + 2, ty + 2, bx0 + 2 + (bx1 - bx0 - 4) * 67 / 100, ty + 13, 0x30);
    DrawText(c, font, bx1 + 8, ty, "67%", 0x34);
    ty += 30;
    DrawText(c, font, tx, ty, "Do NOT switch off your computer. Do NOT panic.", 0x30);

    // the key prompt below the window
    CentredText(c, font, 366, "Press any key to panic...", 0x32, 0x32, 1);
    return c;
}

Canvas MakeSwitchOffPicture(const ScreenFontArt& font) {
    Canvas c(640, 480, 0);
    Palette& p = c.palette;
    Ramp(p, 0x01, 0x30, {0, 0, 0}, {0, 24, 64});  // night blue, darkening upwards
    p[0x40] = {255, 170, 40};                     // amber lettering
    p[0x41] = {110, 50, 0};                       // amber shadow
    p[0x42] = {190, 200, 220};                    // monitor grey
    p[0x43] = {80, 90, 110};                      // monitor shade
    p[0x44] = {0, 0, 0};                          // black screen
    p[0x45] = {90, 255, 120};                     // power green
    p[0x46] = {140, 150, 170};                    // small text

    // background: night sky that gets lighter towards the floor
    for (int y = 0; y < 480; ++y) {
        const double t = static_cast<double>(y) / 479.0;
        c.fillRect(0, y, 639, y, static_cast<std::uint8_t>(0x01 + std::lround(t * t * 47.0)));
    }

    // a switched-off monitor with a power sign on its dark screen
    const int mx0 = 240, my0 = 70, mx1 = 399, my1 = 190;
    c.fillRect(mx0, my0, mx1, my1, 0x42);
    c.fillRect(mx0, my1 - 3, mx1, my1, 0x43);
    c.fillRect(mx0 + 10, my0 + 10, mx1 - 10, my1 - 16, 0x44);
    c.fillRect(300, my1 + 1, 339, my1 + 12, 0x43);
    c.fillRect(270, my1 + 13, 369, my1 + 18, 0x42);
    c.fillRect(mx1 - 22, my1 - 10, mx1 - 16, my1 - 7, 0x45);  // the lamp
    Mask power(640, 480);
    FillRing(power, 320, 128, 22, 28);
    ClearPolygon(power, {306, 92, 334, 92, 320, 128});
    FillSegment(power, 320, 96, 320, 124, 3.5);
    Stamp(c, power, 0, 0, 0x40);

    CentredText(c, font, 226, "Good night!", 0x40, 0x41, 3);
    CentredText(c, font, 278, "You may now switch off", 0x40, 0x41, 2);
    CentredText(c, font, 308, "your computer.", 0x40, 0x41, 2);
    CentredText(c, font, 356, "Most m\xC3\xA1r nyugodtan kikapcsolhatod a g\xC3\xA9pet.", 0x46,
                0x46, 1);
    return c;
}

}  // namespace zxart
