#include "ArticleText.h"

#include <array>

#include "Charset.h"
#include "ReaderLimits.h"
#include "SourceFile.h"

namespace zx::pack {
namespace {

struct Markup {
    std::string_view name;
    std::uint8_t code;
};

constexpr std::array<Markup, 7> ColourMarkup{{
    {"normal", 0x0E},
    {"cyan", 0x0F},
    {"green", 0x10},
    {"white", 0x11},
    {"teal", 0x0B},
    {"yellow", 0x12},
    {"red", 0x13},
}};

// Encodes one source line; reports its faults with file:line:column.
bool EncodeLine(std::string_view source, const std::string& where, ArticleLine& line,
                Diagnostics& diagnostics) {
    std::u32string chars;
    if (const auto bad = DecodeUtf8(source, chars)) {
        diagnostics.Error(Cat(where, ':', *bad + 1, ": not valid UTF-8"));
        return false;
    }
    bool ok = true;
    std::size_t overColumn = 0;  // where the first character past the line's width stands
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto column = i + 1;
        const char32_t c = chars[i];
        if (c == '{') {
            if (i + 1 < chars.size() && chars[i + 1] == '{') {
                line.bytes.push_back('{');
                ++line.width;
                ++i;
                continue;
            }
            std::size_t close = i + 1;
            while (close < chars.size() && chars[close] != '}' && chars[close] != '{') {
                ++close;
            }
            if (close >= chars.size() || chars[close] != '}') {
                diagnostics.Error(
                    Cat(where, ':', column, ": '{' without its '}' (write {{ for a literal {)"));
                ok = false;
                continue;
            }
            std::string name;
            for (std::size_t k = i + 1; k < close; ++k) {
                name += EncodeUtf8(chars[k]);
            }
            const std::uint8_t code = ColourCodeFor(name);
            if (code == 0) {
                diagnostics.Error(Cat(where, ':', column, ": unknown markup '{", name,
                                      "}' (colours: normal, cyan, green, white, teal, yellow, "
                                      "red; {{ for a literal {)"));
                ok = false;
            } else {
                line.bytes.push_back(code);
            }
            i = close;
            continue;
        }
        if (c == '\t') {
            diagnostics.Error(Cat(where, ':', column, ": tab character (use spaces)"));
            ok = false;
            continue;
        }
        const auto code = FontCodeFor(c);
        if (!code) {
            diagnostics.Error(Cat(where, ':', column, ": character ", DescribeCharacter(c),
                                  " is not in the font's character set"));
            ok = false;
            continue;
        }
        line.bytes.push_back(*code);
        if (++line.width == LineWidth + 1) {
            overColumn = column;
        }
    }
    if (ok && line.width > LineWidth) {
        diagnostics.Error(Cat(where, ':', overColumn, ": ", line.width, " characters, ",
                              line.width - LineWidth, " over the ", LineWidth, " a line holds"));
        ok = false;
    }
    return ok;
}

}  // namespace

std::uint8_t ColourCodeFor(std::string_view name) {
    for (const auto& markup : ColourMarkup) {
        if (markup.name == name) {
            return markup.code;
        }
    }
    return 0;
}

bool ParseArticle(std::string_view text, const std::string& fileName, int article,
                  ArticleSource& out, Diagnostics& diagnostics) {
    out.pages.clear();
    out.fileName = fileName;
    out.pages.emplace_back();
    out.pages.back().sourceLine = 1;
    bool ok = true;
    const auto lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const auto source = lines[i];
        if (source.substr(0, 2) == ";;") {
            continue;
        }
        if (source == "@page") {
            out.pages.emplace_back();
            out.pages.back().sourceLine = number + 1;
            if (out.pages.size() == static_cast<std::size_t>(MaxArticlePages) + 1) {
                diagnostics.Error(Cat(fileName, ':', number, ": article ", article, ": page ",
                                      out.pages.size(), " starts here; an article has at most ",
                                      MaxArticlePages, " pages (", MaxArticlePagesReason, ")"));
                ok = false;
            }
            continue;
        }
        ArticleLine line;
        line.sourceLine = number;
        if (!EncodeLine(source, Cat(fileName, ':', number), line, diagnostics)) {
            ok = false;
        }
        // Blank lines are kept for now; those at a page's end are dropped below.
        out.pages.back().lines.push_back(std::move(line));
    }
    for (std::size_t p = 0; p < out.pages.size(); ++p) {
        auto& page = out.pages[p];
        while (!page.lines.empty()) {
            const auto& last = page.lines.back().bytes;
            bool blank = true;
            for (const auto byte : last) {
                blank = blank && byte == ' ';
            }
            if (!blank) {
                break;
            }
            page.lines.pop_back();
        }
        const int count = static_cast<int>(page.lines.size());
        if (count > PageLines) {
            diagnostics.Error(Cat(fileName, ':', page.lines[PageLines].sourceLine, ": article ",
                                  article, " page ", p + 1, ": ", count, " lines, ",
                                  count - PageLines, " over the ", PageLines,
                                  " a page holds (this is line ", PageLines + 1, ")"));
            ok = false;
        }
        if (count == 0) {
            diagnostics.Warning(Cat("article ", article, " page ", p + 1, " (", fileName, ':',
                                    page.sourceLine, ") is empty"));
        }
    }
    return ok;
}

ArticleSource BlankArticle(int pages) {
    ArticleSource article;
    for (int p = 0; p < pages; ++p) {
        article.pages.emplace_back();
        article.pages.back().lines.emplace_back();
    }
    return article;
}

}  // namespace zx::pack
