// Row conventions of the screen font, checked glyph by glyph: where letters,
// accents, descenders, shades and box lines may put ink, and that box lines
// meet the cell edges where the neighbouring cells expect them.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "text/ScreenFont.h"

namespace {

using zx::text::FirstGlyphCode;
using zx::text::GlyphHeight;
using zx::text::LastGlyphCode;
using zx::text::ScreenFont;

// Glyphs lie one after another, GlyphHeight bytes each and one byte per row, so row 4 of the
// second glyph is at GlyphHeight + 4. The code must not be below FirstGlyphCode: the subtraction
// is unsigned and would wrap to a huge index.
std::uint8_t Row(unsigned code, unsigned row) {
    return ScreenFont[(code - FirstGlyphCode) * GlyphHeight + row];
}

// Column 0 is the leftmost pixel and the highest bit; column 3 tests 0x80 >> 3 = 0x10.
bool Pixel(unsigned code, unsigned row, unsigned column) {
    return (Row(code, row) & (0x80u >> column)) != 0;
}

// First and last row that hold ink; {16, -1} for an empty glyph.
struct InkRows {
    int top = 16;
    int bottom = -1;
};

InkRows InkRowsOf(unsigned code) {
    InkRows rows;
    for (int r = 0; r < GlyphHeight; ++r) {
        if (Row(code, static_cast<unsigned>(r)) != 0) {
            // The starting value 16 also means that no ink has been found yet, so top is set once,
            // while bottom is overwritten by each later row with ink. A gap inside the glyph, as
            // under the dot of an i, does not end the search.
            if (rows.top == 16) {
                rows.top = r;
            }
            rows.bottom = r;
        }
    }
    return rows;
}

int InkCount(unsigned code) {
    int count = 0;
    for (unsigned r = 0; r < GlyphHeight; ++r) {
        for (unsigned c = 0; c < 8; ++c) {
            count += Pixel(code, r, c) ? 1 : 0;
        }
    }
    return count;
}

// The codes the font leaves blank. The test below checks both directions, so drawing one of these
// glyphs means taking its code out of this list, and blanking another means adding it.
bool IsEmptyCode(unsigned code) {
    return code == 0x20 || (code >= 0x83 && code <= 0x8B) || code == 0x8D || code == 0x8E ||
           code == 0x91 || (code >= 0x9B && code <= 0x9F) || (code >= 0xA4 && code <= 0xA6);
}

TEST(FontRules, EmptyGlyphsAreBlankAndAllOthersHaveInk) {
    for (unsigned code = FirstGlyphCode; code <= LastGlyphCode; ++code) {
        if (IsEmptyCode(code)) {
            EXPECT_EQ(InkCount(code), 0) << "code " << std::hex << code;
        } else {
            EXPECT_GT(InkCount(code), 0) << "code " << std::hex << code;
        }
    }
}

TEST(FontRules, LettersAndPunctuationKeepRowsZeroAndFifteenClear) {
    // The range stops before the shades and box characters, since box lines must use rows 0 and 15
    // to join the cells above and below.
    for (unsigned code = 0x21; code <= 0xAF; ++code) {
        EXPECT_EQ(Row(code, 0), 0) << "code " << std::hex << code;
        EXPECT_EQ(Row(code, 15), 0) << "code " << std::hex << code;
    }
}

TEST(FontRules, CapitalsAndDigitsFillRowsFourToEleven) {
    for (unsigned code = 'A'; code <= 'Z'; ++code) {
        // Top and bottom are exact, so each capital is eight rows high and none, Q included, may
        // have a tail below row 11.
        EXPECT_EQ(InkRowsOf(code).top, 4) << static_cast<char>(code);
        EXPECT_EQ(InkRowsOf(code).bottom, 11) << static_cast<char>(code);
    }
    for (unsigned code = '0'; code <= '9'; ++code) {
        EXPECT_EQ(InkRowsOf(code).top, 4) << static_cast<char>(code);
        EXPECT_EQ(InkRowsOf(code).bottom, 11) << static_cast<char>(code);
    }
}

TEST(FontRules, SmallLettersSitOnTheXHeightWithAscendersAndDescenders) {
    // The dots of i and j count as ink, which puts both letters here. The j is in both lists: it
    // starts in row 4 and ends below the baseline.
    constexpr std::array<char, 9> ascenders{'b', 'd', 'f', 'h', 'i', 'j', 'k', 'l', 't'};
    constexpr std::array<char, 5> descenders{'g', 'j', 'p', 'q', 'y'};
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        bool ascends = false;
        for (char a : ascenders) {
            ascends = ascends || a == letter;
        }
        bool descends = false;
        for (char d : descenders) {
            descends = descends || d == letter;
        }
        const InkRows rows = InkRowsOf(static_cast<unsigned char>(letter));
        EXPECT_EQ(rows.top, ascends ? 4 : 6) << letter;
        // Every small letter stands on row 11, the baseline.
        EXPECT_NE(Row(static_cast<unsigned char>(letter), 11), 0) << letter;
        if (descends) {
            // A descender may end in row 12, 13 or 14, which keeps row 15 clear as the test above
            // demands.
            EXPECT_GE(rows.bottom, 12) << letter;
            EXPECT_LE(rows.bottom, 14) << letter;
        } else {
            EXPECT_EQ(rows.bottom, 11) << letter;
        }
    }
}

struct AccentedLetter {
    unsigned code;
    char base;
};

// Several codes share a base letter, such as 0x93, 0x94 and 0xA2 with o. A code listed here must
// repeat the rows of its base exactly, and it is also compared with all the others for being
// distinct.
constexpr std::array<AccentedLetter, 18> AccentedLetters{{
    {0x81, 'u'},
    {0x82, 'e'},
    {0x8C, 'I'},
    {0x8F, 'A'},
    {0x90, 'E'},
    {0x93, 'o'},
    {0x94, 'o'},
    {0x95, 'O'},
    {0x96, 'u'},
    {0x97, 'U'},
    {0x98, 'U'},
    {0x99, 'O'},
    {0x9A, 'U'},
    {0xA0, 'a'},
    {0xA1, 'i'},
    {0xA2, 'o'},
    {0xA3, 'u'},
    {0xA7, 'O'},
}};

TEST(FontRules, AccentsSitInRowsOneToThreeOverTheirBaseLetter) {
    for (const AccentedLetter& letter : AccentedLetters) {
        const bool capital = letter.base >= 'A' && letter.base <= 'Z';
        const unsigned base = static_cast<unsigned char>(letter.base);
        SCOPED_TRACE(testing::Message() << "code " << std::hex << letter.code);
        EXPECT_EQ(Row(letter.code, 0), 0);
        // The rows are joined with OR, so ink in one of the three is enough and a flat accent need
        // not fill them all.
        EXPECT_NE(Row(letter.code, 1) | Row(letter.code, 2) | Row(letter.code, 3), 0);
        // Below the accent the glyph is its base letter; the small i loses its dot.
        const unsigned firstBaseRow = capital ? 4u : 6u;
        // Capitals are compared from row 4 and small letters from row 6, down to the last row. A
        // change to a base letter therefore has to be made in its accented forms too.
        for (unsigned r = firstBaseRow; r < GlyphHeight; ++r) {
            EXPECT_EQ(Row(letter.code, r), Row(base, r)) << "row " << r;
        }
        // For small letters rows 4 and 5 must be blank, which keeps the accent apart from the
        // letter and shows that the dot of the i is gone. For capitals firstBaseRow is 4 and the
        // loop does not run.
        for (unsigned r = 4; r < firstBaseRow; ++r) {
            EXPECT_EQ(Row(letter.code, r), 0) << "row " << r;
        }
    }
}

TEST(FontRules, AccentedLettersAreAllDistinct) {
    for (std::size_t i = 0; i < AccentedLetters.size(); ++i) {
        // Starting at i + 1 compares each pair once and no letter with itself. Letters with the
        // same base can differ only above the rows they share with it, so for them this tests the
        // accents.
        for (std::size_t j = i + 1; j < AccentedLetters.size(); ++j) {
            bool differs = false;
            for (unsigned r = 0; r < GlyphHeight; ++r) {
                differs =
                    differs || Row(AccentedLetters[i].code, r) != Row(AccentedLetters[j].code, r);
            }
            EXPECT_TRUE(differs) << std::hex << AccentedLetters[i].code << " and "
                                 << AccentedLetters[j].code;
        }
    }
}

TEST(FontRules, ShadesFillRowsFourToTwelveWithRisingDensity) {
    int previous = 0;
    for (unsigned code = 0xB0; code <= 0xB2; ++code) {
        for (unsigned r = 0; r < GlyphHeight; ++r) {
            if (r >= 4 && r <= 12) {
                EXPECT_NE(Row(code, r), 0) << std::hex << code << " row " << std::dec << r;
            } else {
                EXPECT_EQ(Row(code, r), 0) << std::hex << code << " row " << std::dec << r;
            }
        }
        // Each shade must have more ink than the one before; starting from 0, the first only needs
        // some ink.
        EXPECT_GT(InkCount(code), previous) << std::hex << code;
        previous = InkCount(code);
    }
}

// Arms of a box-drawing character: 0 none, 1 single line, 2 double line.
struct BoxArms {
    unsigned code;
    int up, down, left, right;
};

// One entry for each code from 0xB3 to 0xDA. For 0xB5, {1, 1, 2, 0} is a single vertical line
// through the cell with a double arm to the left: rows 0 and 15 must be 0x10, column 0 must have
// bits 7 and 9 set, and column 7 must be empty.
constexpr std::array<BoxArms, 40> BoxCharacters{{
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
}};

// Row 0 or 15 where a vertical arm leaves the cell: single line in column 3,
// double in columns 2 and 4.
std::uint8_t VerticalEdge(int style) {
    // With column 0 as the highest bit, column 3 is 0x10, and columns 2 and 4 are 0x20 | 0x08 =
    // 0x28. The style is used as an index without a check, so the arms in the table may only be 0,
    // 1 or 2.
    constexpr std::array<std::uint8_t, 3> edges{0x00, 0x10, 0x28};
    return edges[static_cast<std::size_t>(style)];
}

// Column 0 or 7 where a horizontal arm leaves the cell, one bit per row:
// single line in row 8, double in rows 7 and 9.
std::uint16_t HorizontalEdge(int style) {
    constexpr std::array<std::uint16_t, 3> edges{0x0000, 1u << 8, (1u << 7) | (1u << 9)};
    return edges[static_cast<std::size_t>(style)];
}

// Gathers one pixel column into a word where bit r stands for row r, so the top row is the lowest
// bit. Row works the other way round, with its first column in the highest bit.
std::uint16_t Column(unsigned code, unsigned column) {
    std::uint16_t bits = 0;
    for (unsigned r = 0; r < GlyphHeight; ++r) {
        if (Pixel(code, r, column)) {
            bits = static_cast<std::uint16_t>(bits | (1u << r));
        }
    }
    return bits;
}

TEST(FontRules, BoxLinesReachTheCellEdgesWhereNeighboursJoin) {
    for (const BoxArms& box : BoxCharacters) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << box.code);
        // The edges are compared for equality, so an arm of 0 demands a blank edge and stray
        // pixels fail as well as missing ones. Opposite edges use the same patterns, which is why
        // a right arm in one cell meets a left arm of the same style in the next.
        EXPECT_EQ(Row(box.code, 0), VerticalEdge(box.up));
        EXPECT_EQ(Row(box.code, 15), VerticalEdge(box.down));
        EXPECT_EQ(Column(box.code, 0), HorizontalEdge(box.left));
        EXPECT_EQ(Column(box.code, 7), HorizontalEdge(box.right));
    }
}

TEST(FontRules, BlocksCoverTheirPartOfTheCell) {
    for (unsigned r = 0; r < GlyphHeight; ++r) {
        EXPECT_EQ(Row(0xDB, r), 0xFF) << "full block row " << r;
        // The lower half starts in row 8 and the upper half ends in row 7, so the two fill the
        // cell without gap or overlap. The left and right halves do the same across a row: 0xF0 |
        // 0x0F = 0xFF.
        EXPECT_EQ(Row(0xDC, r), r >= 8 ? 0xFF : 0x00) << "lower half row " << r;
        EXPECT_EQ(Row(0xDD, r), 0xF0) << "left half row " << r;
        EXPECT_EQ(Row(0xDE, r), 0x0F) << "right half row " << r;
        EXPECT_EQ(Row(0xDF, r), r < 8 ? 0xFF : 0x00) << "upper half row " << r;
    }
}

}  // namespace
