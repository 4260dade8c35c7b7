#pragma once

// The browsing state: the contents page shown with its selection, the open
// article's page, and the save file's names.

#include <cstdint>

#include "text/PageCounters.h"

namespace zx::browse {

struct BrowseState {
    text::PageNumbers Pages;       // ContentsPage, ContentsPageCount, ArticlePage, ArticlePageCount
    std::uint8_t PageLines = 0;    // lines of the ContentsPage
    std::uint8_t PageEntries = 0;  // selectable entries of the ContentsPage
    std::uint16_t PageTextOffset = 0;  // its first line's byte offset in the ContentsText
    std::uint8_t SelectedEntry = 1;
    std::uint8_t PreviousEntry = 2;  // the band that MoveHighlight un-marks
    char SaveFileName[13] = "CIKK_000.ZX1";
    char SaveTempName[13] = "CIKK_000.$$$";   // written first, renamed to SaveFileName when whole
    char SaveAsideName[13] = "CIKK_000.BAK";  // the earlier save while the new one takes its name
};

}  // namespace zx::browse
