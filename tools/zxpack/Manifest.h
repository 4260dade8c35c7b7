#pragma once

// issue/manifest.txt: what makes the issue its own. Each article's page
// count, stored and save lengths where the issue fixes them (elsewhere the
// article's text gives them) and, where the issue fixes them, its page
// lengths; each contents page's line and entry counts and the kind of every
// line; the scramble key; the length of the executable part (DataAreaBase);
// the program's file name, the start screen's title and the closing text;
// and, where the issue fixes them, the pictures' sizes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataAreaPlan.h"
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
    // The page count, the bytes the article fills in the article blob and the
    // bytes a save writes. Where the manifest leaves them open, the build
    // works them out from the text (ResolveArticle): its pages, its bytes
    // without padding, and the stored length.
    std::optional<int> pages;
    std::optional<std::uint32_t> stored;
    std::optional<std::uint32_t> save;
    // The fixed lengths of pages 1 to pages-1, or empty where the text decides.
    std::vector<std::uint32_t> pageLengths;
    // The manifest's line of the article, for messages about its figures.
    int line = 0;
};

// The smallest executable part: an MZ header and a paragraph of program.
inline constexpr std::uint32_t MinimumDataAreaBase = 64;

// The widest title the start screen's 80-column title bar holds.
inline constexpr std::size_t TitleBarWidth = 80;
// The panel's caption: from x 7, 8 pixels a character, the 12th ends at
// x 103, inside the panel's frame.
inline constexpr std::size_t CaptionWidth = 12;
// The start screen's credit lines, between its blank lines and its progress
// lines.
inline constexpr std::size_t CreditLines = 3;

struct Manifest {
    std::uint8_t scrambleKey = 0;
    // The file offset of the DataArea, the executable part's fixed length.
    std::uint16_t dataAreaBase = 0;
    // The issue file's name, an 8.3 DOS name in capitals ("ZANDREX.EXE").
    std::string programFile;
    // The title the start screen's title bar centres.
    std::string title;
    // The caption on the main screen's panel; without a caption line, the
    // title's first CaptionWidth characters.
    std::string caption;
    // The file beside the manifest that holds the closing text, and its
    // lines joined by CR LF, with no line break at the end (ReadManifest
    // reads it; ParseManifest leaves it empty).
    std::string closingTextFile;
    std::string closingText;
    // The file beside the manifest that holds the start screen's three
    // credit lines, and those lines joined by CR LF (ReadManifest reads it).
    std::string creditsFile;
    std::string credits;
    // A picture's file size where the issue fixes it; elsewhere the encoder's.
    std::array<std::optional<std::uint32_t>, PictureCount> pictureSizes{};
    std::vector<ContentsPageEntry> contentsPages;
    std::vector<ArticleEntry> articles;
};

// Parses and checks a manifest; `fileName` names it in messages.
std::optional<Manifest> ParseManifest(std::string_view text, const std::string& fileName,
                                      Diagnostics& diagnostics);

std::optional<Manifest> ReadManifest(const std::filesystem::path& path, Diagnostics& diagnostics);

// Whether the manifest gives every article's page count, stored and save
// length, so that the layout follows from it without the articles' text.
bool LengthsFixed(const Manifest& manifest);

// Fills in what the manifest leaves open of an article from its laid-out
// text: `pages` pages of `bytes` bytes; the save length is the stored one.
void ResolveArticle(ArticleEntry& entry, int pages, std::uint32_t bytes);

// Checks that no save runs past the end of the article blob, once every
// stored length is known; `fileName` names the manifest in messages.
bool CheckSaveLengths(const Manifest& manifest, const std::string& fileName,
                      Diagnostics& diagnostics);

// Offset of each article within the article blob, from the stored lengths
// (every one known).
std::vector<std::uint32_t> ArticleOffsets(const Manifest& manifest);

// Each article's stored length, article 1 first; every one must be known.
std::vector<std::uint32_t> StoredLengths(const Manifest& manifest);

// The DataArea's plan where the manifest fixes every picture's size and
// every article's lengths; nothing where the encoder or a text decides one.
std::optional<DataAreaPlan> FixedPlan(const Manifest& manifest);

// The closing text from a file's text: its lines joined by CR LF, without a
// line break after the last. Fails with a message on a character the DOS
// text cannot hold ("$" ends it) or the text screen cannot show.
bool ClosingTextOf(std::string_view text, const std::string& fileName, std::string& out,
                   Diagnostics& diagnostics);

// The credit lines the same way, exactly CreditLines of them, each within
// the text screen's 80 columns.
bool CreditsOf(std::string_view text, const std::string& fileName, std::string& out,
               Diagnostics& diagnostics);

}  // namespace zx::pack
