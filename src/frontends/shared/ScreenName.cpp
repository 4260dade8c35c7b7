#include "frontends/shared/ScreenName.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "text/ScreenFont.h"

namespace zx::frontend {

namespace {

constexpr int FrameWidth = 640;
// The page counter's digit cells (8x16, drawn in palette index FBh on the
// black counter box): the current page's two digits, then the count's.
constexpr int CounterTop = 39;
constexpr int CounterDigitX[4] = {32, 40, 60, 68};
constexpr std::uint8_t CounterColour = 0xFB;
// A contents entry's selection band: 13 rows a line from row 27, up to 34
// lines, to column 628; its last columns lie right of every character and
// beyond the mouse cursor's reach, and only a marked band has these colours
// there (FDh where the background was, F3h where the watermark was).
constexpr int BandColumn = 627;
constexpr int BandFirstRow = 27 + 6;
constexpr int BandPitch = 13;
constexpr int BandLines = 34;

bool Within(std::uint32_t at, std::uint32_t start, std::uint32_t size) {
    return at >= start && at - start < size;
}

// The digit drawn in a counter cell: the font's digit nearest to the cell's
// set pixels (the mouse cursor may cover part of it); none on an empty cell.
std::optional<int> CounterDigit(const machine::VirtualPc& pc, int x) {
    std::uint8_t rows[text::GlyphHeight] = {};
    bool any = false;
    for (int row = 0; row < text::GlyphHeight; ++row) {
        for (int column = 0; column < 8; ++column) {
            const auto at =
                static_cast<std::uint32_t>((CounterTop + row) * FrameWidth + x + column);
            if (pc.video().byteAt(at) == CounterColour) {
                rows[row] = static_cast<std::uint8_t>(rows[row] | (0x80 >> column));
                any = true;
            }
        }
    }
    if (!any) {
        return std::nullopt;
    }
    int best = 0;
    int bestDistance = 8 * text::GlyphHeight + 1;
    for (int digit = 0; digit <= 9; ++digit) {
        const std::uint8_t* glyph =
            &text::ScreenFont[('0' + digit - text::FirstGlyphCode) * text::GlyphHeight];
        int distance = 0;
        for (int row = 0; row < text::GlyphHeight; ++row) {
            distance += std::popcount(static_cast<unsigned>(glyph[row] ^ rows[row]));
        }
        if (distance < bestDistance) {
            best = digit;
            bestDistance = distance;
        }
    }
    return best;
}

// " page N of M" from the counter; empty where its digits cannot be read.
std::string CounterText(const machine::VirtualPc& pc) {
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> digit = CounterDigit(pc, CounterDigitX[i]);
        if (!digit) {
            return {};
        }
        values[i] = *digit;
    }
    return ", page " + std::to_string(values[0] * 10 + values[1]) + " of " +
           std::to_string(values[2] * 10 + values[3]);
}

bool ContentsBandShown(const machine::VirtualPc& pc) {
    for (int line = 0; line < BandLines; ++line) {
        const auto at =
            static_cast<std::uint32_t>((BandFirstRow + line * BandPitch) * FrameWidth + BandColumn);
        const std::uint8_t value = pc.video().byteAt(at);
        if (value == 0xFD || value == 0xF3) {
            return true;
        }
    }
    return false;
}

// The article whose text starts where the latest read of the article blob began.
std::optional<int> ArticleRead(std::uint32_t inDataArea) {
    if (!Within(inDataArea, data::ArticleBlobOffset, data::ArticleBlobSize)) {
        return std::nullopt;
    }
    for (int article = 1; article <= data::ArticleCount; ++article) {
        if (data::ArticleOffsetOf(static_cast<std::uint8_t>(article)) ==
            inDataArea - data::ArticleBlobOffset) {
            return article;
        }
    }
    return std::nullopt;
}

// The words of a text screen, its lines trimmed and joined by spaces.
std::string TextScreenWords(const machine::VirtualPc& pc) {
    const std::string screen = pc.text().utf8();
    std::string words;
    std::size_t start = 0;
    while (start < screen.size()) {
        std::size_t end = screen.find('\n', start);
        if (end == std::string::npos) {
            end = screen.size();
        }
        const std::size_t first = screen.find_first_not_of(' ', start);
        if (first < end) {
            const std::size_t last = screen.find_last_not_of(' ', end - 1);
            if (!words.empty()) {
                words += ' ';
            }
            words += screen.substr(first, last - first + 1);
        }
        start = end + 1;
    }
    return words;
}

std::string GraphicsScreenName(const machine::VirtualPc& pc) {
    const std::uint32_t read = pc.files().lastReadAt();
    const std::uint32_t inDataArea = read >= data::DataAreaBase ? read - data::DataAreaBase : ~0U;
    if (Within(inDataArea, data::TitlePictureOffset, data::TitlePictureSize)) {
        return "Title picture, press any key";
    }
    if (Within(inDataArea, data::FirstFarewellOffset, data::FirstFarewellSize)) {
        return "Farewell picture 1 of 2: a mock warning that the computer is no longer safe, "
               "press any key";
    }
    if (Within(inDataArea, data::SecondFarewellOffset, data::SecondFarewellSize)) {
        return "Farewell picture 2 of 2: the computer may now be turned off, press any key";
    }
    const std::string counter = CounterText(pc);
    if (counter.empty()) {
        return "Main screen";
    }
    if (ContentsBandShown(pc)) {
        return "Contents" + counter;
    }
    const std::optional<int> article = ArticleRead(inDataArea);
    return (article ? "Article " + std::to_string(*article) : std::string("Article")) + counter;
}

}  // namespace

std::string ScreenName(const machine::VirtualPc& pc) {
    if (pc.video().graphicsMode()) {
        return GraphicsScreenName(pc);
    }
    const std::string words = TextScreenWords(pc);
    if (words.find("Press any key") != std::string::npos) {
        return "Start screen, press any key";
    }
    return words.empty() ? "Empty text screen" : "Text screen: " + words;
}

}  // namespace zx::frontend
