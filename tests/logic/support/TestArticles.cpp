/*
 * Generates recognisable text for the articles and stores it scrambled in the program image. Page
 * starts and article spans come from the issue's index tables, and TestArticleLines fits the line
 * count to each page. The same line functions serve the layout and the tests that compare the
 * screen, so both agree.
 */
#include "support/TestArticles.h"

#include <cstdio>
#include <stdexcept>

#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"

namespace zx::testing {
namespace {

// TestArticleLine must give exactly 20 characters, as "A01 P1 L01 [TG] text" does; this holds for
// one-digit pages and articles and lines of up to two digits.
constexpr std::size_t LineBytes = 1 + 20 + 2;  // colour code, text, CR LF

std::uint32_t StoredLength(int article) {
    const std::uint32_t start = data::ArticleOffsetOf(static_cast<std::uint8_t>(article));
    // The last article has no successor to mark its end, so the blob's size does.
    const std::uint32_t end = article == data::ArticleCount
                                  ? data::ArticleBlobSize
                                  : data::ArticleOffsetOf(static_cast<std::uint8_t>(article + 1));
    return end - start;
}

std::uint32_t PageEnd(int article, int page) {
    const int pages = data::ArticlePageCountOf(static_cast<std::uint8_t>(article));
    // Counted from the article's start, like the page starts, so it can index the article's text
    // directly.
    return page == pages ? StoredLength(article)
                         : data::ArticlePageStart(static_cast<std::uint8_t>(article),
                                                  static_cast<std::uint8_t>(page + 1));
}

}  // namespace

std::string TestArticleLine(int article, int page, int line) {
    char text[32];
    std::snprintf(text, sizeof text, "A%02d P%d L%02d [TG] text", article, page, line);
    return text;
}

int TestArticleLines(int article, int page) {
    const std::uint32_t start =
        data::ArticlePageStart(static_cast<std::uint8_t>(article), static_cast<std::uint8_t>(page));
    // A page of 500 bytes has room for 499, which makes 21 lines of 23 bytes.
    const std::size_t room = PageEnd(article, page) - start - 1;  // keep a byte for FFh
    const int wanted = (article == 17 && page == 1) ? 40 : 35;
    return static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(wanted), room / LineBytes));
}

std::vector<std::uint8_t> TestArticleText(int article) {
    // Spaces fill what the lines leave free up to the next page.
    std::vector<std::uint8_t> text(StoredLength(article), ' ');
    const int pages = data::ArticlePageCountOf(static_cast<std::uint8_t>(article));
    for (int page = 1; page <= pages; ++page) {
        std::size_t at = data::ArticlePageStart(static_cast<std::uint8_t>(article),
                                                static_cast<std::uint8_t>(page));
        const int lines = TestArticleLines(article, page);
        for (int line = 1; line <= lines; ++line) {
            text[at++] = 0x0E;
            for (const char c : TestArticleLine(article, page, line)) {
                text[at++] = static_cast<std::uint8_t>(c);
            }
            text[at++] = 0x0D;
            text[at++] = 0x0A;
        }
        // The last page gets its FFh even when full. An earlier page with 35 lines or more gets
        // none, so there only the line limit ends it.
        if (lines < 35 || page == pages) {
            text[at] = 0xFF;
        }
        // `at` is the place just after the lines, where an FFh goes, so it has to lie inside the
        // page.
        if (at >= PageEnd(article, page)) {
            throw std::logic_error("test article page overflows");
        }
    }
    return text;
}

void PutTestArticles(ProgramFileImage& image) {
    for (int article = 1; article <= data::ArticleCount; ++article) {
        std::vector<std::uint8_t> text = TestArticleText(article);
        for (std::uint8_t& b : text) {
            // XOR undoes itself, so applying the same key again gives the plain text. Padding and
            // end marks are scrambled too.
            b = static_cast<std::uint8_t>(b ^ data::ScrambleKey);
        }
        image.putArticleText(data::ArticleOffsetOf(static_cast<std::uint8_t>(article)), text);
    }
}

}  // namespace zx::testing
