#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContentsLayout.h"
#include "Manifest.h"

namespace zx::pack {
namespace {

std::string Text(const std::vector<std::uint8_t>& codes) {
    return {codes.begin(), codes.end()};
}

bool HasMessage(const std::vector<std::string>& messages, const std::string& part) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

ContentsLine Only(const std::string& source) {
    Diagnostics d;
    ContentsSource contents;
    EXPECT_TRUE(ParseContents("@page\n" + source + "\n", "contents.txt", contents, d))
        << (d.Errors().empty() ? "" : d.Errors().front());
    EXPECT_EQ(contents.pages.size(), 1u);
    return contents.pages.at(0).at(0);
}

TEST(ContentsLine, LaysOutEachKindInItsStyle) {
    struct Case {
        const char* source;
        std::string expected;
    };
    const Case cases[] = {
        {"heading HIREK ES PLETYKAK",
         std::string(23, '=') + "HIREK=ES=PLETYKAK" + std::string(24, '=')},
        {"subheading Demo", "  -Demo" + std::string(57, '-')},
        {"entry Bekoszonto [ZED]", "Bekoszonto" + std::string(49, '.') + "[ZED]"},
        {"spacer", std::string(64, ' ')},
        {"blank", std::string(64, ' ')},
    };
    for (const auto& c : cases) {
        const auto text = Text(ContentsLineText(Only(c.source)));
        EXPECT_EQ(text.size(), 64u) << c.source;
        EXPECT_EQ(text, c.expected) << c.source;
    }
}

TEST(ContentsLine, EncodesHungarianLetters) {
    const auto line = Only("entry Játékok [GÁB]");
    EXPECT_EQ(line.name, (std::vector<std::uint8_t>{'J', 0xA0, 't', 0x82, 'k', 'o', 'k'}));
    const auto text = ContentsLineText(line);
    EXPECT_EQ(text[63], ']');
    EXPECT_EQ(text[59], '[');
    EXPECT_EQ(text[61], 0x8F);
}

TEST(ContentsLine, ReportsFaults) {
    struct Case {
        std::string source;
        const char* message;
    };
    const Case cases[] = {
        {"@page\nentry Tíz ä [X]", "contents.txt:2:11: character 'ä'"},
        {"@page\nentry No tag here", "contents.txt:2: expected 'entry TITLE [TAG]'"},
        {"@page\nentry " + std::string(59, 'x') + " [ABC]", "entry needs 65 characters, 1 over 64"},
        {"@page\nheading " + std::string(63, 'x'), "1 over the 62"},
        {"@page\nfooter x", "unknown line kind 'footer'"},
        {"spacer", "must start with @page"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        ContentsSource contents;
        ParseContents(c.source, "contents.txt", contents, d);
        EXPECT_TRUE(HasMessage(d.Errors(), c.message))
            << c.source << " gave: " << (d.Errors().empty() ? "(nothing)" : d.Errors().front());
    }
}

Manifest SmallManifest() {
    Manifest manifest;
    ContentsPageEntry page;
    page.number = 1;
    page.lines = 5;
    page.entries = 3;
    page.layout = {ContentsKind::Heading, ContentsKind::Entry, ContentsKind::Blank,
                   ContentsKind::Entry, ContentsKind::Entry};
    manifest.contentsPages.push_back(page);
    return manifest;
}

TEST(ContentsLayout, GivesKindBytesAndEntryRows) {
    Diagnostics d;
    ContentsSource contents;
    ASSERT_TRUE(
        ParseContents(";; comment\n@page\nheading A\nentry B [C]\n\nblank\nentry D [E]\n"
                      "entry F [G]\n",
                      "contents.txt", contents, d));
    ContentsTables tables;
    ASSERT_TRUE(LayoutContents(contents, SmallManifest(), "contents.txt", tables, d));
    ASSERT_EQ(tables.text.size(), 5u * 67u);
    const std::uint8_t kinds[] = {0x0B, 0x0E, 0x0E, 0x0E, 0x0E};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(tables.text[i * 67], kinds[i]) << "line " << i;
        EXPECT_EQ(tables.text[i * 67 + 65], 0x0D);
        EXPECT_EQ(tables.text[i * 67 + 66], 0x0A);
    }
    EXPECT_EQ(tables.entryRows, (std::vector<std::uint8_t>{1, 3, 4}));
    EXPECT_EQ(tables.pageLines, (std::vector<std::uint8_t>{5}));
    EXPECT_EQ(tables.pageEntries, (std::vector<std::uint8_t>{3}));
}

TEST(ContentsLayout, ChecksTheKindOfEveryLineAndTheCounts) {
    Diagnostics d;
    ContentsSource contents;
    ASSERT_TRUE(ParseContents("@page\nheading A\nentry B [C]\nspacer\nentry D [E]\n",
                              "contents.txt", contents, d));
    ContentsTables tables;
    EXPECT_FALSE(LayoutContents(contents, SmallManifest(), "contents.txt", tables, d));
    EXPECT_TRUE(HasMessage(d.Errors(),
                           "contents.txt:4: contents page 1 line 2 is a spacer; the issue has a "
                           "blank there"));
    EXPECT_TRUE(HasMessage(d.Errors(), "has 4 lines and 2 entries; the manifest says 5 and 3"));
}

TEST(ContentsLayout, DraftFillsMissingLinesByTheLayout) {
    Diagnostics d;
    ContentsSource contents;
    ASSERT_TRUE(ParseContents("@page\nheading A\nentry B [C]\n", "contents.txt", contents, d));
    FillMissingContents(SmallManifest(), contents, d);
    EXPECT_EQ(d.Warnings().size(), 1u);
    ContentsTables tables;
    ASSERT_TRUE(LayoutContents(contents, SmallManifest(), "contents.txt", tables, d))
        << d.Errors().front();
    EXPECT_EQ(tables.entryRows, (std::vector<std::uint8_t>{1, 3, 4}));
    EXPECT_EQ(tables.text[2 * 67], 0x20);  // the blank line became a spacer
    EXPECT_EQ(Text({tables.text.begin() + 3 * 67 + 1, tables.text.begin() + 3 * 67 + 11}),
              "Article 02");
}

}  // namespace
}  // namespace zx::pack
