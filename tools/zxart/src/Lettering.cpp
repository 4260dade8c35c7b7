/*
 * Draws text in two alphabets: the 8x16 screen font, given as UTF-8 and turned into font codes,
 * and a built-in 5x7 set looked up by character. Both enlarge each font pixel to a block of whole
 * pixels and move a pen by a fixed cell width. Screen font text can go straight to a canvas or
 * into a mask for further shaping. The width functions use the same cell sizes as the drawing, so
 * callers can centre or align text before drawing it.
 */
#include "Lettering.h"

#include <array>

namespace zxart {

int TextWidth(const std::string& utf8, int scaleX) {
    // Counts font codes, not bytes, since an accented letter takes several bytes in UTF-8.
    return static_cast<int>(FontCodes(utf8).size()) * 8 * scaleX;
}

void DrawText(Canvas& canvas, const ScreenFontArt& font, int x, int y, const std::string& utf8,
              std::uint8_t index, int scaleX, int scaleY) {
    int penX = x;
    for (std::uint8_t code : FontCodes(utf8)) {
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (font.ink(code, r, c)) {
                    // The rectangle's corners are inclusive, hence the minus one: at scale 2,
                    // column 3 covers pixels 6 and 7 from the pen, and neighbouring blocks meet
                    // without overlapping.
                    canvas.fillRect(penX + c * scaleX, y + r * scaleY, penX + (c + 1) * scaleX - 1,
                                    y + (r + 1) * scaleY - 1, index);
                }
            }
        }
        penX += 8 * scaleX;
    }
}

Mask TextMask(const ScreenFontArt& font, const std::string& utf8, int scaleX, int scaleY, int pad) {
    const auto codes = FontCodes(utf8);
    // The padding is room for later blurring, growing or shifting, which would be cut off at the
    // mask's border. Two codes at scale 3 by 4 with a pad of 5 give 58 by 74.
    Mask mask(static_cast<int>(codes.size()) * 8 * scaleX + 2 * pad, 16 * scaleY + 2 * pad);
    int penX = pad;
    for (std::uint8_t code : codes) {
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (!font.ink(code, r, c)) {
                    continue;
                }
                for (int yy = 0; yy < scaleY; ++yy) {
                    for (int xx = 0; xx < scaleX; ++xx) {
                        mask.set(penX + c * scaleX + xx, pad + r * scaleY + yy, 1.0f);
                    }
                }
            }
        }
        penX += 8 * scaleX;
    }
    return mask;
}

// Blurring lowers coverage at outer corners and raises it in inner ones, and the cut at one half
// turns that into shape. With radius 1, the corner pixel of a large block drops to 4/9 and is
// cleared, a straight edge keeps 2/3, and the empty pixel in an inner corner reaches 5/9 and is
// filled. Strokes that are thin for the radius vanish: a line one pixel wide reaches only 1/3.
Mask Rounded(const Mask& mask, int radius) { return Threshold(BoxBlur(mask, radius), 0.5f); }

namespace {

// One letter as seven strings of five characters, where '#' is ink. The drawing loop reads five
// characters from each row without checking its length, so a new glyph must keep this shape.
struct SmallGlyph {
    char ch;
    std::array<const char*, 7> rows;
};

// The size must follow the entries: 26 letters, 10 digits, and 3 others including the space. With
// too few entries the rest would have null rows.
constexpr std::array<SmallGlyph, 39> SmallCaps{{
    {'A', {".###.", "##.##", "##.##", "#####", "##.##", "##.##", "##.##"}},
    {'B', {"####.", "##.##", "##.##", "####.", "##.##", "##.##", "####."}},
    {'C', {".###.", "##.##", "##...", "##...", "##...", "##.##", ".###."}},
    {'D', {"####.", "##.##", "##.##", "##.##", "##.##", "##.##", "####."}},
    {'E', {"#####", "##...", "##...", "####.", "##...", "##...", "#####"}},
    {'F', {"#####", "##...", "##...", "####.", "##...", "##...", "##..."}},
    {'G', {".###.", "##.##", "##...", "##.##", "##.##", "##.##", ".####"}},
    {'H', {"##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##"}},
    {'I', {"####.", ".##..", ".##..", ".##..", ".##..", ".##..", "####."}},
    {'J', {"..###", "...##", "...##", "...##", "##.##", "##.##", ".###."}},
    {'K', {"##.##", "##.##", "####.", "###..", "####.", "##.##", "##.##"}},
    {'L', {"##...", "##...", "##...", "##...", "##...", "##...", "#####"}},
    {'M', {"##.##", "#####", "#####", "##.##", "##.##", "##.##", "##.##"}},
    {'N', {"##.##", "###.#", "#####", "##.##", "##.##", "##.##", "##.##"}},
    {'O', {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}},
    {'P', {"####.", "##.##", "##.##", "####.", "##...", "##...", "##..."}},
    {'Q', {".###.", "##.##", "##.##", "##.##", "##.##", "##.#.", ".##.#"}},
    {'R', {"####.", "##.##", "##.##", "####.", "####.", "##.##", "##.##"}},
    {'S', {".####", "##...", "##...", ".###.", "...##", "...##", "####."}},
    {'T', {"#####", ".##..", ".##..", ".##..", ".##..", ".##..", ".##.."}},
    {'U', {"##.##", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}},
    {'V', {"##.##", "##.##", "##.##", "##.##", "##.##", ".###.", "..#.."}},
    {'W', {"##.##", "##.##", "##.##", "##.##", "#####", "#####", "##.##"}},
    {'X', {"##.##", "##.##", ".###.", "..#..", ".###.", "##.##", "##.##"}},
    {'Y', {"##.##", "##.##", "##.##", ".###.", ".##..", ".##..", ".##.."}},
    {'Z', {"#####", "...##", "..##.", ".##..", "##...", "##...", "#####"}},
    {'0', {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}},
    {'1', {".##..", "###..", ".##..", ".##..", ".##..", ".##..", "####."}},
    {'2', {".###.", "##.##", "...##", "..##.", ".##..", "##...", "#####"}},
    {'3', {"####.", "...##", "...##", ".###.", "...##", "...##", "####."}},
    {'4', {"...##", "..###", ".####", "##.##", "#####", "...##", "...##"}},
    {'5', {"#####", "##...", "####.", "...##", "...##", "##.##", ".###."}},
    {'6', {".###.", "##...", "####.", "##.##", "##.##", "##.##", ".###."}},
    {'7', {"#####", "...##", "..##.", ".##..", ".##..", ".##..", ".##.."}},
    {'8', {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", ".###."}},
    {'9', {".###.", "##.##", "##.##", ".####", "...##", "...##", ".###."}},
    {'!', {".##..", ".##..", ".##..", ".##..", ".##..", ".....", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", ".##.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
}};

const SmallGlyph* FindSmall(char ch) {
    for (const SmallGlyph& g : SmallCaps) {
        if (g.ch == ch) {
            return &g;
        }
    }
    // Lower-case letters end up here too, as the match is exact.
    return nullptr;
}

}  // namespace

int SmallCapsWidth(const std::string& text, int scale) {
    // Each character takes five columns and a gap, and the gap after the last is left off: three
    // characters at scale 2 are (18 - 1) * 2 = 34 wide. Without the test for empty text the result
    // would be negative.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * 6 - 1) * scale;
}

void DrawSmallCaps(Canvas& canvas, int x, int y, const std::string& text, std::uint8_t index,
                   int scale) {
    int penX = x;
    for (char ch : text) {
        if (const SmallGlyph* g = FindSmall(ch)) {
            for (int r = 0; r < 7; ++r) {
                for (int c = 0; c < 5; ++c) {
                    if (g->rows[static_cast<std::size_t>(r)][c] == '#') {
                        canvas.fillRect(penX + c * scale, y + r * scale, penX + (c + 1) * scale - 1,
                                        y + (r + 1) * scale - 1, index);
                    }
                }
            }
        }
        // Advances even when no glyph was found, so an unknown character leaves a blank cell and
        // the text keeps the width computed by `SmallCapsWidth`.
        penX += 6 * scale;
    }
}

}  // namespace zxart
