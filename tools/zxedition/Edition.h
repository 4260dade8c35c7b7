#pragma once

// The issue as an edition reads it: the contents and the articles as lines
// of coloured Unicode text, page by page, and the title picture, taken from
// ZANDREX.EXE or from one saved CIKK_0nn.ZX1 with the tables this program
// was built with (zx_issue_tables), which describe this one issue.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "png/IndexedImage.h"

namespace zx::edition {

// The colours the reader draws text in: the slots its colour codes select,
// and the tag colour of a bracketed author tag.
enum class Colour { Normal, Cyan, Green, White, Teal, Yellow, Red, Tag };

inline constexpr int ColourCount = 8;

// The markup name of a colour (the editors' guide's), used as a CSS class.
const char* ColourName(Colour colour);

// The palette index the reader draws a colour with.
std::uint8_t PaletteIndexOf(Colour colour);

struct TextRun {
    Colour colour = Colour::Normal;
    std::u32string text;
};

// One screen line; runs of one colour, trailing spaces dropped.
struct TextLine {
    std::vector<TextRun> runs;
    std::u32string Plain() const;
};

using TextPage = std::vector<TextLine>;

enum class ContentsKind { Heading, Subheading, Entry, Empty };

struct ContentsEntry {
    ContentsKind kind = ContentsKind::Empty;
    Colour colour = Colour::Normal;
    std::u32string line;  // the line as the screen shows it, trailing spaces dropped
    std::u32string name;  // a heading's or subheading's name, an entry's title
    std::u32string tag;   // an entry's author tag with its brackets
    int article = 0;      // an entry's article number
};

struct Article {
    int number = 0;
    std::vector<TextPage> pages;
};

struct Edition {
    std::vector<std::vector<ContentsEntry>> contents;  // pages; empty for a saved article
    std::vector<Article> articles;
    std::optional<png::IndexedImage> title;  // the title picture, for an issue file
    png::Palette palette{};                  // the colours text is drawn in
};

// The article's title and tag as the contents give them.
std::u32string ArticleTitle(int article);
std::u32string ArticleTag(int article);

// The size of the issue file these tables were built for, and why a file of
// another `size` is not it.
std::size_t IssueFileSize();
std::string IssueSizeFault(std::uintmax_t size);

// The most a save can hold: its length is a 16-bit word.
inline constexpr std::size_t SavedArticleLimit = 0xFFFF;

// Reads a whole issue file. False with `error` (one sentence) when the file
// is not the issue these tables were built for, or is damaged.
bool ReadIssueEdition(const std::vector<std::uint8_t>& file, Edition& edition, std::string& error);

// Reads a saved article, `fileName` (CIKK_0nn.ZX1 without regard to case)
// telling which. False with `error` when it is not one.
bool ReadSavedArticle(const std::string& fileName, const std::vector<std::uint8_t>& file,
                      Edition& edition, std::string& error);

// The pages of article `number` from its descrambled bytes (from its first
// byte on), drawn as the reader draws them: each page from its start in the
// tables, 35 lines at most or to its FFh. False with `error` naming the page
// and line of a byte that is no character of the font.
bool ReadArticlePages(int number, const std::uint8_t* bytes, std::size_t size, Article& article,
                      std::string& error);

// The contents pages from the ContentsText.
std::vector<std::vector<ContentsEntry>> ReadContents();

// UTF-8 of a text.
std::string Utf8(const std::u32string& text);

}  // namespace zx::edition
