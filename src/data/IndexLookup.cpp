#include "data/IndexLookup.h"

#include "platform/LittleEndian.h"

namespace zx::data {
namespace {

// Index (from 0) of a contents page, kept inside the ContentsPageTable.
std::uint8_t PageIndex(std::uint8_t contentsPage) {
    if (contentsPage == 0) {
        return 0;
    }
    return contentsPage > ContentsPages ? ContentsPages - 1 : contentsPage - 1;
}

// Index (from 0) of an article, kept inside the per-article tables.
std::uint8_t ArticleIndex(std::uint8_t article) {
    if (article == 0) {
        return 0;
    }
    return article > ArticleCount ? ArticleCount - 1 : article - 1;
}

}  // namespace

std::uint8_t EntriesBefore(std::uint8_t contentsPage) {
    std::uint8_t sum = 0;
    for (std::uint8_t k = 1; k < contentsPage && k <= ContentsPages; ++k) {
        sum = static_cast<std::uint8_t>(sum + ContentsPageTable[k - 1].entries);
    }
    return sum;
}

std::uint16_t ContentsPageFirstLine(std::uint8_t contentsPage) {
    std::uint16_t sum = 0;
    for (std::uint8_t k = 1; k < contentsPage && k <= ContentsPages; ++k) {
        sum = static_cast<std::uint16_t>(sum + ContentsPageTable[k - 1].lines);
    }
    return sum;
}

std::uint16_t ContentsPageTextOffset(std::uint8_t contentsPage) {
    return static_cast<std::uint16_t>(ContentsPageFirstLine(contentsPage) * ContentsLineLength);
}

std::uint8_t ContentsPageLines(std::uint8_t contentsPage) {
    return ContentsPageTable[PageIndex(contentsPage)].lines;
}

std::uint8_t ContentsPageEntries(std::uint8_t contentsPage) {
    return ContentsPageTable[PageIndex(contentsPage)].entries;
}

std::uint8_t EntryLineIndex(std::uint8_t contentsPage, std::uint8_t entry) {
    const std::uint8_t position = ArticleNumberOf(contentsPage, entry);
    return EntryRowTable[ArticleIndex(position)];
}

std::uint8_t ArticleNumberOf(std::uint8_t contentsPage, std::uint8_t entry) {
    return static_cast<std::uint8_t>(EntriesBefore(contentsPage) + entry);
}

std::uint8_t ArticlePageCountOf(std::uint8_t article) {
    return PageCountTable[ArticleIndex(article) * 2];
}

std::uint16_t SaveLengthOf(std::uint8_t article) {
    return ReadWord(&SaveLengthTable[ArticleIndex(article) * 2]);
}

const std::uint8_t* ArticleRecordOf(std::uint8_t article) {
    return &ArticleDirectory[ArticleIndex(article) * ArticleRecordSize];
}

std::uint32_t ArticleOffsetOf(std::uint8_t article) {
    return ReadDoubleWord(ArticleRecordOf(article));
}

std::uint32_t ArticlePageLength(std::uint8_t article, std::uint8_t page) {
    if (page == 0 || page > PageLengthSlots) {
        return 0;
    }
    return ReadDoubleWord(ArticleRecordOf(article) + 4 * page);
}

std::uint16_t ArticlePageStart(std::uint8_t article, std::uint8_t page) {
    std::uint16_t start = 0;
    for (std::uint8_t k = 1; k < page && k <= PageLengthSlots; ++k) {
        start = static_cast<std::uint16_t>(start + ArticlePageLength(article, k));
    }
    return start;
}

}  // namespace zx::data
