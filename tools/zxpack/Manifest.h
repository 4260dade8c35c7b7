#pragma once

// issue/manifest.txt: the fixed numbers. Each article's page count,
// stored and save lengths and, where the issue fixes them, its page lengths;
// each contents page's line and entry counts and the kind of every line; the
// scramble key; the length of the executable part (DataAreaBase).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostics.h"

namespace zx::pack {

// The kinds of contents lines, with their letters in a manifest layout.
enum class ContentsKind : char {
    Heading = 'h',
    Subheading = 's',
    Entry = 'e',
    Spacer = '-',
    Blank = 'b',
};

struct ContentsPageEntry {
    int number = 0;
    int lines = 0;
    int entries = 0;
    // One kind per line, or empty if the manifest gives no layout.
    std::vector<ContentsKind> layout;
};

struct ArticleEntry {
    int number = 0;
    int pages = 0;
    std::uint32_t stored = 0;
    std::uint32_t save = 0;
    // The fixed lengths of pages 1 to pages-1, or empty where the text decides.
    std::vector<std::uint32_t> pageLengths;
};

// The smallest executable part: an MZ header and a paragraph of program.
inline constexpr std::uint32_t MinimumDataAreaBase = 64;

struct Manifest {
    std::uint8_t scrambleKey = 0;
    // The file offset of the DataArea, the executable part's fixed length.
    std::uint16_t dataAreaBase = 0;
    std::vector<ContentsPageEntry> contentsPages;
    std::vector<ArticleEntry> articles;
};

// Parses and checks a manifest; `fileName` names it in messages.
std::optional<Manifest> ParseManifest(std::string_view text, const std::string& fileName,
                                      Diagnostics& diagnostics);

std::optional<Manifest> ReadManifest(const std::filesystem::path& path, Diagnostics& diagnostics);

// Offset of each article within the article blob, from the stored lengths.
std::vector<std::uint32_t> ArticleOffsets(const Manifest& manifest);

}  // namespace zx::pack
