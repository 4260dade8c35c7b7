// The editions of the built issue against the issue's sources: every
// article's text page by page, the contents, the title picture; and the
// reader's drawing rules on small articles of our own.

#include <gtest/gtest.h>

#include "Files.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Charset.h"
#include "Contrast.h"
#include "Edition.h"
#include "HtmlEdition.h"
#include "Reflow.h"
#include "TextEdition.h"
#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "png/IndexedPng.h"

namespace zx::edition {
namespace {

using zx::testing::ReadFileBytes;
using zx::testing::ReadFileText;

using Bytes = std::vector<std::uint8_t>;

const Edition& BuiltEdition() {
    static const Edition edition = [] {
        Edition e;
        std::string error;
        const Bytes file = ReadFileBytes(ZX_TEST_ISSUE_EXE);
        EXPECT_TRUE(ReadIssueEdition(file, e, error)) << ZX_TEST_ISSUE_EXE << ": " << error;
        return e;
    }();
    return edition;
}

// An article's source as the screen shows it: comments and colour markup
// gone, "{{" a brace, each page's blank lines at its end dropped.
std::vector<std::vector<std::string>> SourcePages(int article) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.txt", article);
    std::string text = ReadFileText(std::filesystem::path(ZX_TEST_ISSUE_DIR) / "articles" / name);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind(";;", 0) == 0) {
            continue;
        }
        if (line == "@page") {
            pages.emplace_back();
            continue;
        }
        std::string shown;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line.compare(i, 2, "{{") == 0) {
                shown += '{';
                ++i;
            } else if (line[i] == '{') {
                i = line.find('}', i);
            } else {
                shown += line[i];
            }
        }
        shown.erase(shown.find_last_not_of(' ') + 1);
        pages.back().push_back(shown);
    }
    for (auto& page : pages) {
        while (!page.empty() && page.back().empty()) {
            page.pop_back();
        }
    }
    return pages;
}

TEST(IssueEdition, EveryArticleReadsAsItsSourcePageByPage) {
    const Edition& edition = BuiltEdition();
    ASSERT_EQ(edition.articles.size(), 58U);
    for (const Article& article : edition.articles) {
        std::vector<std::vector<std::string>> pages;
        for (const TextPage& page : article.pages) {
            pages.emplace_back();
            for (const TextLine& line : page) {
                pages.back().push_back(Utf8(line.Plain()));
            }
        }
        EXPECT_EQ(pages, SourcePages(article.number)) << "article " << article.number;
    }
}

TEST(IssueEdition, ContentsListEveryArticleInOrderUnderItsHeadings) {
    const Edition& edition = BuiltEdition();
    ASSERT_EQ(edition.contents.size(), 3U);
    std::vector<int> articles;
    int headings = 0;
    for (const auto& page : edition.contents) {
        for (const ContentsEntry& entry : page) {
            if (entry.kind == ContentsKind::Entry) {
                articles.push_back(entry.article);
                EXPECT_FALSE(entry.name.empty()) << entry.article;
                EXPECT_EQ(entry.tag.front(), U'[') << entry.article;
                EXPECT_EQ(entry.tag.back(), U']') << entry.article;
                EXPECT_EQ(entry.colour, Colour::Normal);
            } else if (entry.kind == ContentsKind::Heading) {
                ++headings;
                EXPECT_EQ(entry.colour, Colour::Teal);
                EXPECT_EQ(entry.name.find(U'='), std::u32string::npos);
            }
        }
    }
    ASSERT_EQ(articles.size(), 58U);
    for (int a = 1; a <= 58; ++a) {
        EXPECT_EQ(articles[static_cast<std::size_t>(a - 1)], a);
    }
    EXPECT_GT(headings, 0);
    EXPECT_EQ(Utf8(ArticleTitle(1)), "Beköszöntő: helló, itt a ZANDREX!");
    EXPECT_EQ(Utf8(ArticleTag(1)), "[ZED]");
}

TEST(IssueEdition, TitlePictureIsTheSourcePictureInTheScreensColours) {
    const Edition& edition = BuiltEdition();
    ASSERT_TRUE(edition.title.has_value());
    std::string error;
    const auto source =
        png::ReadIndexedPng(std::filesystem::path(ZX_TEST_ISSUE_DIR) / "pictures/title.png", error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(edition.title->width, 640);
    EXPECT_EQ(edition.title->height, 480);
    EXPECT_TRUE(edition.title->pixels == source->pixels);
    // 8 bits through the 6-bit DAC: the top six bits, repeated into the low two.
    for (std::size_t i = 0; i < 256; ++i) {
        const auto shown = [](std::uint8_t v) {
            return static_cast<std::uint8_t>((v & 0xFC) | (v >> 6));
        };
        const png::Rgb& from = source->palette[i];
        EXPECT_EQ(edition.title->palette[i],
                  (png::Rgb{shown(from.red), shown(from.green), shown(from.blue)}))
            << i;
    }
    EXPECT_EQ(edition.palette[0xFC], (png::Rgb{0x00, 0x51, 0x9A})) << "the normal text";
    EXPECT_EQ(edition.palette[0xFF], (png::Rgb{0x51, 0xFF, 0xFF})) << "light cyan";
}

TEST(IssueEdition, TextHasOnlyLineFeedsAndNoReplacementCharacters) {
    const Edition& edition = BuiltEdition();
    const std::string text = TextEdition(edition);
    std::u32string decoded;
    ASSERT_FALSE(pack::DecodeUtf8(text, decoded).has_value()) << "not UTF-8";
    EXPECT_EQ(decoded.find(U'\uFFFD'), std::u32string::npos);
    for (const char32_t c : decoded) {
        EXPECT_TRUE(c >= 0x20 || c == U'\n') << static_cast<unsigned>(c);
    }
    std::size_t markers = 0;
    for (const Article& article : edition.articles) {
        for (std::size_t p = 0; p < article.pages.size(); ++p) {
            const std::string marker = PageMarker(std::to_string(article.number) + ". cikk, ",
                                                  p + 1, article.pages.size());
            EXPECT_NE(text.find("\n" + marker), std::string::npos) << marker;
            ++markers;
        }
    }
    EXPECT_EQ(markers, 121U) << "the pages the manifest gives";
}

TEST(IssueEdition, HtmlHasAPagePerArticleLinkedFromTheContents) {
    const auto files = HtmlEdition(BuiltEdition());
    // The layout, the two colour sheets, the script, the contents, 58 articles.
    ASSERT_EQ(files.size(), 63U);
    EXPECT_EQ(files[0].first, StylesheetName);
    EXPECT_EQ(files[1].first, ReadableColours.name);
    EXPECT_EQ(files[2].first, OriginalColours.name);
    EXPECT_EQ(files[3].first, ScriptName);
    EXPECT_EQ(files[4].first, "index.html");
    for (int a = 1; a <= 58; ++a) {
        const auto& [name, html] = files[static_cast<std::size_t>(a + 4)];
        EXPECT_EQ(name, ArticlePageName(a));
        EXPECT_NE(files[4].second.find("href=\"" + name + "\""), std::string::npos) << name;
        EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"hu\">", 0), 0U) << name;
    }
    EXPECT_NE(files[2].second.find(".tag { color: #3c3c41; }"), std::string::npos);
}

TEST(IssueEdition, EveryTextColourIsReadableOnTheTextWindowsBlack) {
    const Edition& edition = BuiltEdition();
    const auto files = HtmlEdition(edition);
    for (int c = 0; c < ColourCount; ++c) {
        const auto colour = static_cast<Colour>(c);
        const png::Rgb own = edition.palette[PaletteIndexOf(colour)];
        const png::Rgb readable = ReadableColour(edition.palette, colour);
        EXPECT_GE(ContrastRatio(readable, TextBackground), ReadableContrast) << ColourName(colour);
        EXPECT_GE(ContrastRatio(ReadableColour(edition.palette, colour, true), TextBackground),
                  HighContrast)
            << ColourName(colour);
        if (ContrastRatio(own, TextBackground) >= ReadableContrast) {
            EXPECT_EQ(readable, own) << ColourName(colour);
        }
        char rule[48];
        std::snprintf(rule, sizeof rule, ".%s { color: #%02x%02x%02x; }", ColourName(colour),
                      readable.red, readable.green, readable.blue);
        EXPECT_NE(files[1].second.find(rule), std::string::npos) << rule;
        std::snprintf(rule, sizeof rule, ".%s { color: #%02x%02x%02x; }", ColourName(colour),
                      own.red, own.green, own.blue);
        EXPECT_NE(files[2].second.find(rule), std::string::npos) << rule;
    }
    // The body text, the tags and the headings are the dim ones.
    for (const Colour dim : {Colour::Normal, Colour::Tag, Colour::Teal}) {
        EXPECT_LT(ContrastRatio(edition.palette[PaletteIndexOf(dim)], TextBackground),
                  ReadableContrast);
    }
}

TEST(IssueEdition, ReflowKeepsEveryCharacterAndTheTablesAsDrawn) {
    std::size_t screenLines = 0, readingLines = 0;
    for (const Article& article : BuiltEdition().articles) {
        for (std::size_t p = 0; p < article.pages.size(); ++p) {
            const auto where =
                "article " + std::to_string(article.number) + " page " + std::to_string(p + 1);
            std::u32string drawn, read;
            for (const TextLine& line : article.pages[p]) {
                drawn += line.Plain();
                screenLines += line.runs.empty() ? 0U : 1U;
            }
            for (const ReadingLine& line : ReflowPage(article.pages[p])) {
                const std::u32string text = line.line.Plain();
                read += text;
                ++readingLines;
                if (text.find_first_of(U"║│═─") != std::u32string::npos) {
                    EXPECT_TRUE(line.fixed) << where << ": " << Utf8(text);
                }
                if (line.fixed) {
                    EXPECT_LE(text.size(), 64U) << where << ": " << Utf8(text);
                }
            }
            std::erase(drawn, U' ');
            std::erase(read, U' ');
            EXPECT_EQ(Utf8(read), Utf8(drawn)) << where;
        }
    }
    // Most of the issue is paragraphs of several screen lines.
    EXPECT_LT(readingLines * 2, screenLines);

    // The first page of the editorial: its title, three headings, four paragraphs.
    const auto first = ReflowPage(BuiltEdition().articles[0].pages[0]);
    ASSERT_EQ(first.size(), 7U);
    EXPECT_EQ(Utf8(first[2].line.Plain()), "Kik vagyunk?");
    EXPECT_EQ(Utf8(first[3].line.Plain()).rfind("Tízen vagyunk", 0), 0U);
    EXPECT_NE(Utf8(first[3].line.Plain()).find("nem tetszik."), std::string::npos);
}

// Small articles of our own, as article 29 (one page, starting at 0): the
// reader's rules for colour codes, tags, line ends and the end of text.
struct DrawCase {
    const char* name;
    Bytes bytes;
    std::vector<std::vector<std::pair<Colour, std::string>>> lines;
};

Bytes Text(std::initializer_list<std::uint8_t> bytes) {
    return Bytes(bytes);
}

TEST(ReadArticlePages, DrawsAsTheReaderDoes) {
    using C = Colour;
    const DrawCase cases[] = {
        {"colour codes",
         Text({'a', 0x0F, 'b', 0x10, 'c', 0x11, 'd', 0x0B, 'e', 0x12, 'f', 0x13, 'g', 0x0E, 'h',
               0xFF}),
         {{{C::Normal, "a"},
           {C::Cyan, "b"},
           {C::Green, "c"},
           {C::White, "d"},
           {C::Teal, "e"},
           {C::Yellow, "f"},
           {C::Red, "g"},
           {C::Normal, "h"}}}},
        {"colour carries over line ends, LF whatever its value",
         Text({0x12, 'a', 0x0D, 'X', 'b', 0x0D, 0x0A, 0xFF}),
         {{{C::Yellow, "a"}}, {{C::Yellow, "b"}}}},
        {"a tag from [ to ], then the normal colour",
         Text({0x0F, 'a', '[', 'Z', ']', 'b', 0xFF}),
         {{{C::Cyan, "a"}, {C::Tag, "[Z]"}, {C::Normal, "b"}}}},
        {"a colour code right after ] wins",
         Text({'[', 'Z', ']', 0x10, 'b', 0xFF}),
         {{{C::Tag, "[Z]"}, {C::Green, "b"}}}},
        {"trailing spaces and what follows FFh are dropped",
         Text({'a', ' ', ' ', 0x0D, 0x0A, 0xFF, 'x', 'y'}),
         {{{C::Normal, "a"}}}},
        {"Hungarian letters and boxes",
         Text({0x93, 0x98, 0xC9, 0xCD, 0xBB, 0xFF}),
         {{{C::Normal, "őŰ╔═╗"}}}},
        {"the end of the bytes ends the text", Text({'a', 'b'}), {{{C::Normal, "ab"}}}},
    };
    for (const DrawCase& c : cases) {
        Article article;
        std::string error;
        ASSERT_TRUE(ReadArticlePages(29, c.bytes.data(), c.bytes.size(), article, error))
            << c.name << ": " << error;
        ASSERT_EQ(article.pages.size(), 1U) << c.name;
        std::vector<std::vector<std::pair<Colour, std::string>>> lines;
        for (const TextLine& line : article.pages[0]) {
            lines.emplace_back();
            for (const TextRun& run : line.runs) {
                lines.back().emplace_back(run.colour, Utf8(run.text));
            }
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(ReadArticlePages, APageHoldsThirtyFiveLines) {
    Bytes bytes;
    for (int i = 0; i < 40; ++i) {
        bytes.insert(bytes.end(), {'x', 0x0D, 0x0A});
    }
    Article article;
    std::string error;
    ASSERT_TRUE(ReadArticlePages(29, bytes.data(), bytes.size(), article, error)) << error;
    EXPECT_EQ(article.pages.at(0).size(), 35U);
}

TEST(ReadArticlePages, NamesTheByteThatIsNoCharacter) {
    struct Case {
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {Text({'a', 0x0D, 0x0A, 'b', 0x01, 0xFF}), "article 29 page 1 line 2: byte 01h"},
        {Text({0x9B, 0xFF}), "article 29 page 1 line 1: byte 9Bh"},
        {Text({0xE0, 0xFF}), "article 29 page 1 line 1: byte E0h"},
        {Text({0x0A, 0xFF}), "article 29 page 1 line 1: byte 0Ah"},
    };
    for (const Case& c : cases) {
        Article article;
        std::string error;
        EXPECT_FALSE(ReadArticlePages(29, c.bytes.data(), c.bytes.size(), article, error));
        EXPECT_EQ(error.rfind(c.message, 0), 0U) << error;
    }
}

// An article's pages as colour and text of each run, for comparing.
std::vector<std::vector<std::vector<std::pair<Colour, std::string>>>> Runs(const Article& article) {
    std::vector<std::vector<std::vector<std::pair<Colour, std::string>>>> pages;
    for (const TextPage& page : article.pages) {
        pages.emplace_back();
        for (const TextLine& line : page) {
            pages.back().emplace_back();
            for (const TextRun& run : line.runs) {
                pages.back().back().emplace_back(run.colour, Utf8(run.text));
            }
        }
    }
    return pages;
}

// What the reader saves for an article: its save length from its first
// byte, descrambled.
Bytes SaveOf(int number) {
    const Bytes issue = ReadFileBytes(ZX_TEST_ISSUE_EXE);
    const auto n = static_cast<std::uint8_t>(number);
    const std::size_t from =
        data::DataAreaBase + data::ArticleBlobOffset + data::ArticleOffsetOf(n);
    Bytes save(issue.begin() + static_cast<std::ptrdiff_t>(from),
               issue.begin() + static_cast<std::ptrdiff_t>(from + data::SaveLengthOf(n)));
    for (auto& byte : save) {
        byte = static_cast<std::uint8_t>(byte ^ data::ScrambleKey);
    }
    return save;
}

TEST(SavedArticle, ReadsAsTheSameArticleOfTheIssue) {
    // 4 saves more than its text, 30 less; 17 has five pages of fixed length.
    for (const int number : {4, 17, 30, 58}) {
        char name[16];
        std::snprintf(name, sizeof name, "cikk_%03d.zx1", number);
        Edition saved;
        std::string error;
        ASSERT_TRUE(ReadSavedArticle(name, SaveOf(number), saved, error)) << name << ": " << error;
        ASSERT_EQ(saved.articles.size(), 1U);
        EXPECT_TRUE(saved.contents.empty());
        EXPECT_FALSE(saved.title.has_value());
        EXPECT_EQ(Runs(saved.articles[0]),
                  Runs(BuiltEdition().articles[static_cast<std::size_t>(number - 1)]))
            << name;
        EXPECT_EQ(saved.palette[0xFC], BuiltEdition().palette[0xFC]) << "the normal text";
    }
}

TEST(SavedArticle, WhatIsNoSaveIsRefusedSayingWhy) {
    Bytes noise = SaveOf(17);
    for (std::size_t i = 0; i < noise.size(); i += 7) {
        noise[i] = static_cast<std::uint8_t>(0xE0 + i % 16);
    }
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"CIKK_017.TXT", SaveOf(17), "its name is not that of a saved article"},
        {"CIKK_059.ZX1", SaveOf(17), "its name is not that of a saved article"},
        {"CIKK_000.ZX1", SaveOf(17), "its name is not that of a saved article"},
        {"CIKK_017.ZX1", SaveOf(16), "it has 1935 bytes, where a save of article 17 has 7922"},
        {"CIKK_017.ZX1", {}, "it has 0 bytes"},
        {"CIKK_017.ZX1", noise, "it is not a saved article of this issue: article 17 page 1"},
    };
    for (const Case& c : cases) {
        Edition edition;
        std::string error;
        EXPECT_FALSE(ReadSavedArticle(c.name, c.bytes, edition, error)) << c.name;
        EXPECT_EQ(error.rfind(c.message, 0), 0U) << c.name << ": " << error;
    }
}

TEST(IssueEdition, AFileOfAnotherIssueOrDamagedIsRefusedSayingWhy) {
    const Bytes issue = ReadFileBytes(ZX_TEST_ISSUE_EXE);
    const auto changed = [&](std::size_t at, std::size_t count, std::uint8_t value) {
        Bytes bytes = issue;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, value);
        return bytes;
    };
    const std::size_t area = data::DataAreaBase;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"one byte short", Bytes(issue.begin(), issue.end() - 1), "it has "},
        {"empty", {}, "it has 0 bytes, where the issue this tool was built for has "},
        {"no MZ", changed(0, 2, 0), "it is no DOS program"},
        {"title header", changed(area, 4, 0), "the title picture has no PCX header"},
        {"title data", changed(area + 128, 50000, 0xFF), "the title picture does not decode"},
        {"main palette marker",
         changed(area + data::MainPictureOffset + data::MainPictureSize - 769, 1, 0),
         "the main picture has no palette"},
        {"article text", changed(area + data::ArticleBlobOffset + 100, 10, 0),
         "its article text is not this issue's: article 1 page 1"},
    };
    for (const Case& c : cases) {
        Edition edition;
        std::string error;
        EXPECT_FALSE(ReadIssueEdition(c.bytes, edition, error)) << c.name;
        EXPECT_EQ(error.rfind(c.message, 0), 0U) << c.name << ": " << error;
    }
}

TEST(Charset, EveryCodeOfTheFontMapsBackToTheCharacterItDraws) {
    int mapped = 0;
    for (int code = 0; code < 256; ++code) {
        const auto c = pack::CodePointFor(static_cast<std::uint8_t>(code));
        if (!c) {
            continue;
        }
        ++mapped;
        EXPECT_EQ(pack::FontCodeFor(*c), code) << code;
    }
    // 20h..DFh less the codes without a glyph (83h-8Bh, 8Dh, 8Eh, 91h,
    // 9Bh-9Fh, A4h-A6h), and 7Fh is the house.
    EXPECT_EQ(mapped, 0xE0 - 0x20 - 9 - 2 - 1 - 5 - 3);
    for (const int none : {0x00, 0x0A, 0x1F, 0x83, 0x8B, 0x8D, 0x91, 0x9B, 0xA4, 0xE0, 0xFF}) {
        EXPECT_FALSE(pack::CodePointFor(static_cast<std::uint8_t>(none))) << none;
    }
}

}  // namespace
}  // namespace zx::edition
