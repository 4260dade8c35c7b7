#pragma once

// Lays an article's pages out to the bytes the article blob holds: each line
// ends in 0Dh 0Ah, a page of fewer than 35 lines and the last page end in
// FFh, and the article fills its stored length exactly. Pages with a fixed
// length fill it; the others share the rest of the padding in proportion to
// their text, so each page carries about the same share. Without a stored
// length the article is its text, with no padding.

#include <cstdint>
#include <vector>

#include "ArticleText.h"
#include "Diagnostics.h"
#include "Manifest.h"

namespace zx::pack {

inline constexpr std::uint8_t LineEnd = 0x0D;
inline constexpr std::uint8_t LineFeed = 0x0A;
inline constexpr std::uint8_t EndOfText = 0xFF;
inline constexpr int PaddingWarningPercent = 10;

struct PageReport {
    std::uint32_t text = 0;     // bytes of the lines, their line ends and the FFh
    std::uint32_t padding = 0;  // spaces added before line ends or after the FFh
    bool fixed = false;         // the manifest fixes this page's length
    std::uint32_t Length() const { return text + padding; }
};

struct ArticleLayout {
    std::vector<std::uint8_t> bytes;  // plain (not yet scrambled) article bytes
    std::vector<PageReport> pages;
};

// Padding in percent of the page's length, rounded to one decimal.
double PaddingPercent(const PageReport& page);

// Lays out `source` as article `entry`; where `entry` leaves its page count
// or stored length open, the source gives them. Warns about pages padded by
// more than 10 percent when `warnPadding` is set.
bool LayoutArticle(const ArticleSource& source, const ArticleEntry& entry, bool warnPadding,
                   ArticleLayout& out, Diagnostics& diagnostics);

}  // namespace zx::pack
