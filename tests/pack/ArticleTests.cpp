#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArticleLayout.h"
#include "ArticleText.h"

namespace zx::pack {
namespace {

using Bytes = std::vector<std::uint8_t>;

ArticleSource Parse(const std::string& text, Diagnostics& diagnostics, int article = 7) {
    ArticleSource source;
    ParseArticle(text, "07.txt", article, source, diagnostics);
    return source;
}

bool HasMessage(const std::vector<std::string>& messages, const std::string& part) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line + "\n";
    }
    return text;
}

TEST(ArticleText, EncodesCharactersMarkupAndLiteralBraces) {
    Diagnostics d;
    const auto source = Parse("{cyan}Ő{normal} {{x} é⌂░▀\r\n", d);
    ASSERT_FALSE(d.Failed()) << d.Errors().front();
    ASSERT_EQ(source.pages.size(), 1u);
    ASSERT_EQ(source.pages[0].lines.size(), 1u);
    const auto& line = source.pages[0].lines[0];
    EXPECT_EQ(line.bytes,
              (Bytes{0x0F, 0xA7, 0x0E, ' ', '{', 'x', '}', ' ', 0x82, 0x7F, 0xB0, 0xDF}));
    EXPECT_EQ(line.width, 10);
    for (const auto& [name, code] : std::vector<std::pair<std::string, int>>{{"normal", 0x0E},
                                                                             {"cyan", 0x0F},
                                                                             {"green", 0x10},
                                                                             {"white", 0x11},
                                                                             {"teal", 0x0B},
                                                                             {"yellow", 0x12},
                                                                             {"red", 0x13}}) {
        EXPECT_EQ(ColourCodeFor(name), code) << name;
    }
}

TEST(ArticleText, ReportsFaultsWithFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"ok\nabcä\n", "07.txt:2:4: character 'ä' (U+00E4)"},
        {"x{blue}y\n", "07.txt:1:2: unknown markup '{blue}'"},
        {"x{cyan\n", "07.txt:1:2: '{' without its '}'"},
        {"a\tb\n", "07.txt:1:2: tab character"},
        {"ab\xC3\n", "07.txt:1:3: not valid UTF-8"},
        {"„idézet”\n", "07.txt:1:1: character '„'"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        Parse(c.text, d);
        EXPECT_TRUE(d.Failed()) << c.text;
        EXPECT_TRUE(HasMessage(d.Errors(), c.message))
            << c.text << " gave: " << (d.Errors().empty() ? "" : d.Errors().front());
    }
}

TEST(ArticleText, DropsCommentsAndBlankLinesAtAPagesEnd) {
    Diagnostics d;
    const auto source = Parse(";; a note\n\nfirst\n;; another\n\n  \n@page\nsecond\n\n", d);
    ASSERT_FALSE(d.Failed());
    ASSERT_EQ(source.pages.size(), 2u);
    EXPECT_EQ(source.pages[0].lines.size(), 2u);  // the leading blank line stays
    EXPECT_EQ(source.pages[1].lines.size(), 1u);
}

ArticleEntry Entry(int pages, std::uint32_t stored, std::vector<std::uint32_t> fixed = {}) {
    ArticleEntry entry;
    entry.number = 7;
    entry.pages = pages;
    entry.stored = stored;
    entry.save = stored;
    entry.pageLengths = std::move(fixed);
    return entry;
}

TEST(ArticleLayout, ShortPagesEndInFFhAndTakePaddingAfterIt) {
    Diagnostics d;
    const auto source = Parse("ab\n{red}c\n@page\nd\n", d);
    ArticleLayout layout;
    ASSERT_TRUE(LayoutArticle(source, Entry(2, 30), true, layout, d));
    ASSERT_EQ(layout.bytes.size(), 30u);
    ASSERT_EQ(layout.pages.size(), 2u);
    // Page 1: "ab" CR LF, 13h "c" CR LF, FFh = 9 bytes of text; page 2: 4.
    EXPECT_EQ(layout.pages[0].text, 9u);
    EXPECT_EQ(layout.pages[1].text, 4u);
    EXPECT_EQ(layout.pages[0].Length() + layout.pages[1].Length(), 30u);
    const Bytes page1(layout.bytes.begin(), layout.bytes.begin() + 10);
    EXPECT_EQ(page1, (Bytes{'a', 'b', 0x0D, 0x0A, 0x13, 'c', 0x0D, 0x0A, 0xFF, ' '}));
    // Padding goes after each FFh, in proportion to the pages' text.
    for (std::size_t i = 9; i < layout.pages[0].Length(); ++i) {
        EXPECT_EQ(layout.bytes[i], ' ');
    }
    EXPECT_EQ(layout.pages[0].padding, 11u);  // 17 padding bytes shared 9:4
    EXPECT_EQ(layout.pages[1].padding, 6u);
    EXPECT_EQ(layout.bytes.back(), ' ');
}

TEST(ArticleLayout, AFullPagePadsWithSpacesBeforeLineEnds) {
    Diagnostics d;
    const auto source =
        Parse(Lines(34, std::string(64, 'x')) + std::string(60, 'y') + "\n@page\nz\n", d);
    ArticleLayout layout;
    // Page 1 has 35 lines, no FFh, and room for 4 spaces only; page 2 takes the rest.
    const std::uint32_t page1 = 35 * 66 - 4;
    ASSERT_TRUE(LayoutArticle(source, Entry(2, page1 + 4 + 3 + 50), false, layout, d))
        << d.Errors().front();
    EXPECT_EQ(layout.pages[0].padding, 4u);
    EXPECT_EQ(layout.pages[0].Length(), 35u * 66u);
    EXPECT_EQ(std::count(layout.bytes.begin(), layout.bytes.begin() + 35 * 66, 0xFF), 0);
    const Bytes last(layout.bytes.begin() + 34 * 66, layout.bytes.begin() + 35 * 66);
    EXPECT_EQ(last, [] {
        Bytes b(60, 'y');
        b.insert(b.end(), 4, ' ');
        b.push_back(0x0D);
        b.push_back(0x0A);
        return b;
    }());
}

TEST(ArticleLayout, FixedPageLengthsAreFilledExactly) {
    Diagnostics d;
    const auto source = Parse("one\n@page\ntwo\n@page\nthree\n", d);
    ArticleLayout layout;
    ASSERT_TRUE(LayoutArticle(source, Entry(3, 100, {20, 30}), true, layout, d));
    EXPECT_EQ(layout.pages[0].Length(), 20u);
    EXPECT_EQ(layout.pages[1].Length(), 30u);
    EXPECT_EQ(layout.pages[2].Length(), 50u);
    EXPECT_TRUE(layout.pages[0].fixed);
    EXPECT_FALSE(layout.pages[2].fixed);
    EXPECT_EQ(layout.bytes[20], 't');
    EXPECT_EQ(layout.bytes[50], 't');
}

TEST(ArticleLayout, TooMuchTextNamesArticlePageAndExcess) {
    struct Case {
        const char* name;
        std::string text;
        ArticleEntry entry;
        const char* message;
    };
    const Case cases[] = {
        {"over a fixed page", "abcdef\n@page\nx\n", Entry(2, 40, {8}),
         "article 7 page 1: 9 bytes of text, 1 over its fixed length of 8"},
        {"over the stored length", "abcdef\n@page\nxyz\n", Entry(2, 12),
         "article 7 page 2: the text runs 3 bytes past the article's stored length of 12"},
        {"wrong page count", "a\n@page\nb\n", Entry(3, 40),
         "article 7: 2 pages in the source, "
         "the manifest says 3"},
        {"full fixed page without room", Lines(35, std::string(64, 'x')) + "@page\nb\n",
         Entry(2, 3000, {35 * 66 + 1}), "leave room for 0 spaces"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        const auto source = Parse(c.text, d);
        ArticleLayout layout;
        EXPECT_FALSE(LayoutArticle(source, c.entry, true, layout, d)) << c.name;
        EXPECT_TRUE(HasMessage(d.Errors(), c.message))
            << c.name << " gave: " << (d.Errors().empty() ? "" : d.Errors().front());
    }
}

TEST(ArticleLayout, WarnsAboutPagesPaddedByMoreThanTenPercent) {
    Diagnostics d;
    const auto source = Parse(std::string(60, 'a') + "\n", d);  // 63 bytes of text
    ArticleLayout layout;
    ASSERT_TRUE(LayoutArticle(source, Entry(1, 70), true, layout, d));
    EXPECT_TRUE(d.Warnings().empty());  // 7 of 70: 10.0%
    ASSERT_TRUE(LayoutArticle(source, Entry(1, 71), true, layout, d));
    ASSERT_EQ(d.Warnings().size(), 1u);
    EXPECT_TRUE(HasMessage(d.Warnings(), "article 7 page 1: 8 of 71 bytes are padding"));
}

TEST(ArticleLayout, BlankStandInFillsTheStoredLength) {
    const auto source = BlankArticle(3);
    Diagnostics d;
    ArticleLayout layout;
    ASSERT_TRUE(LayoutArticle(source, Entry(3, 89, {10, 20}), false, layout, d));
    EXPECT_EQ(layout.bytes.size(), 89u);
    EXPECT_EQ(layout.bytes[0], 0x0D);
    EXPECT_EQ(layout.bytes[2], 0xFF);
    EXPECT_EQ(layout.bytes[10], 0x0D);
}

}  // namespace
}  // namespace zx::pack
