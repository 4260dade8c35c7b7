#pragma once

// The contents (issue/contents.txt): structured lines laid out into the
// 67-byte lines of the ContentsText, the page records and the EntryRowTable.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostics.h"
#include "Manifest.h"

namespace zx::pack {

inline constexpr int ContentsWidth = 64;

struct ContentsLine {
    ContentsKind kind = ContentsKind::Spacer;
    std::vector<std::uint8_t> name;  // heading, subheading or entry title, in font codes
    std::vector<std::uint8_t> tag;   // an entry's author tag, without its brackets
    int sourceLine = 0;
};

struct ContentsSource {
    std::vector<std::vector<ContentsLine>> pages;
};

struct ContentsTables {
    std::vector<std::uint8_t> text;  // 67 bytes a line
    std::vector<std::uint8_t> pageLines;
    std::vector<std::uint8_t> pageEntries;
    std::vector<std::uint8_t> entryRows;  // each entry's line index within its page
};

bool ParseContents(std::string_view text, const std::string& fileName, ContentsSource& out,
                   Diagnostics& diagnostics);

// Fills what the contents source lacks: missing pages and missing lines at the
// end of a page, as spacers, and placeholder entries where entries are due
// (by the manifest's layout where it gives one). One warning per page filled.
void FillMissingContents(const Manifest& manifest, ContentsSource& contents,
                         Diagnostics& diagnostics);

// Checks the source against the manifest (lines, entries and the kind of
// every line) and lays it out.
bool LayoutContents(const ContentsSource& source, const Manifest& manifest,
                    const std::string& fileName, ContentsTables& out, Diagnostics& diagnostics);

// The 64 characters of one line in its style.
std::vector<std::uint8_t> ContentsLineText(const ContentsLine& line);

}  // namespace zx::pack
