// The main screen: a brushed-steel control panel on the left with the caption
// and counter boxes and the six picture buttons, and the black text window
// with its frame on the right. Palette entries E7h and EEh to FFh belong to the
// reader (cursor, text colours and their highlight twins); the art keeps to
// the entries below them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Draw.h"
#include "Lettering.h"
#include "Logo.h"
#include "Pictures.h"

namespace zxart {
namespace {

// Palette ranges of the panel art.
constexpr int SteelFirst = 0x10;  // 32 shades of blue-grey steel, dark to light
constexpr int TealFirst = 0x30;   // 32 shades of the button faces
constexpr int RedFirst = 0x50;    // 16 shades for the EXIT button
constexpr int GoldFirst = 0x60;   // 32 shades for the emblem
constexpr int PlateFirst = 0x80;  // 16 shades of the recessed plates
constexpr int CyanFirst = 0x90;   // 16 shades of the panel's lit lettering

// The text window: black inside, framed by one line on each side.
constexpr int WindowLeft = 110;    // frame column
constexpr int WindowTop = 11;      // frame row
constexpr int WindowRight = 633;   // frame column
constexpr int WindowBottom = 475;  // frame row

std::uint8_t Steel(double t) {
    return Shade(SteelFirst, 32, t);
}
std::uint8_t Plate(double t) {
    return Shade(PlateFirst, 16, t);
}

void BuildPalette(Palette& p) {
    for (int i = 0; i < 256; ++i) {
        p[static_cast<std::size_t>(i)] = {0, 0, 0};
    }
    Ramp(p, 0x01, 0x0F, {8, 8, 12}, {60, 60, 72});
    Ramp(p, SteelFirst, SteelFirst + 15, {14, 18, 30}, {92, 104, 130});
    Ramp(p, SteelFirst + 16, SteelFirst + 31, {100, 112, 138}, {222, 230, 242});
    Ramp(p, TealFirst, TealFirst + 15, {0, 28, 40}, {0, 110, 140});
    Ramp(p, TealFirst + 16, TealFirst + 31, {10, 124, 156}, {170, 240, 255});
    Ramp(p, RedFirst, RedFirst + 7, {40, 0, 4}, {150, 16, 20});
    Ramp(p, RedFirst + 8, RedFirst + 15, {170, 28, 30}, {255, 170, 150});
    Ramp(p, GoldFirst, GoldFirst + 15, {40, 20, 0}, {200, 130, 20});
    Ramp(p, GoldFirst + 16, GoldFirst + 31, {214, 150, 36}, {255, 250, 200});
    Ramp(p, PlateFirst, PlateFirst + 15, {4, 6, 12}, {40, 48, 66});
    Ramp(p, CyanFirst, CyanFirst + 15, {0, 40, 60}, {140, 255, 255});
    Ramp(p, 0xA0, 0xE6, {30, 30, 30}, {200, 200, 200});  // spare greys, unused
    // The reader's own entries.
    p[0x00] = {0x00, 0x00, 0x00};
    p[0xE7] = {0xF0, 0xFC, 0xF0};  // cursor: (60, 63, 60) in the DAC
    p[0xFF] = {0x53, 0xFF, 0xFF};
    p[0xFE] = {0x43, 0xFF, 0x3F};
    p[0xFD] = {0x00, 0x47, 0x5F};
    p[0xFC] = {0x00, 0x53, 0x9B};
    p[0xFB] = {0xFF, 0xFF, 0xFF};
    p[0xFA] = {0x00, 0x77, 0x5F};
    p[0xF9] = {0xFF, 0xFF, 0x00};
    p[0xF8] = {0xFF, 0x00, 0x00};
    p[0xF7] = {0x3F, 0x3F, 0x43};
    p[0xF6] = {0x00, 0x00, 0x53};
    for (int i = 0; i < 6; ++i) {  // EEh..F3h repeat F8h..FDh for the highlight
        p[static_cast<std::size_t>(0xEE + i)] = p[static_cast<std::size_t>(0xF8 + i)];
    }
}

// Brushed steel: a row-by-row sheen with a few long streaks.
void BrushedSteel(Canvas& c, int x0, int y0, int x1, int y1, double base, std::uint32_t seed) {
    for (int y = y0; y <= y1; ++y) {
        const double sheen = 0.08 * std::sin((y - y0) * 0.021 + 0.7) + 0.04 * std::sin(y * 0.11);
        const double rowJitter = (Noise01(static_cast<std::uint32_t>(y), 0, seed) - 0.5) * 0.05;
        const double t = base + sheen + rowJitter;
        c.fillRect(x0, y, x1, y, Steel(t));
        // an occasional lighter or darker streak along the brushing
        const std::uint32_t h = Hash(static_cast<std::uint32_t>(y), 1, seed);
        if ((h & 7u) == 0) {
            const int len = 12 + static_cast<int>((h >> 8) % 30u);
            const int start = x0 + static_cast<int>((h >> 16) % static_cast<std::uint32_t>(
                                                                    std::max(1, x1 - x0 - len)));
            c.fillRect(start, y, start + len, y, Steel(t + ((h >> 4) & 1u ? 0.07 : -0.07)));
        }
    }
}

// A raised edge: light on the top and left, dark on the bottom and right.
void RaisedEdge(Canvas& c, int x0, int y0, int x1, int y1, int width, std::uint8_t light,
                std::uint8_t dark) {
    for (int i = 0; i < width; ++i) {
        c.fillRect(x0 + i, y0 + i, x1 - i, y0 + i, light);
        c.fillRect(x0 + i, y0 + i, x0 + i, y1 - i, light);
        c.fillRect(x0 + i, y1 - i, x1 - i, y1 - i, dark);
        c.fillRect(x1 - i, y0 + i, x1 - i, y1 - i, dark);
    }
}

// A recessed box: its rim dark on the top and left and lit on the bottom and
// right, around an interior of `inside`.
void Recess(Canvas& c, int x0, int y0, int x1, int y1, int rim, std::uint8_t inside) {
    RaisedEdge(c, x0 - rim, y0 - rim, x1 + rim, y1 + rim, rim, Steel(0.12), Steel(0.92));
    c.fillRect(x0, y0, x1, y1, inside);
}

void Screw(Canvas& c, int cx, int cy) {
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            const int d = x * x + y * y;
            if (d > 12) {
                continue;
            }
            const double light = 0.55 - 0.09 * (x + y);
            c.set(cx + x, cy + y, Steel(d >= 9 ? 0.15 : light));
        }
    }
    for (int k = -2; k <= 2; ++k) {  // the slot
        c.set(cx + k, cy - k, Steel(0.1));
    }
}

enum class Face { Teal, Red };

void Button(Canvas& c, int x1, int y1, int x2, int y2, Face face) {
    const int first = face == Face::Teal ? TealFirst : RedFirst;
    const int count = face == Face::Teal ? 32 : 16;
    // outline, bevel and a face that darkens towards the bottom
    RaisedEdge(c, x1, y1, x2, y2, 1, Steel(0.05), Steel(0.05));
    for (int y = y1 + 3; y <= y2 - 3; ++y) {
        const double t = 0.78 - 0.5 * (y - y1 - 3) / static_cast<double>(y2 - y1 - 6);
        c.fillRect(x1 + 3, y, x2 - 3, y, Shade(first, count, t));
    }
    RaisedEdge(c, x1 + 1, y1 + 1, x2 - 1, y2 - 1, 2, Shade(first, count, 1.0),
               Shade(first, count, 0.12));
    // a glint on the top left corner of the bevel
    c.fillRect(x1 + 1, y1 + 1, x1 + 8, y1 + 1, Steel(1.0));
    c.fillRect(x1 + 1, y1 + 1, x1 + 1, y1 + 5, Steel(1.0));
}

void Label(Canvas& c, int x1, int y1, int x2, int y2, const std::string& text) {
    const int w = SmallCapsWidth(text);
    const int x = x1 + (x2 - x1 + 1 - w) / 2;
    const int y = y1 + (y2 - y1 + 1 - 7) / 2;
    DrawSmallCaps(c, x + 1, y + 1, text, Plate(0.0));
    DrawSmallCaps(c, x, y, text, Steel(1.0));
}

void Arrow(Canvas& c, int x1, int y1, int x2, int y2, bool pointsLeft) {
    const double cx = (x1 + x2 + 1) / 2.0;
    const double cy = (y1 + y2 + 1) / 2.0;
    const double s = pointsLeft ? -1.0 : 1.0;
    Mask m(c.width(), c.height());
    FillPolygon(m, {cx + s * 9, cy, cx + s * 1, cy - 7, cx + s * 1, cy + 7});
    FillPolygon(m, {cx - s * 9, cy - 2.5, cx + s * 2, cy - 2.5, cx + s * 2, cy + 2.5, cx - s * 9,
                    cy + 2.5});
    Stamp(c, Shifted(m, 1, 1), 0, 0, Plate(0.0));
    Stamp(c, m, 0, 0, Steel(1.0));
}

// Bevelled metal lettering with a dark outline: the panel's "ZX" emblem in
// gold and the issue number in cyan. The text is centred on column `cx`.
void Emblem(Canvas& c, const std::string& text, int letterHeight, int cx, int y, int first,
            int count) {
    const Mask letters = LogoLettering(text, 92, letterHeight + 8, letterHeight, 0.22);
    const int x = cx - letters.width / 2;
    const Mask outline = Dilate(letters, 2);
    const std::vector<int> depth = InsideDistance(letters, 4);
    for (int my = 0; my < letters.height; ++my) {
        for (int mx = 0; mx < letters.width; ++mx) {
            if (letters.on(mx, my)) {
                const int d = depth[static_cast<std::size_t>(my * letters.width + mx)];
                // metal gradient by row, lit edges on the upper left, shaded lower right
                double t = 0.95 - 0.6 * (my - 4) / static_cast<double>(letterHeight);
                if (d <= 1) {
                    const bool upperLeft = !letters.on(mx - 2, my - 2);
                    t = upperLeft ? 1.0 : 0.2;
                }
                c.set(x + mx, y + my, Shade(first, count, t));
            } else if (outline.on(mx, my)) {
                c.set(x + mx, y + my, Plate(0.0));
            }
        }
    }
}

void SpeakerGrille(Canvas& c, int x0, int y0, int x1, int rows) {
    for (int i = 0; i < rows; ++i) {
        const int y = y0 + i * 4;
        c.fillRect(x0, y, x1, y + 1, Plate(0.05));
        c.fillRect(x0, y + 2, x1, y + 2, Steel(0.75));
    }
}

// A row of small lamps, lit in cyan.
void Lamps(Canvas& c, int x0, int y, int count, int gap) {
    for (int i = 0; i < count; ++i) {
        const int cx = x0 + i * gap;
        c.fillRect(cx - 2, y - 2, cx + 2, y + 2, Plate(0.0));
        c.fillRect(cx - 1, y - 1, cx + 1, y + 1, Shade(CyanFirst, 16, 0.7));
        c.set(cx - 1, y - 1, Shade(CyanFirst, 16, 1.0));
    }
}

}  // namespace

Canvas MakeMainPicture() {
    Canvas c(640, 480, 0);
    BuildPalette(c.palette);

    // Steel all round, then the panel's own sheet with its edge towards the window.
    BrushedSteel(c, 0, 0, 639, 479, 0.45, 11);
    BrushedSteel(c, 0, 0, 107, 479, 0.52, 23);
    RaisedEdge(c, 0, 0, 107, 479, 1, Steel(0.95), Steel(0.1));
    Screw(c, 4, 4);
    Screw(c, 103, 4);

    // Text window: a sunken rim outside the frame, the frame line, black inside.
    RaisedEdge(c, WindowLeft - 2, WindowTop - 2, WindowRight + 2, WindowBottom + 2, 2, Steel(0.12),
               Steel(0.95));
    RaisedEdge(c, WindowLeft, WindowTop, WindowRight, WindowBottom, 1, Steel(0.62), Steel(0.62));
    c.fillRect(WindowLeft + 1, WindowTop + 1, WindowRight - 1, WindowBottom - 1, 0);

    // The strip above the window carries the magazine's name, engraved.
    const std::string strip = "ZANDREX #1 - HUNGARIAN DISCMAGAZINE";
    const int stripX = WindowRight - SmallCapsWidth(strip) - 2;
    DrawSmallCaps(c, stripX + 1, 2, strip, Steel(0.85));
    DrawSmallCaps(c, stripX, 1, strip, Steel(0.15));
    Lamps(c, 124, 5, 3, 9);

    // Caption box (the caption is drawn at 7,14 to 102,29) and counter box
    // (digits at 32..75, 39..54).
    Recess(c, 5, 12, 104, 31, 2, 0);
    Recess(c, 28, 37, 79, 56, 2, 0);
    DrawSmallCaps(c, 8, 38, "PG", Steel(0.2));

    // Middle plate: emblem, issue number, grille.
    Recess(c, 7, 64, 100, 382, 2, Plate(0.25));
    for (int y = 64; y <= 382; ++y) {  // a soft glow behind the emblem
        const double t = 0.25 + 0.25 * std::exp(-((y - 105) * (y - 105)) / 1800.0);
        c.fillRect(7, y, 100, y, Plate(t));
    }
    Emblem(c, "ZX", 50, 54, 80, GoldFirst, 32);
    {
        const std::string lines[] = {"HUNGARIAN", "DISC", "MAGAZINE"};
        int y = 148;
        for (const std::string& line : lines) {
            const int x = 54 - SmallCapsWidth(line) / 2;
            DrawSmallCaps(c, x + 1, y + 1, line, Plate(0.0));
            DrawSmallCaps(c, x, y, line, Shade(CyanFirst, 16, 0.85));
            y += 11;
        }
    }
    Emblem(c, "#1", 36, 54, 190, CyanFirst, 16);
    c.fillRect(14, 246, 93, 246, Shade(GoldFirst, 32, 0.5));
    c.fillRect(14, 247, 93, 247, Plate(0.0));
    SpeakerGrille(c, 16, 262, 91, 28);
    Lamps(c, 30, 376, 4, 16);

    // Button tray and the six buttons, each filling its rectangle exactly.
    Recess(c, 6, 392, 105, 475, 2, Plate(0.1));
    struct Rect {
        int x1, y1, x2, y2;
    };
    const Rect save{58, 395, 103, 418}, enter{9, 395, 54, 418}, left{9, 421, 54, 444},
        right{58, 421, 103, 444}, exit{9, 449, 54, 472}, other{58, 449, 103, 472};
    for (const Rect& r : {save, enter, left, right, other}) {
        Button(c, r.x1, r.y1, r.x2, r.y2, Face::Teal);
    }
    Button(c, exit.x1, exit.y1, exit.x2, exit.y2, Face::Red);
    Label(c, save.x1, save.y1, save.x2, save.y2, "SAVE");
    Label(c, enter.x1, enter.y1, enter.x2, enter.y2, "ENTER!");
    Label(c, exit.x1, exit.y1, exit.x2, exit.y2, "EXIT");
    Label(c, other.x1, other.y1, other.x2, other.y2, "OTHER");
    Arrow(c, left.x1, left.y1, left.x2, left.y2, true);
    Arrow(c, right.x1, right.y1, right.x2, right.y2, false);
    return c;
}

bool CheckMainPicture(const Canvas& main) {
    bool ok = true;
    Palette expected{};
    BuildPalette(expected);
    for (int i : {0x00, 0xE7, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,
                  0xFB, 0xFC, 0xFD, 0xFE, 0xFF}) {
        const Colour a = main.palette[static_cast<std::size_t>(i)];
        const Colour b = expected[static_cast<std::size_t>(i)];
        if (a.r != b.r || a.g != b.g || a.b != b.b) {
            std::fprintf(stderr, "main: palette entry %02X is wrong\n", i);
            ok = false;
        }
    }
    if ((main.palette[0xE7].r >> 2) != 60 || (main.palette[0xE7].g >> 2) != 63 ||
        (main.palette[0xE7].b >> 2) != 60) {
        std::fprintf(stderr, "main: cursor colour E7h is not (60,63,60)\n");
        ok = false;
    }
    int reserved = 0;
    int window = 0;
    for (int y = 0; y < main.height(); ++y) {
        for (int x = 0; x < main.width(); ++x) {
            const std::uint8_t v = main.at(x, y);
            if (v >= 0xE7) {  // the cursor, the text colours and their twins
                ++reserved;
            }
            const bool inside =
                x > WindowLeft && x < WindowRight && y > WindowTop && y < WindowBottom;
            if (inside && v != 0) {
                ++window;
            }
        }
    }
    for (int x = WindowLeft; x <= WindowRight; ++x) {
        if (main.at(x, WindowTop) == 0 || main.at(x, WindowBottom) == 0) {
            std::fprintf(stderr, "main: frame row broken at column %d\n", x);
            ok = false;
            break;
        }
    }
    for (int y = WindowTop; y <= WindowBottom; ++y) {
        if (main.at(WindowLeft, y) == 0 || main.at(WindowRight, y) == 0) {
            std::fprintf(stderr, "main: frame column broken at row %d\n", y);
            ok = false;
            break;
        }
    }
    if (reserved != 0) {
        std::fprintf(stderr, "main: %d pixels use the reader's entries E7h-FFh\n", reserved);
        ok = false;
    }
    if (window != 0) {
        std::fprintf(stderr, "main: %d pixels inside the text window are not black\n", window);
        ok = false;
    }
    return ok;
}

}  // namespace zxart
