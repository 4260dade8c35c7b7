#include "Manifest.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "ReaderLimits.h"
#include "SourceFile.h"
#include "data/DataAreaFormat.h"
#include "data/IndexFormat.h"

namespace zx::pack {
namespace {

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

// A decimal number, or hexadecimal with a 0x prefix.
std::optional<std::uint32_t> Number(std::string_view token) {
    int base = 10;
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        token.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, value, base);
    if (token.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<ContentsKind> KindOfLetter(char letter) {
    switch (letter) {
        case 'h':
            return ContentsKind::Heading;
        case 's':
            return ContentsKind::Subheading;
        case 'e':
            return ContentsKind::Entry;
        case '-':
            return ContentsKind::Spacer;
        case 'b':
            return ContentsKind::Blank;
        default:
            return std::nullopt;
    }
}

// The text after the line's first word, without the spaces around it.
std::string_view RestOfLine(std::string_view line) {
    const auto trim = [](std::string_view text) {
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            return std::string_view{};
        }
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    };
    line = trim(line);
    const auto gap = line.find_first_of(" \t");
    return gap == std::string_view::npos ? std::string_view{} : trim(line.substr(gap));
}

// A character of an 8.3 name: capitals, digits and the marks DOS allows.
bool NameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-!#%&'()@^{}~").find(c) != std::string_view::npos;
}

bool ShortName(std::string_view name) {
    const auto dot = name.find('.');
    const auto stem = name.substr(0, dot);
    const auto extension =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    const auto allowed = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), NameCharacter);
    };
    return !stem.empty() && stem.size() <= 8 && extension.size() <= 3 &&
           (dot == std::string_view::npos || !extension.empty()) && allowed(stem) &&
           allowed(extension);
}

// What the text screen shows and a DOS text holds: printable ASCII but "$".
bool ScreenCharacter(char c) {
    return c >= 0x20 && c <= 0x7E && c != '$';
}

class Parser {
  public:
    Parser(const std::string& fileName, Diagnostics& diagnostics)
        : file_(fileName), diagnostics_(diagnostics) {}

    bool Parse(std::string_view text, Manifest& manifest) {
        const auto lines = SplitLines(text);
        bool haveKey = false;
        bool haveBase = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            line_ = static_cast<int>(i + 1);
            text_ = lines[i];
            const auto tokens = Tokens(lines[i]);
            if (tokens.empty() || tokens[0].front() == '#') {
                continue;
            }
            if (tokens[0] == "scramble-key") {
                haveKey = ScrambleKey(tokens, manifest) || haveKey;
            } else if (tokens[0] == "data-area-base") {
                haveBase = DataAreaBase(tokens, manifest) || haveBase;
            } else if (tokens[0] == "program-file") {
                ProgramFile(tokens, manifest);
            } else if (tokens[0] == "title") {
                ScreenText("title", RestOfLine(lines[i]), TitleBarWidth, manifest.title);
            } else if (tokens[0] == "caption") {
                ScreenText("caption", RestOfLine(lines[i]), CaptionWidth, manifest.caption);
            } else if (tokens[0] == "closing-text") {
                BesideFile(tokens, manifest.closingTextFile);
            } else if (tokens[0] == "credits") {
                BesideFile(tokens, manifest.creditsFile);
            } else if (tokens[0] == "picture") {
                Picture(tokens, manifest);
            } else if (tokens[0] == "contents-page") {
                ContentsPage(tokens, manifest);
            } else if (tokens[0] == "article") {
                Article(tokens, manifest);
            } else {
                Fail(Cat("unknown keyword '", tokens[0],
                         "' (expected scramble-key, data-area-base, program-file, title, "
                         "caption, credits, closing-text, picture, contents-page or article)"));
            }
        }
        line_ = 0;
        if (!haveKey) {
            Fail("no scramble-key line");
        }
        if (!haveBase) {
            Fail("no data-area-base line");
        }
        if (manifest.programFile.empty()) {
            Fail("no program-file line");
        }
        if (manifest.title.empty()) {
            Fail("no title line");
        } else if (manifest.caption.empty()) {
            manifest.caption = manifest.title.substr(0, CaptionWidth);
        }
        if (manifest.creditsFile.empty()) {
            Fail("no credits line");
        }
        if (manifest.closingTextFile.empty()) {
            Fail("no closing-text line");
        }
        CheckTotals(manifest);
        return !failed_;
    }

  private:
    void Fail(const std::string& message) {
        failed_ = true;
        if (line_ > 0) {
            diagnostics_.Error(Cat(file_, ':', line_, ": ", message));
        } else {
            diagnostics_.Error(Cat(file_, ": ", message));
        }
    }

    // Reports a fault of the word `token` of the current line, at its column.
    void FailAt(std::string_view token, const std::string& message) {
        failed_ = true;
        const auto column = static_cast<std::size_t>(token.data() - text_.data()) + 1;
        diagnostics_.Error(Cat(file_, ':', line_, ':', column, ": ", message));
    }

    // Reads the value after `keyword` at tokens[at]; reports what is missing.
    std::optional<std::uint32_t> Field(const std::vector<std::string_view>& tokens, std::size_t at,
                                       std::string_view keyword) {
        if (at + 1 >= tokens.size() || tokens[at] != keyword) {
            Fail(Cat("expected '", keyword, " <number>' as word ", at + 1));
            return std::nullopt;
        }
        const auto value = Number(tokens[at + 1]);
        if (!value) {
            Fail(Cat("'", tokens[at + 1], "' after ", keyword, " is not a number"));
        }
        return value;
    }

    bool ScrambleKey(const std::vector<std::string_view>& tokens, Manifest& manifest) {
        if (tokens.size() != 2) {
            Fail("expected 'scramble-key <byte>'");
            return false;
        }
        const auto key = Number(tokens[1]);
        if (!key || *key == 0 || *key > 0xFF) {
            Fail(Cat("scramble-key '", tokens[1], "' must be a byte from 0x01 to 0xFF"));
            return false;
        }
        manifest.scrambleKey = static_cast<std::uint8_t>(*key);
        return true;
    }

    // The executable part's length: whole paragraphs, more than the MZ
    // header, less than 64 KB.
    bool DataAreaBase(const std::vector<std::string_view>& tokens, Manifest& manifest) {
        if (tokens.size() != 2) {
            Fail("expected 'data-area-base <bytes>'");
            return false;
        }
        const auto base = Number(tokens[1]);
        if (!base || *base < MinimumDataAreaBase || *base > 0xFFF0 || *base % 16 != 0) {
            FailAt(tokens[1],
                   Cat("data-area-base '", tokens[1], "' must be a multiple of 16 from ",
                       MinimumDataAreaBase, " to 65520: the executable part ends below 64 KB"));
            return false;
        }
        manifest.dataAreaBase = static_cast<std::uint16_t>(*base);
        return true;
    }

    // The name the reader opens its own file by, in the current directory.
    void ProgramFile(const std::vector<std::string_view>& tokens, Manifest& manifest) {
        if (tokens.size() != 2) {
            Fail("expected 'program-file NAME.EXT'");
            return;
        }
        if (!ShortName(tokens[1])) {
            Fail(Cat("program-file '", tokens[1],
                     "' must be a DOS 8.3 name in capitals, such as ZANDREX.EXE"));
            return;
        }
        manifest.programFile = std::string(tokens[1]);
    }

    // A line of screen text after its keyword (the title, the caption), at
    // most `width` characters.
    void ScreenText(std::string_view keyword, std::string_view text, std::size_t width,
                    std::string& out) {
        if (text.empty() || text.size() > width ||
            !std::all_of(text.begin(), text.end(), ScreenCharacter)) {
            Fail(Cat(keyword, " must be 1 to ", width,
                     " characters of printable ASCII other than '$'"));
            return;
        }
        out = std::string(text);
    }

    // A file named by the manifest, beside it.
    void BesideFile(const std::vector<std::string_view>& tokens, std::string& file) {
        if (tokens.size() != 2 || tokens[1].find_first_of("/\\") != std::string_view::npos) {
            Fail(Cat("expected '", tokens[0], " FILE', a file beside the manifest"));
            return;
        }
        file = std::string(tokens[1]);
    }

    // picture NAME size BYTES: the issue fixes that picture's file size.
    void Picture(const std::vector<std::string_view>& tokens, Manifest& manifest) {
        if (tokens.size() != 4) {
            Fail("expected 'picture NAME size BYTES'");
            return;
        }
        const auto* name = std::find(PictureNames.begin(), PictureNames.end(), tokens[1]);
        if (name == PictureNames.end()) {
            Fail(Cat("picture '", tokens[1],
                     "' is none of title, main, watermark, farewell1, farewell2"));
            return;
        }
        const auto size = Field(tokens, 2, "size");
        if (!size) {
            return;
        }
        if (*size <= data::PcxHeaderSize + data::PcxPaletteSize + 1) {
            Fail(Cat("picture ", tokens[1], ": size ", *size,
                     " leaves no room for pixel data after the header and the palette"));
            return;
        }
        auto& fixed = manifest.pictureSizes[static_cast<std::size_t>(name - PictureNames.begin())];
        if (fixed) {
            Fail(Cat("picture ", tokens[1], ": its size is given twice"));
        }
        fixed = *size;
    }

    void ContentsPage(const std::vector<std::string_view>& tokens, Manifest& manifest) {
        if (tokens.size() != 6 && tokens.size() != 8) {
            Fail("expected 'contents-page N lines L entries E [layout KINDS]'");
            return;
        }
        const auto number = Number(tokens[1]);
        const auto lines = Field(tokens, 2, "lines");
        const auto entries = Field(tokens, 4, "entries");
        if (!number || !lines || !entries) {
            if (!number) {
                Fail(Cat("contents page number '", tokens[1], "' is not a number"));
            }
            return;
        }
        ContentsPageEntry page;
        page.number = static_cast<int>(*number);
        page.lines = static_cast<int>(*lines);
        page.entries = static_cast<int>(*entries);
        const int expected = static_cast<int>(manifest.contentsPages.size()) + 1;
        if (page.number != expected) {
            Fail(Cat("contents page ", page.number, " out of order: expected page ", expected));
        }
        if (page.lines < 1 || page.entries > page.lines) {
            Fail(Cat("contents page ", page.number, ": ", page.entries, " entries on ", page.lines,
                     " lines"));
        }
        if (page.lines > ContentsPageLines) {
            FailAt(tokens[3],
                   Cat("contents page ", page.number, ": ", page.lines,
                       " lines; the text window holds ", ContentsPageLines, " contents lines"));
        }
        if (page.entries < 1) {
            FailAt(tokens[5], Cat("contents page ", page.number,
                                  ": no entries; every page needs one, which the browser selects "
                                  "when it shows the page"));
        }
        if (tokens.size() == 8) {
            if (tokens[6] != "layout") {
                Fail(Cat("expected 'layout' instead of '", tokens[6], "'"));
                return;
            }
            int entryCount = 0;
            for (const char letter : tokens[7]) {
                const auto kind = KindOfLetter(letter);
                if (!kind) {
                    Fail(Cat("layout letter '", letter,
                             "' is none of h (heading), s (subheading), e (entry), - (spacer), "
                             "b (blank)"));
                    return;
                }
                entryCount += *kind == ContentsKind::Entry ? 1 : 0;
                page.layout.push_back(*kind);
            }
            if (static_cast<int>(page.layout.size()) != page.lines || entryCount != page.entries) {
                Fail(Cat("contents page ", page.number, ": the layout has ", page.layout.size(),
                         " lines and ", entryCount, " entries, not ", page.lines, " and ",
                         page.entries));
            }
        }
        if (page.layout.empty()) {
            diagnostics_.Warning(Cat(file_, ':', line_, ": contents page ", page.number,
                                     " has no layout, so the kinds of its lines go unchecked"));
        }
        manifest.contentsPages.push_back(std::move(page));
    }

    // article N [pages P] [stored S] [save V] [page-lengths L1 ...]: the
    // figures the manifest leaves open, the article's text gives.
    void Article(const std::vector<std::string_view>& tokens, Manifest& manifest) {
        const auto number = tokens.size() < 2 ? std::nullopt : Number(tokens[1]);
        if (!number) {
            Fail(tokens.size() < 2
                     ? "expected 'article N [pages P] [stored S] [save V] [page-lengths L1 ...]'"
                     : Cat("article number '", tokens[1], "' is not a number"));
            return;
        }
        ArticleEntry article;
        article.number = static_cast<int>(*number);
        article.line = line_;
        // The words that give each figure, for errors that point at them.
        std::string_view pagesWord;
        std::string_view storedWord;
        std::string_view saveWord;
        std::optional<std::uint32_t> pages;
        std::size_t at = 2;
        for (; at < tokens.size() && tokens[at] != "page-lengths"; at += 2) {
            const auto keyword = tokens[at];
            auto* word = keyword == "pages"    ? &pagesWord
                         : keyword == "stored" ? &storedWord
                         : keyword == "save"   ? &saveWord
                                               : nullptr;
            if (word == nullptr) {
                FailAt(keyword, Cat("expected pages, stored, save or page-lengths instead of '",
                                    keyword, "'"));
                return;
            }
            if (!word->empty()) {
                FailAt(keyword, Cat("article ", article.number, ": ", keyword, " given twice"));
                return;
            }
            const auto value = Field(tokens, at, keyword);
            if (!value) {
                return;
            }
            *word = tokens[at + 1];
            if (word == &pagesWord) {
                pages = value;
            } else if (word == &storedWord) {
                article.stored = *value;
            } else {
                article.save = *value;
            }
        }
        const int expected = static_cast<int>(manifest.articles.size()) + 1;
        if (article.number != expected) {
            Fail(Cat("article ", article.number, " out of order: expected article ", expected));
        }
        if (article.number > MaxArticles) {
            FailAt(tokens[1], Cat("article ", article.number, ": an issue has at most ",
                                  MaxArticles, " articles (", MaxArticlesReason, ")"));
        }
        // The record has 26 length slots, so it can place at most 27 pages.
        constexpr auto MostPages = static_cast<std::uint32_t>(MaxArticlePages);
        if (pages && (*pages < 1 || *pages > MostPages)) {
            FailAt(pagesWord,
                   Cat("article ", article.number, ": ", *pages, " pages; an article has 1 to ",
                       MaxArticlePages, " (", MaxArticlePagesReason, ")"));
        }
        if (pages) {
            article.pages = static_cast<int>(std::min(*pages, MostPages + 1));
        }
        // The viewer reads an article with one read into the 35,000-byte buffer,
        // and saving writes from that buffer.
        if (article.stored && (*article.stored < 1 || *article.stored > data::ReadBufferSize)) {
            FailAt(storedWord, Cat("article ", article.number, ": stored length ", *article.stored,
                                   " must be 1 to ", data::ReadBufferSize,
                                   ", what the viewer's one read into its buffer takes"));
        }
        if (article.save && *article.save > data::ReadBufferSize) {
            FailAt(saveWord,
                   Cat("article ", article.number, ": save length ", *article.save,
                       " is more than the ", data::ReadBufferSize, "-byte read buffer holds"));
        }
        if (!article.save) {
            article.save = article.stored;
        }
        if (at < tokens.size()) {
            PageLengths(tokens, at, article);
        }
        manifest.articles.push_back(std::move(article));
    }

    // page-lengths L1 ... L(P-1), the rest of the line: the lengths of all
    // pages but the last, within the stored length.
    void PageLengths(const std::vector<std::string_view>& tokens, std::size_t at,
                     ArticleEntry& article) {
        if (!article.pages || !article.stored) {
            FailAt(tokens[at], Cat("article ", article.number,
                                   ": page-lengths need the article's pages and stored length "
                                   "in the manifest, which the lengths divide"));
            return;
        }
        for (std::size_t i = at + 1; i < tokens.size(); ++i) {
            const auto length = Number(tokens[i]);
            if (!length || *length == 0) {
                Fail(Cat("page length '", tokens[i], "' is not a positive number"));
                return;
            }
            article.pageLengths.push_back(*length);
        }
        if (static_cast<int>(article.pageLengths.size()) != *article.pages - 1) {
            Fail(Cat("article ", article.number, ": ", article.pageLengths.size(),
                     " page lengths for ", *article.pages,
                     " pages (give pages 1 to P-1; the last page takes the rest)"));
        }
        const auto fixed = std::accumulate(article.pageLengths.begin(), article.pageLengths.end(),
                                           std::uint64_t{0});
        if (fixed >= *article.stored) {
            Fail(Cat("article ", article.number, ": page lengths add up to ", fixed,
                     ", leaving nothing of the stored length ", *article.stored,
                     " for the last page"));
        }
    }

    // The counts fit the reader's one-byte numbers, every entry opens an
    // article, and no save runs past the article blob.
    void CheckTotals(const Manifest& manifest) {
        int lines = 0;
        int entries = 0;
        for (const auto& page : manifest.contentsPages) {
            lines += page.lines;
            entries += page.entries;
        }
        if (manifest.contentsPages.empty() || manifest.articles.empty()) {
            Fail("an issue needs a contents-page line and an article line at least");
            return;
        }
        // The reader's counts are bytes.
        if (lines > 255 || manifest.contentsPages.size() > 255 || manifest.articles.size() > 255) {
            Fail(Cat(manifest.contentsPages.size(), " contents pages, ", lines, " lines and ",
                     manifest.articles.size(),
                     " articles; the reader counts each in one byte, up to 255"));
        }
        if (entries != static_cast<int>(manifest.articles.size())) {
            Fail(Cat("the contents pages have ", entries, " entries for ", manifest.articles.size(),
                     " articles; each entry opens one article"));
        }
        if (LengthsFixed(manifest) && !CheckSaveLengths(manifest, file_, diagnostics_)) {
            failed_ = true;
        }
    }

    std::string file_;
    Diagnostics& diagnostics_;
    int line_ = 0;
    std::string_view text_;
    bool failed_ = false;
};

}  // namespace

std::optional<Manifest> ParseManifest(std::string_view text, const std::string& fileName,
                                      Diagnostics& diagnostics) {
    Manifest manifest;
    Parser parser(fileName, diagnostics);
    if (!parser.Parse(text, manifest)) {
        return std::nullopt;
    }
    return manifest;
}

std::optional<Manifest> ReadManifest(const std::filesystem::path& path, Diagnostics& diagnostics) {
    const auto text = ReadTextFile(path);
    if (!text) {
        diagnostics.Error(Cat(path.string(), ": cannot read the manifest"));
        return std::nullopt;
    }
    auto manifest = ParseManifest(*text, path.string(), diagnostics);
    if (!manifest) {
        return std::nullopt;
    }
    const auto beside = [&](const std::string& name, const char* what, auto parse,
                            std::string& out) {
        const auto file = path.parent_path() / name;
        const auto contents = ReadTextFile(file);
        if (!contents) {
            diagnostics.Error(Cat(file.string(), ": cannot read the ", what));
            return false;
        }
        return parse(*contents, file.string(), out, diagnostics);
    };
    if (!beside(manifest->creditsFile, "credits", CreditsOf, manifest->credits) ||
        !beside(manifest->closingTextFile, "closing text", ClosingTextOf, manifest->closingText)) {
        return std::nullopt;
    }
    return manifest;
}

namespace {

// The lines of a text file joined by CR LF; each must be screen characters
// and, with `width`, at most that long.
bool JoinedLines(std::string_view text, const std::string& fileName, const char* what,
                 std::size_t width, std::string& out, Diagnostics& diagnostics) {
    out.clear();
    const auto lines = SplitLines(text);
    bool ok = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        const auto bad = std::find_if_not(line.begin(), line.end(), ScreenCharacter);
        if (bad != line.end()) {
            diagnostics.Error(Cat(fileName, ':', i + 1, ':', bad - line.begin() + 1, ": the ", what,
                                  " holds printable ASCII other than '$' only"));
            ok = false;
        } else if (width > 0 && line.size() > width) {
            diagnostics.Error(Cat(fileName, ':', i + 1, ':', width + 1, ": a line of the ", what,
                                  " holds at most ", width, " characters"));
            ok = false;
        }
        out += i > 0 ? "\r\n" : "";
        out += line;
    }
    return ok;
}

}  // namespace

bool ClosingTextOf(std::string_view text, const std::string& fileName, std::string& out,
                   Diagnostics& diagnostics) {
    return JoinedLines(text, fileName, "closing text", 0, out, diagnostics);
}

bool CreditsOf(std::string_view text, const std::string& fileName, std::string& out,
               Diagnostics& diagnostics) {
    if (SplitLines(text).size() != CreditLines) {
        diagnostics.Error(Cat(fileName, ": the start screen has ", CreditLines,
                              " credit lines, one a line; this file has ",
                              SplitLines(text).size()));
        return false;
    }
    return JoinedLines(text, fileName, "credits", TitleBarWidth, out, diagnostics);
}

bool LengthsFixed(const Manifest& manifest) {
    return std::all_of(manifest.articles.begin(), manifest.articles.end(), [](const auto& article) {
        return article.pages && article.stored && article.save;
    });
}

void ResolveArticle(ArticleEntry& entry, int pages, std::uint32_t bytes) {
    entry.pages = entry.pages.value_or(pages);
    entry.stored = entry.stored.value_or(bytes);
    entry.save = entry.save.value_or(*entry.stored);
}

bool CheckSaveLengths(const Manifest& manifest, const std::string& fileName,
                      Diagnostics& diagnostics) {
    std::uint64_t blob = 0;
    for (const auto& article : manifest.articles) {
        blob += article.stored.value();
    }
    bool ok = true;
    std::uint64_t offset = 0;
    for (const auto& article : manifest.articles) {
        if (offset + article.save.value() > blob) {
            const auto where = article.line > 0 ? Cat(fileName, ':', article.line) : fileName;
            diagnostics.Error(Cat(where, ": article ", article.number, ": save length ",
                                  *article.save, " runs past the end of the article blob, ",
                                  blob - offset, " bytes from the article's start"));
            ok = false;
        }
        offset += *article.stored;
    }
    return ok;
}

std::optional<DataAreaPlan> FixedPlan(const Manifest& manifest) {
    if (!LengthsFixed(manifest)) {
        return std::nullopt;
    }
    std::array<std::uint32_t, PictureCount> sizes{};
    for (std::size_t i = 0; i < PictureCount; ++i) {
        if (!manifest.pictureSizes[i]) {
            return std::nullopt;
        }
        sizes[i] = *manifest.pictureSizes[i];
    }
    return PlanDataArea(sizes, StoredLengths(manifest));
}

std::vector<std::uint32_t> StoredLengths(const Manifest& manifest) {
    std::vector<std::uint32_t> stored;
    for (const auto& article : manifest.articles) {
        stored.push_back(article.stored.value());
    }
    return stored;
}

std::vector<std::uint32_t> ArticleOffsets(const Manifest& manifest) {
    std::vector<std::uint32_t> offsets;
    std::uint32_t offset = 0;
    for (const auto& article : manifest.articles) {
        offsets.push_back(offset);
        offset += article.stored.value();
    }
    return offsets;
}

}  // namespace zx::pack
