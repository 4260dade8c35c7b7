#include "text/PageCounters.h"

#include "generated/IssueTexts.h"

#include "text/Glyph.h"
#include "text/TextCursor.h"
#include "text/TextLine.h"

namespace zx::text {
namespace {

constexpr std::uint8_t CaptionText[] = {ZX_ISSUE_CAPTION_BYTES, EndOfTextCode};
constexpr screen::Point CaptionOrigin{7, 14};
constexpr screen::Point SlashPlace{50, 39};
constexpr screen::Point CurrentTensPlace{32, 39};
constexpr screen::Point CurrentOnesPlace{40, 39};
constexpr screen::Point TotalTensPlace{60, 39};
constexpr screen::Point TotalOnesPlace{68, 39};

void DrawGlyphAt(Platform& pc, screen::FrameBuffer& frame, const TextState& text,
                 screen::Point place, char code) {
    frame.Pen = place;
    DrawGlyph(pc, frame, text, static_cast<std::uint8_t>(code));
}

}  // namespace

void DrawCaption(Platform& pc, screen::FrameBuffer& frame, TextState& text) {
    frame.Pen = CaptionOrigin;
    text.CaptionMode = true;
    text.CurrentColour = ColourTable[NormalTextSlot];
    TextCursor cursor{CaptionText, sizeof(CaptionText), 0};
    DrawTextLine(pc, frame, text, cursor);
    DrawGlyphAt(pc, frame, text, SlashPlace, '/');
    text.CaptionMode = false;
}

void DrawPageCounters(Platform& pc, screen::FrameBuffer& frame, TextState& text,
                      const PageNumbers& pages) {
    text.CurrentColour = ColourTable[BrightTextSlot];
    const TwoDigits total =
        ToTwoDigits(text.ArticleMode ? pages.ArticlePageCount : pages.ContentsPageCount);
    DrawGlyphAt(pc, frame, text, TotalOnesPlace, total.ones);
    DrawGlyphAt(pc, frame, text, TotalTensPlace, total.tens);
    const TwoDigits current =
        ToTwoDigits(text.ArticleMode ? pages.ArticlePage : pages.ContentsPage);
    DrawGlyphAt(pc, frame, text, CurrentOnesPlace, current.ones);
    DrawGlyphAt(pc, frame, text, CurrentTensPlace, current.tens);
}

TwoDigits ToTwoDigits(std::uint8_t value) {
    char tens = '0';
    while (value >= 10) {
        value = static_cast<std::uint8_t>(value - 10);
        ++tens;
    }
    return TwoDigits{tens, static_cast<char>('0' + value)};
}

}  // namespace zx::text
