#include "machine/TextFont.h"

#include <cstring>

namespace zx::machine {

namespace {

// Printable ASCII drawn on a grid of 5 columns and 8 rows ('#' ink): capitals
// and digits on rows 0 to 6, descenders on row 7. A cell doubles each row
// and thickens each stroke one pixel to the right.
struct AsciiGlyph {
    char character;
    const char* rows;  // 8 groups of 5, separated by spaces
};

constexpr AsciiGlyph Ascii[] = {
    {'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.. ....."},
    {'"', ".#.#. .#.#. ..... ..... ..... ..... ..... ....."},
    {'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#. ....."},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.. ....."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...## ....."},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.# ....."},
    {'\'', "..#.. ..#.. ..... ..... ..... ..... ..... ....."},
    {'(', "...#. ..#.. .#... .#... .#... ..#.. ...#. ....."},
    {')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#... ....."},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.. ..... ....."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ..... ....."},
    {',', "..... ..... ..... ..... ..... .##.. ..#.. .#..."},
    {'-', "..... ..... ..... ##### ..... ..... ..... ....."},
    {'.', "..... ..... ..... ..... ..... .##.. .##.. ....."},
    {'/', "..... ....# ...#. ..#.. .#... #.... ..... ....."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###. ....."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###. ....."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... ##### ....."},
    {'3', "##### ...#. ..#.. ...#. ....# #...# .###. ....."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#. ....."},
    {'5', "##### #.... ####. ....# ....# #...# .###. ....."},
    {'6', "..##. .#... #.... ####. #...# #...# .###. ....."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#... ....."},
    {'8', ".###. #...# #...# .###. #...# #...# .###. ....."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.. ....."},
    {':', "..... .##.. .##.. ..... .##.. .##.. ..... ....."},
    {';', "..... .##.. .##.. ..... .##.. ..#.. .#... ....."},
    {'<', "...#. ..#.. .#... #.... .#... ..#.. ...#. ....."},
    {'=', "..... ..... ##### ..... ##### ..... ..... ....."},
    {'>', ".#... ..#.. ...#. ....# ...#. ..#.. .#... ....."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.. ....."},
    {'@', ".###. #...# ....# .##.# #.#.# #.#.# .###. ....."},
    {'A', ".###. #...# #...# ##### #...# #...# #...# ....."},
    {'B', "####. #...# #...# ####. #...# #...# ####. ....."},
    {'C', ".###. #...# #.... #.... #.... #...# .###. ....."},
    {'D', "###.. #..#. #...# #...# #...# #..#. ###.. ....."},
    {'E', "##### #.... #.... ####. #.... #.... ##### ....."},
    {'F', "##### #.... #.... ####. #.... #.... #.... ....."},
    {'G', ".###. #...# #.... #.### #...# #...# .#### ....."},
    {'H', "#...# #...# #...# ##### #...# #...# #...# ....."},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###. ....."},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.. ....."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...# ....."},
    {'L', "#.... #.... #.... #.... #.... #.... ##### ....."},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...# ....."},
    {'N', "#...# #...# ##..# #.#.# #..## #...# #...# ....."},
    {'O', ".###. #...# #...# #...# #...# #...# .###. ....."},
    {'P', "####. #...# #...# ####. #.... #.... #.... ....."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.# ....."},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...# ....."},
    {'S', ".#### #.... #.... .###. ....# ....# ####. ....."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ....."},
    {'U', "#...# #...# #...# #...# #...# #...# .###. ....."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.. ....."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#. ....."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...# ....."},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.. ....."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... ##### ....."},
    {'[', ".###. .#... .#... .#... .#... .#... .###. ....."},
    {'\\', "..... #.... .#... ..#.. ...#. ....# ..... ....."},
    {']', ".###. ...#. ...#. ...#. ...#. ...#. .###. ....."},
    {'^', "..#.. .#.#. #...# ..... ..... ..... ..... ....."},
    {'_', "..... ..... ..... ..... ..... ..... ##### ....."},
    {'`', ".#... ..#.. ..... ..... ..... ..... ..... ....."},
    {'a', "..... ..... .###. ....# .#### #...# .#### ....."},
    {'b', "#.... #.... #.##. ##..# #...# #...# ####. ....."},
    {'c', "..... ..... .###. #.... #.... #...# .###. ....."},
    {'d', "....# ....# .##.# #..## #...# #...# .#### ....."},
    {'e', "..... ..... .###. #...# ##### #.... .###. ....."},
    {'f', "..##. .#..# .#... ###.. .#... .#... .#... ....."},
    {'g', "..... ..... .#### #...# #...# .#### ....# .###."},
    {'h', "#.... #.... #.##. ##..# #...# #...# #...# ....."},
    {'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###. ....."},
    {'j', "...#. ..... ..##. ...#. ...#. ...#. #..#. .##.."},
    {'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#. ....."},
    {'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###. ....."},
    {'m', "..... ..... ##.#. #.#.# #.#.# #...# #...# ....."},
    {'n', "..... ..... #.##. ##..# #...# #...# #...# ....."},
    {'o', "..... ..... .###. #...# #...# #...# .###. ....."},
    {'p', "..... ..... ####. #...# #...# ####. #.... #...."},
    {'q', "..... ..... .#### #...# #...# .#### ....# ....#"},
    {'r', "..... ..... #.##. ##..# #.... #.... #.... ....."},
    {'s', "..... ..... .###. #.... .###. ....# ####. ....."},
    {'t', ".#... .#... ###.. .#... .#... .#..# ..##. ....."},
    {'u', "..... ..... #...# #...# #...# #..## .##.# ....."},
    {'v', "..... ..... #...# #...# #...# .#.#. ..#.. ....."},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#. ....."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...# ....."},
    {'y', "..... ..... #...# #...# #...# .#### ....# .###."},
    {'z', "..... ..... ##### ...#. ..#.. .#... ##### ....."},
    {'{', "...#. ..#.. ..#.. .#... ..#.. ..#.. ...#. ....."},
    {'|', "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ....."},
    {'}', ".#... ..#.. ..#.. ...#. ..#.. ..#.. .#... ....."},
    {'~', "..... ..... .#... #.#.# ...#. ..... ..... ....."},
};

GlyphRows FromGrid(const char* rows) {
    GlyphRows glyph{};
    for (int row = 0; row < 8; ++row) {
        std::uint8_t bits = 0;
        for (int column = 0; column < 5; ++column) {
            if (rows[row * 6 + column] == '#') {
                // Column c lights pixels c+1 and c+2 of the 8-pixel row.
                bits |= static_cast<std::uint8_t>(0x60 >> column);
            }
        }
        glyph[static_cast<std::size_t>(row * 2)] = bits;
        glyph[static_cast<std::size_t>(row * 2 + 1)] = bits;
    }
    return glyph;
}

bool AsciiRows(std::uint8_t character, GlyphRows& glyph) {
    for (const AsciiGlyph& entry : Ascii) {
        if (static_cast<std::uint8_t>(entry.character) == character) {
            glyph = FromGrid(entry.rows);
            return true;
        }
    }
    return false;
}

// Letters with marks: a base letter and a mark above (or a cedilla below).
enum class Mark { Acute, Grave, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

struct MarkedLetter {
    std::uint8_t code;
    char base;
    Mark mark;
};

constexpr MarkedLetter Marked[] = {
    {0x80, 'C', Mark::Cedilla},    {0x81, 'u', Mark::Diaeresis}, {0x82, 'e', Mark::Acute},
    {0x83, 'a', Mark::Circumflex}, {0x84, 'a', Mark::Diaeresis}, {0x85, 'a', Mark::Grave},
    {0x86, 'a', Mark::Ring},       {0x87, 'c', Mark::Cedilla},   {0x88, 'e', Mark::Circumflex},
    {0x89, 'e', Mark::Diaeresis},  {0x8A, 'e', Mark::Grave},     {0x8B, 'i', Mark::Diaeresis},
    {0x8C, 'i', Mark::Circumflex}, {0x8D, 'i', Mark::Grave},     {0x8E, 'A', Mark::Diaeresis},
    {0x8F, 'A', Mark::Ring},       {0x90, 'E', Mark::Acute},     {0x93, 'o', Mark::Circumflex},
    {0x94, 'o', Mark::Diaeresis},  {0x95, 'o', Mark::Grave},     {0x96, 'u', Mark::Circumflex},
    {0x97, 'u', Mark::Grave},      {0x98, 'y', Mark::Diaeresis}, {0x99, 'O', Mark::Diaeresis},
    {0x9A, 'U', Mark::Diaeresis},  {0xA0, 'a', Mark::Acute},     {0xA1, 'i', Mark::Acute},
    {0xA2, 'o', Mark::Acute},      {0xA3, 'u', Mark::Acute},     {0xA4, 'n', Mark::Tilde},
    {0xA5, 'N', Mark::Tilde},
};

std::array<std::uint8_t, 2> MarkRows(Mark mark) {
    switch (mark) {
        case Mark::Acute:
            return {0x0C, 0x18};
        case Mark::Grave:
            return {0x30, 0x18};
        case Mark::Circumflex:
            return {0x18, 0x24};
        case Mark::Diaeresis:
            return {0x00, 0x6C};
        case Mark::Ring:
            return {0x18, 0x18};
        case Mark::Tilde:
            return {0x34, 0x58};
        case Mark::Cedilla:
            return {0x18, 0x30};
    }
    return {0, 0};
}

bool MarkedRows(std::uint8_t character, GlyphRows& glyph) {
    for (const MarkedLetter& entry : Marked) {
        if (entry.code != character) {
            continue;
        }
        AsciiRows(static_cast<std::uint8_t>(entry.base), glyph);
        const auto rows = MarkRows(entry.mark);
        if (entry.mark == Mark::Cedilla) {
            glyph[14] = rows[0];
            glyph[15] = rows[1];
        } else if (entry.base >= 'A' && entry.base <= 'Z') {
            // A capital moves down two pixels to make room for its mark.
            for (int row = 15; row >= 2; --row) {
                glyph[static_cast<std::size_t>(row)] = glyph[static_cast<std::size_t>(row - 2)];
            }
            glyph[0] = rows[0];
            glyph[1] = rows[1];
        } else {
            glyph[0] = 0;
            glyph[1] = rows[0];
            glyph[2] = rows[1];
            glyph[3] = 0;
        }
        return true;
    }
    return false;
}

// Box drawing B3h-DAh: the arms up, down, left and right, 0 none, 1 single,
// 2 double.
constexpr const char* BoxArms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",
};

GlyphRows BoxGlyph(const char* arms) {
    GlyphRows glyph{};
    const auto vertical = [&glyph](char weight, int from, int to) {
        const std::uint8_t bits = weight == '1' ? 0x18 : weight == '2' ? 0x66 : 0x00;
        for (int row = from; row <= to; ++row) {
            glyph[static_cast<std::size_t>(row)] |= bits;
        }
    };
    const auto horizontal = [&glyph](char weight, std::uint8_t half) {
        if (weight == '1') {
            glyph[7] |= half;
            glyph[8] |= half;
        } else if (weight == '2') {
            glyph[6] |= half;
            glyph[9] |= half;
        }
    };
    vertical(arms[0], 0, 8);
    vertical(arms[1], 7, 15);
    horizontal(arms[2], 0xF8);
    horizontal(arms[3], 0x1F);
    return glyph;
}

GlyphRows Fill(std::uint8_t even, std::uint8_t odd) {
    GlyphRows glyph{};
    for (std::size_t row = 0; row < glyph.size(); ++row) {
        glyph[row] = row % 2 == 0 ? even : odd;
    }
    return glyph;
}

}  // namespace

GlyphRows TextGlyph(std::uint8_t character) {
    GlyphRows glyph{};
    if (character == 0x00 || character == 0x20 || character == 0xFF) {
        return glyph;
    }
    if (AsciiRows(character, glyph) || MarkedRows(character, glyph)) {
        return glyph;
    }
    if (character >= 0xB3 && character <= 0xDA) {
        return BoxGlyph(BoxArms[character - 0xB3]);
    }
    switch (character) {
        case 0xB0:
            return Fill(0x88, 0x22);
        case 0xB1:
            return Fill(0xAA, 0x55);
        case 0xB2:
            return Fill(0x77, 0xDD);
        case 0xDB:
            return Fill(0xFF, 0xFF);
        case 0xDD:
            return Fill(0xF0, 0xF0);
        case 0xDE:
            return Fill(0x0F, 0x0F);
        case 0xDC:
        case 0xDF:
            for (std::size_t row = 0; row < glyph.size(); ++row) {
                glyph[row] = (row >= 8) == (character == 0xDC) ? 0xFF : 0x00;
            }
            return glyph;
        case 0xFA:
        case 0xF9:
            glyph[7] = glyph[8] = 0x18;
            return glyph;
        case 0xFE:
            for (std::size_t row = 4; row < 12; ++row) {
                glyph[row] = 0x3C;
            }
            return glyph;
        default:
            break;
    }
    // Anything else shows as a small hollow box.
    glyph[3] = glyph[12] = 0x7E;
    for (std::size_t row = 4; row < 12; ++row) {
        glyph[row] = 0x42;
    }
    return glyph;
}

}  // namespace zx::machine
