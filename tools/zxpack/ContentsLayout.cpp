#include "ContentsLayout.h"

#include <algorithm>

#include "Charset.h"
#include "ReaderLimits.h"
#include "SourceFile.h"

namespace zx::pack {
namespace {

const char* KindName(ContentsKind kind) {
    switch (kind) {
        case ContentsKind::Heading:
            return "heading";
        case ContentsKind::Subheading:
            return "subheading";
        case ContentsKind::Entry:
            return "entry";
        case ContentsKind::Spacer:
            return "spacer";
        case ContentsKind::Blank:
            return "blank";
    }
    return "?";
}

std::uint8_t KindByte(ContentsKind kind) {
    switch (kind) {
        case ContentsKind::Heading:
        case ContentsKind::Subheading:
            return 0x0B;
        case ContentsKind::Entry:
        case ContentsKind::Blank:
            return 0x0E;
        case ContentsKind::Spacer:
            return 0x20;
    }
    return 0x20;
}

// Encodes `text`, which starts at 1-based `column` of the source line.
bool Encode(std::string_view text, const std::string& where, std::size_t column,
            std::vector<std::uint8_t>& out, Diagnostics& diagnostics) {
    std::u32string chars;
    if (const auto bad = DecodeUtf8(text, chars)) {
        diagnostics.Error(Cat(where, ':', column + *bad, ": not valid UTF-8"));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto code = FontCodeFor(chars[i]);
        if (!code) {
            diagnostics.Error(Cat(where, ':', column + i, ": character ",
                                  DescribeCharacter(chars[i]),
                                  " is not in the font's character set"));
            ok = false;
            continue;
        }
        out.push_back(*code);
    }
    return ok;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::vector<std::uint8_t> Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

// "FILE:LINE" for a line from the source, "FILE" for one a draft filled in.
std::string Where(const std::string& fileName, int sourceLine) {
    return sourceLine > 0 ? Cat(fileName, ':', sourceLine) : fileName;
}

// What the reader's contents browser needs of a page: no more lines than
// the text window shows, and an entry to select when the page is shown.
bool CheckPageLimits(const std::vector<ContentsLine>& page, std::size_t number, int entries,
                     const std::string& fileName, Diagnostics& diagnostics) {
    bool ok = true;
    if (page.size() > static_cast<std::size_t>(ContentsPageLines)) {
        diagnostics.Error(Cat(Where(fileName, page[ContentsPageLines].sourceLine),
                              ": contents page ", number, " has ", page.size(), " lines; line ",
                              ContentsPageLines + 1,
                              " would run past the text window, which holds ", ContentsPageLines));
        ok = false;
    }
    if (entries == 0) {
        diagnostics.Error(Cat(Where(fileName, page.empty() ? 0 : page.front().sourceLine),
                              ": contents page ", number,
                              " has no entry; every page needs one, which the browser selects "
                              "when it shows the page"));
        ok = false;
    }
    return ok;
}

}  // namespace

bool ParseContents(std::string_view text, const std::string& fileName, ContentsSource& out,
                   Diagnostics& diagnostics) {
    out.pages.clear();
    bool ok = true;
    const auto lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = Cat(fileName, ':', i + 1);
        const auto source = lines[i];
        if (source.substr(0, 2) == ";;" || Trim(source).empty()) {
            continue;
        }
        if (source == "@page") {
            out.pages.emplace_back();
            continue;
        }
        if (out.pages.empty()) {
            diagnostics.Error(Cat(where, ": the contents must start with @page"));
            ok = false;
            out.pages.emplace_back();
        }
        ContentsLine line;
        line.sourceLine = static_cast<int>(i + 1);
        const auto space = source.find(' ');
        const auto keyword = source.substr(0, space);
        const auto rest =
            space == std::string_view::npos ? std::string_view{} : source.substr(space + 1);
        const std::size_t restColumn = CharacterCount(source.substr(0, space)) + 2;
        bool lineOk = true;
        if (keyword == "heading" || keyword == "subheading") {
            line.kind = keyword == "heading" ? ContentsKind::Heading : ContentsKind::Subheading;
            const auto name = Trim(rest);
            if (name.empty()) {
                diagnostics.Error(Cat(where, ": ", keyword, " without a name"));
                lineOk = false;
            }
            const std::size_t nameColumn = restColumn + rest.find_first_not_of(' ');
            lineOk = Encode(name, where, nameColumn, line.name, diagnostics) && lineOk;
            const std::size_t limit =
                line.kind == ContentsKind::Heading ? ContentsWidth - 2 : ContentsWidth - 4;
            if (lineOk && line.name.size() > limit) {
                diagnostics.Error(Cat(where, ": ", keyword, " of ", line.name.size(),
                                      " characters, ", line.name.size() - limit, " over the ",
                                      limit, " its line has room for"));
                lineOk = false;
            }
        } else if (keyword == "entry") {
            line.kind = ContentsKind::Entry;
            const auto trimmed = Trim(rest);
            const auto open = trimmed.rfind('[');
            if (trimmed.empty() || trimmed.back() != ']' || open == std::string_view::npos) {
                diagnostics.Error(Cat(where, ": expected 'entry TITLE [TAG]'"));
                lineOk = false;
            } else {
                const auto title = Trim(trimmed.substr(0, open));
                const auto tag = trimmed.substr(open + 1, trimmed.size() - open - 2);
                const std::size_t titleColumn = restColumn + rest.find_first_not_of(' ');
                const std::size_t tagColumn =
                    titleColumn + CharacterCount(trimmed.substr(0, open)) + 1;
                lineOk = Encode(title, where, titleColumn, line.name, diagnostics) && lineOk;
                lineOk = Encode(tag, where, tagColumn, line.tag, diagnostics) && lineOk;
                if (title.empty()) {
                    diagnostics.Error(Cat(where, ": entry without a title"));
                    lineOk = false;
                }
                // Title, at least one dot, and the bracketed tag ending at column 64.
                const std::size_t needed = line.name.size() + 1 + line.tag.size() + 2;
                if (lineOk && needed > static_cast<std::size_t>(ContentsWidth)) {
                    diagnostics.Error(Cat(where, ": entry needs ", needed, " characters, ",
                                          needed - ContentsWidth, " over ", ContentsWidth,
                                          " (title, one dot at least, and [tag])"));
                    lineOk = false;
                }
            }
        } else if (keyword == "spacer" || keyword == "blank") {
            line.kind = keyword == "spacer" ? ContentsKind::Spacer : ContentsKind::Blank;
            if (!Trim(rest).empty()) {
                diagnostics.Error(Cat(where, ": ", keyword, " takes no text"));
                lineOk = false;
            }
        } else {
            diagnostics.Error(Cat(where, ": unknown line kind '", keyword,
                                  "' (heading, subheading, entry, spacer, blank, @page)"));
            lineOk = false;
        }
        ok = ok && lineOk;
        out.pages.back().push_back(std::move(line));
    }
    return ok;
}

void FillMissingContents(const Manifest& manifest, ContentsSource& contents,
                         Diagnostics& diagnostics) {
    int article = 1;
    for (std::size_t p = 0; p < manifest.contentsPages.size(); ++p) {
        const auto& expected = manifest.contentsPages[p];
        if (p >= contents.pages.size()) {
            contents.pages.emplace_back();
        }
        auto& page = contents.pages[p];
        int entries = 0;
        for (const auto& line : page) {
            entries += line.kind == ContentsKind::Entry ? 1 : 0;
        }
        article += entries;
        const auto have = page.size();
        if (have >= static_cast<std::size_t>(expected.lines)) {
            continue;
        }
        for (auto i = have; i < static_cast<std::size_t>(expected.lines); ++i) {
            bool entryDue = false;
            if (!expected.layout.empty()) {
                entryDue = expected.layout[i] == ContentsKind::Entry;
            } else {
                entryDue = static_cast<std::size_t>(expected.lines) - i <=
                           static_cast<std::size_t>(std::max(0, expected.entries - entries));
            }
            ContentsLine line;
            if (entryDue) {
                line.kind = ContentsKind::Entry;
                line.name = Ascii(Cat("Article ", article < 10 ? "0" : "", article));
                line.tag = Ascii("???");
                ++article;
                ++entries;
            }
            page.push_back(std::move(line));
        }
        diagnostics.Warning(Cat("contents page ", p + 1, ": ",
                                static_cast<std::size_t>(expected.lines) - have,
                                " missing lines filled with spacers and placeholder entries"));
    }
}

std::vector<std::uint8_t> ContentsLineText(const ContentsLine& line) {
    constexpr std::size_t width = ContentsWidth;
    std::vector<std::uint8_t> text(width, ' ');
    switch (line.kind) {
        case ContentsKind::Heading: {
            // The name near the middle, "=" on both sides and between its words.
            std::fill(text.begin(), text.end(), '=');
            const std::size_t n = std::min(line.name.size(), width - 2);
            const std::size_t left = (width - n) / 2;
            for (std::size_t i = 0; i < n; ++i) {
                text[left + i] = line.name[i] == ' ' ? '=' : line.name[i];
            }
            break;
        }
        case ContentsKind::Subheading: {
            // Two spaces, "-", the name, then "-" to the end.
            std::fill(text.begin() + 2, text.end(), '-');
            const std::size_t n = std::min(line.name.size(), width - 4);
            for (std::size_t i = 0; i < n; ++i) {
                text[3 + i] = line.name[i];
            }
            break;
        }
        case ContentsKind::Entry: {
            // The title from the first column, dots, and the tag whose "]" is the
            // last character.
            std::fill(text.begin(), text.end(), '.');
            const std::size_t tagLength = std::min(line.tag.size(), width - 3);
            const std::size_t tagStart = width - tagLength - 2;
            const std::size_t n = std::min(line.name.size(), tagStart - 1);
            for (std::size_t i = 0; i < n; ++i) {
                text[i] = line.name[i];
            }
            text[tagStart] = '[';
            for (std::size_t i = 0; i < tagLength; ++i) {
                text[tagStart + 1 + i] = line.tag[i];
            }
            text[width - 1] = ']';
            break;
        }
        case ContentsKind::Spacer:
        case ContentsKind::Blank:
            break;
    }
    return text;
}

bool LayoutContents(const ContentsSource& source, const Manifest& manifest,
                    const std::string& fileName, ContentsTables& out, Diagnostics& diagnostics) {
    out = ContentsTables{};
    bool ok = true;
    if (source.pages.size() != manifest.contentsPages.size()) {
        diagnostics.Error(Cat(fileName, ": ", source.pages.size(),
                              " contents pages, the manifest has ", manifest.contentsPages.size()));
        return false;
    }
    for (std::size_t p = 0; p < source.pages.size(); ++p) {
        const auto& page = source.pages[p];
        const auto& expected = manifest.contentsPages[p];
        int entries = 0;
        for (std::size_t i = 0; i < page.size(); ++i) {
            const auto& line = page[i];
            // Lines a draft filled in (no source line) are spacers by design.
            if (line.sourceLine > 0 && !expected.layout.empty() && i < expected.layout.size() &&
                expected.layout[i] != line.kind) {
                diagnostics.Error(Cat(fileName, ':', line.sourceLine, ": contents page ", p + 1,
                                      " line ", i, " is a ", KindName(line.kind),
                                      "; the issue has a ", KindName(expected.layout[i]),
                                      " there"));
                ok = false;
            }
            if (line.kind == ContentsKind::Entry) {
                ++entries;
                out.entryRows.push_back(static_cast<std::uint8_t>(i));
                if (out.entryRows.size() == static_cast<std::size_t>(MaxArticles) + 1) {
                    diagnostics.Error(Cat(Where(fileName, line.sourceLine), ": entry ",
                                          out.entryRows.size(), ": an issue has at most ",
                                          MaxArticles, " articles (", MaxArticlesReason, ")"));
                    ok = false;
                }
            }
            out.text.push_back(KindByte(line.kind));
            const auto text = ContentsLineText(line);
            out.text.insert(out.text.end(), text.begin(), text.end());
            out.text.push_back(0x0D);
            out.text.push_back(0x0A);
        }
        ok = CheckPageLimits(page, p + 1, entries, fileName, diagnostics) && ok;
        if (static_cast<int>(page.size()) != expected.lines || entries != expected.entries) {
            diagnostics.Error(Cat(fileName, ": contents page ", p + 1, " has ", page.size(),
                                  " lines and ", entries, " entries; the manifest says ",
                                  expected.lines, " and ", expected.entries));
            ok = false;
        }
        out.pageLines.push_back(static_cast<std::uint8_t>(page.size()));
        out.pageEntries.push_back(static_cast<std::uint8_t>(entries));
    }
    return ok;
}

}  // namespace zx::pack
