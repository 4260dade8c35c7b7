// The line renderer: glyphs, colour codes, tags, line ends, the end of text,
// descrambling, and text that reaches the edges of the frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/IssueTables.h"
#include "machine/VirtualPc.h"
#include "screen/Banks.h"
#include "support/Glyphs.h"
#include "support/Graphics.h"
#include "text/Glyph.h"
#include "text/TextLine.h"

namespace zx::testing {
namespace {

constexpr std::uint8_t Normal = 0xFC, Tag = 0xF7, Yellow = 0xF9, Cyan = 0xFF, White = 0xFB;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes) {
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(b ^ data::ScrambleKey);
    }
    return bytes;
}

class TextLine : public ::testing::Test {
  protected:
    void SetUp() override { EnterGraphics(pc, frame); }

    // Draws lines from `bytes` with the pen at (113, y), as the callers set it.
    void Draw(const std::vector<std::uint8_t>& bytes, int lines = 1, std::uint16_t y = 100) {
        storage = bytes;
        cursor = text::TextCursor{storage.data(), static_cast<std::uint16_t>(storage.size()), 0};
        frame.Pen = screen::Point{113, y};
        for (int i = 0; i < lines; ++i) {
            text::DrawTextLine(pc, frame, state, cursor);
        }
    }

    // Checks cell `column` of the line at y against a glyph and a colour.
    void ExpectCell(int column, std::uint8_t code, std::uint8_t colour, int y = 100) {
        EXPECT_EQ(GlyphMismatch(pc, 113 + 8 * column, y, code, colour, 0), "")
            << "cell " << column << " of the line at y " << y;
    }

    void ArticleText() {
        state.ArticleMode = true;
        state.TagColouring = true;
    }

    machine::VirtualPc pc;
    screen::FrameBuffer frame;
    text::TextState state;
    std::vector<std::uint8_t> storage;
    text::TextCursor cursor;
};

TEST_F(TextLine, ColourCodesTakeNoRoomAndLastIntoTheNextLine) {
    state.CurrentColour = Normal;
    Draw(Bytes("A\x12"
               "B\x0F\r\nC\r\n"),
         2);
    ExpectCell(0, 'A', Normal);
    ExpectCell(1, 'B', Yellow);
    ExpectCell(0, 'C', Cyan, 113);
    EXPECT_EQ(state.CurrentColour, Cyan);
    EXPECT_EQ(frame.Pen.x, 0);
    EXPECT_EQ(frame.Pen.y, 126);
    EXPECT_EQ(cursor.Position, storage.size());
}

TEST_F(TextLine, EveryColourCodeSelectsItsSlot) {
    struct Case {
        std::uint8_t code, colour;
    };
    for (const Case& c : {Case{0x0F, 0xFF}, Case{0x10, 0xFE}, Case{0x0E, 0xFC}, Case{0x11, 0xFB},
                          Case{0x0B, 0xFA}, Case{0x12, 0xF9}, Case{0x13, 0xF8}}) {
        Draw({c.code, 0x0D, 0x0A});
        EXPECT_EQ(state.CurrentColour, c.colour) << int{c.code};
    }
}

TEST_F(TextLine, BracketsChangeNothingWithTagColouringOff) {
    state.CurrentColour = Yellow;
    Draw(Bytes("[AB]C\r\n"));
    for (int i = 0; i < 5; ++i) {
        ExpectCell(i, static_cast<std::uint8_t>("[AB]C"[i]), Yellow);
    }
    EXPECT_FALSE(state.TagResetPending);
}

TEST_F(TextLine, ArticleTagIsDrawnInTheTagColourAndThenNormal) {
    ArticleText();
    state.CurrentColour = Normal;
    Draw(Scrambled(Bytes("\x12x[ZED]y\r\n")));
    ExpectCell(0, 'x', Yellow);
    for (int i = 1; i <= 5; ++i) {
        ExpectCell(i, static_cast<std::uint8_t>("x[ZED]"[i]), Tag);
    }
    ExpectCell(6, 'y', Normal);
}

TEST_F(TextLine, AdjacentTagsAreWhollyInTheTagColour) {
    ArticleText();
    Draw(Scrambled(Bytes("[A][B]c\r\n")));
    for (int i = 0; i < 6; ++i) {
        ExpectCell(i, static_cast<std::uint8_t>("[A][B]"[i]), Tag);
    }
    ExpectCell(6, 'c', Normal);
}

TEST_F(TextLine, ColourCodeAfterATagWins) {
    ArticleText();
    Draw(Scrambled(Bytes("[A]\x13z\r\n")));
    ExpectCell(3, 'z', 0xF8);
}

TEST_F(TextLine, LineAfterATagStartsInTheNormalColour) {
    ArticleText();
    Draw(Scrambled(Bytes("[A]\r\nq\r\n")), 2);
    ExpectCell(2, ']', Tag);
    ExpectCell(0, 'q', Normal, 113);
}

TEST_F(TextLine, ByteAfterTheLineEndIsSkippedWhateverItIs) {
    state.CurrentColour = White;
    Draw(Bytes("A\rXB\r\n"), 2);
    ExpectCell(0, 'A', White);
    ExpectCell(1, ' ', 0);
    ExpectCell(0, 'B', White, 113);  // X was skipped, B starts the next line
}

TEST_F(TextLine, EmptyLineOnlyMovesThePenDown) {
    state.CurrentColour = White;
    Draw(Bytes("\r\n\r\nA\r\n"), 3);
    for (int x = 100; x < 300; ++x) {
        for (int y = 100; y < 126; ++y) {
            ASSERT_EQ(Pixel(pc, x, y), 0) << x << "," << y;
        }
    }
    ExpectCell(0, 'A', White, 126);
}

TEST_F(TextLine, EndOfTextStopsTheLineAtOnce) {
    state.CurrentColour = White;
    Draw(
        Bytes("AB\xFF"
              "CD\r\n"));
    EXPECT_TRUE(state.EndOfText);
    EXPECT_EQ(cursor.Position, 3u);
    EXPECT_EQ(frame.Pen.x, 113 + 16);  // the pen does not move on FFh
    EXPECT_EQ(frame.Pen.y, 100);
    ExpectCell(2, ' ', 0);
}

TEST_F(TextLine, TextWithoutItsEndCodeEndsAtTheEndOfItsArray) {
    state.CurrentColour = White;
    Draw(Bytes("AB"));
    EXPECT_TRUE(state.EndOfText);
    EXPECT_EQ(cursor.Position, 2u);
}

TEST_F(TextLine, EmptyGlyphsAndCodesWithoutGlyphAdvanceLikeASpace) {
    state.CurrentColour = White;
    Draw({'A', 0x83, 0x01, 0xE5, 0xFE, ' ', 'B', 0x0D, 0x0A});
    ExpectCell(0, 'A', White);
    for (int i = 1; i <= 5; ++i) {
        ExpectCell(i, ' ', 0);
    }
    ExpectCell(6, 'B', White);
}

TEST_F(TextLine, CaptionModeKeepsThePenAndThePendingReset) {
    ArticleText();
    state.CaptionMode = true;
    state.TagResetPending = true;
    state.CurrentColour = Yellow;
    storage = Scrambled(Bytes("a\xFF"));
    cursor = text::TextCursor{storage.data(), 2, 0};
    frame.Pen = screen::Point{7, 14};
    text::DrawTextLine(pc, frame, state, cursor);
    // The reset still pending from before turned the colour back first.
    EXPECT_EQ(GlyphMismatch(pc, 7, 14, 'a', Normal, 0), "");
}

TEST_F(TextLine, OutsideCaptionModeTheLineStartsAtTheMarginWithoutPendingReset) {
    ArticleText();
    state.TagResetPending = true;
    state.CurrentColour = Yellow;
    storage = Scrambled(Bytes("a\xFF"));
    cursor = text::TextCursor{storage.data(), 2, 0};
    frame.Pen = screen::Point{7, 100};
    text::DrawTextLine(pc, frame, state, cursor);
    ExpectCell(0, 'a', Yellow);
}

TEST_F(TextLine, GlyphAcrossABankBoundaryIsDrawnWholeInPlace) {
    state.CurrentColour = White;
    // Bank 1 begins at (256, 102): a cell at (252, 95) has pixels in both banks.
    for (const std::uint8_t code : {std::uint8_t{0xDB}, std::uint8_t{'W'}}) {
        FillFrame(pc, frame, [](int, int) { return 0; });
        frame.Pen = screen::Point{252, 95};
        text::DrawGlyph(pc, frame, state, code);
        EXPECT_EQ(GlyphMismatch(pc, 252, 95, code, White, 0), "") << int{code};
        EXPECT_EQ(frame.Pen.x, 252);
        EXPECT_EQ(frame.Pen.y, 95);
    }
}

TEST_F(TextLine, TextPastTheFrameEdgesIsClipped) {
    state.CurrentColour = White;
    // The unseen memory below the frame, and the row after the right edge.
    PutPixel(pc, frame, 0, 480, 0x55);
    PutPixel(pc, frame, 0, 471, 0x66);
    frame.Pen = screen::Point{636, 470};
    text::DrawGlyph(pc, frame, state, 0xDB);  // the full block
    EXPECT_EQ(GlyphMismatch(pc, 636, 470, 0xDB, White, 0), "");
    EXPECT_EQ(pc.video().byteAt(640 * 480), 0x55);
    EXPECT_EQ(Pixel(pc, 0, 471), 0x66);

    // A line of 80 blocks: nothing wraps round to the left of the screen.
    std::vector<std::uint8_t> line(82, 0xDB);
    line[80] = 0x0D;
    line[81] = 0x0A;
    Draw(line, 1, 200);
    for (int y = 200; y < 216; ++y) {
        for (int x = 0; x < 113; ++x) {
            ASSERT_EQ(Pixel(pc, x, y), 0) << x << "," << y;
        }
    }
}

TEST_F(TextLine, ArticleBytesAreDescrambledAndTheTextStaysScrambled) {
    ArticleText();
    state.CurrentColour = White;
    const std::vector<std::uint8_t> scrambled = Scrambled(Bytes("Hi\r\n"));
    Draw(scrambled);
    ExpectCell(0, 'H', White);
    ExpectCell(1, 'i', White);
    EXPECT_EQ(storage, scrambled);
    EXPECT_EQ(frame.Pen.y, 113);
}

TEST_F(TextLine, ContentsPageStartsAt113By25WithTagColouringOff) {
    state.TagColouring = true;
    storage = {0x0E, 'A', '[', 'B', ']', 0x0D, 0x0A, 0x0B, 'H', 0x0D, 0x0A, ' ', ' ', 0x0D, 0x0A};
    cursor = text::TextCursor{storage.data(), static_cast<std::uint16_t>(storage.size()), 0};
    text::DrawContentsPage(pc, frame, state, cursor, 3);
    EXPECT_FALSE(state.TagColouring);
    EXPECT_EQ(GlyphMismatch(pc, 113, 25, 'A', Normal, 0), "");
    EXPECT_EQ(GlyphMismatch(pc, 121, 25, '[', Normal, 0), "");
    EXPECT_EQ(GlyphMismatch(pc, 137, 25, ']', Normal, 0), "");
    EXPECT_EQ(GlyphMismatch(pc, 113, 38, 'H', 0xFA, 0), "");
    EXPECT_EQ(state.CurrentColour, 0xFA);  // the spacer line keeps the heading's colour
    EXPECT_EQ(frame.Pen.y, 25 + 3 * 13);
}

}  // namespace
}  // namespace zx::testing
