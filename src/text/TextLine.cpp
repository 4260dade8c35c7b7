#include "text/TextLine.h"

#include "data/Scramble.h"
#include "text/Glyph.h"

namespace zx::text {
namespace {

constexpr std::uint8_t LineEnd = 0x0D;
constexpr std::uint8_t Space = 0x20;
constexpr std::uint8_t OpeningBracket = 0x5B;
constexpr std::uint8_t ClosingBracket = 0x5D;

// Pen x past the frame's right edge stays there, so a line that never ends
// can't wrap the 16-bit x round to the left of the screen.
void AdvancePen(screen::FrameBuffer& frame) {
    if (frame.Pen.x < screen::ScreenWidth) {
        frame.Pen.x = static_cast<std::uint16_t>(frame.Pen.x + GlyphWidth);
    }
}

}  // namespace

int ColourSlotOf(std::uint8_t code) {
    switch (code) {
        case 0x0F:
            return 0;
        case 0x10:
            return 1;
        case 0x0E:
            return 3;
        case 0x11:
            return 4;
        case 0x0B:
            return 5;
        case 0x12:
            return 6;
        case 0x13:
            return 7;
        default:
            return -1;
    }
}

void DrawTextLine(Platform& pc, screen::FrameBuffer& frame, TextState& text, TextCursor& cursor) {
    if (!text.CaptionMode) {
        frame.Pen.x = TextWindowLeft;
        text.TagResetPending = false;
    }
    for (;;) {
        if (cursor.AtEnd()) {
            text.EndOfText = true;
            return;
        }
        std::uint8_t code = cursor.Take();
        if (text.ArticleMode) {
            code = data::Descramble(code);
            if (text.TagResetPending) {
                text.CurrentColour = ColourTable[NormalTextSlot];
                text.TagResetPending = false;
            }
        }
        if (code == EndOfTextCode) {
            text.EndOfText = true;
            return;
        }
        if (code == LineEnd) {
            frame.Pen.y = static_cast<std::uint16_t>(frame.Pen.y + LineSpacing);
            frame.Pen.x = 0;
            cursor.Skip();  // the line feed, whatever its value
            return;
        }
        const int slot = ColourSlotOf(code);
        if (slot >= 0) {
            text.CurrentColour = ColourTable[slot];
            continue;
        }
        if (text.TagColouring && code == OpeningBracket) {
            text.CurrentColour = ColourTable[TagSlot];
        } else if (text.TagColouring && code == ClosingBracket) {
            text.TagResetPending = true;
        }
        if (code != Space) {
            DrawGlyph(pc, frame, text, code);
        }
        AdvancePen(frame);
    }
}

void DrawContentsPage(Platform& pc, screen::FrameBuffer& frame, TextState& text, TextCursor& cursor,
                      std::uint8_t lineCount) {
    frame.Pen = ContentsOrigin;
    text.TagColouring = false;
    for (std::uint8_t i = 0; i < lineCount; ++i) {
        DrawTextLine(pc, frame, text, cursor);
    }
}

}  // namespace zx::text
