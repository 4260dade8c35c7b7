#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FontReader.h"

namespace zx::pack {
namespace {

std::string Glyph(int code, const std::string& row = "........", int rows = 16) {
    char header[32];
    std::snprintf(header, sizeof header, "glyph 0x%02X name\n", code);
    std::string text = header;
    for (int r = 0; r < rows; ++r) {
        text += (r == 4 ? row : std::string("........")) + "\n";
    }
    return text + "\n";
}

std::string FullFont(int skip = -1) {
    std::string text = "; comment\n\n";
    for (int code = FirstGlyph; code <= LastGlyph; ++code) {
        if (code != skip) {
            text += Glyph(code, IsEmptyGlyph(code) ? "........" : "#......#");
        }
    }
    return text;
}

bool HasMessage(const std::vector<std::string>& messages, const std::string& part) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

TEST(FontReader, BuildsTheTableRowByRowWithBit7Leftmost) {
    Diagnostics d;
    FontTable font{};
    ASSERT_TRUE(ParseFont(FullFont(), "font.txt", false, font, d));
    EXPECT_EQ(font[(0x41 - 0x20) * 16 + 4], 0x81);
    EXPECT_EQ(font[(0x41 - 0x20) * 16 + 3], 0x00);
    EXPECT_EQ(font[(0x83 - 0x20) * 16 + 4], 0x00);
}

TEST(FontReader, ReportsFaults) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"missing glyph", FullFont(0x41), "1 glyphs missing: 0x41"},
        {"twice", FullFont() + Glyph(0x41), "glyph 0x41 again"},
        {"out of range", FullFont() + Glyph(0xE0), "outside the font's codes"},
        {"bad row", FullFont(0x42) + Glyph(0x42, "#..x...."), "glyph 0x42 row 4"},
        {"short row", FullFont(0x42) + Glyph(0x42, "#.."), "expected 8 characters"},
        {"ink in an empty glyph", FullFont(0x84) + Glyph(0x84, "...#...."), "0x84 must be empty"},
        {"too few rows", FullFont(0xDF) + Glyph(0xDF, "........", 10),
         "glyph 0xDF row 10: expected 8 characters"},
        {"bad header", "glyph 41\n" + FullFont(), "expected 'glyph 0xNN"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        FontTable font{};
        EXPECT_FALSE(ParseFont(c.text, "font.txt", false, font, d)) << c.name;
        EXPECT_TRUE(HasMessage(d.Errors(), c.message))
            << c.name << " gave: " << (d.Errors().empty() ? "(nothing)" : d.Errors().front());
    }
}

TEST(FontReader, DraftLeavesMissingGlyphsEmptyWithAWarning) {
    Diagnostics d;
    FontTable font{};
    EXPECT_TRUE(ParseFont(FullFont(0x41), "font.txt", true, font, d));
    EXPECT_FALSE(d.Failed());
    ASSERT_EQ(d.Warnings().size(), 1u);
    EXPECT_EQ(font[(0x41 - 0x20) * 16 + 4], 0x00);
}

}  // namespace
}  // namespace zx::pack
