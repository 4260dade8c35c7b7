// The line renderer on arbitrary text: the input's first bytes set the five
// renderer switches (every combination), the colour and the Pen, the rest is
// the text, drawn line after line as the reader's callers do until it is used
// up. Also the page counters with arbitrary numbers. Whatever the bytes,
// nothing is read past the text or written outside the frame, each line
// consumes at least one byte, the bank record stays true, and nothing lands
// in the video memory past the frame.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "machine/VirtualPc.h"
#include "platform/LittleEndian.h"
#include "screen/FrameBuffer.h"
#include "screen/VideoMode.h"
#include "text/PageCounters.h"
#include "text/TextCursor.h"
#include "text/TextLine.h"
#include "text/TextState.h"

namespace {

using namespace zx;

constexpr std::size_t HeaderBytes = 10;
constexpr std::size_t FrameBytes = 640 * 480;
constexpr std::size_t UnseenBytes = 5 * 65536 - FrameBytes;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < HeaderBytes) {
        return 0;
    }
    static auto pc = std::make_unique<machine::VirtualPc>();
    static screen::FrameBuffer frame;
    static bool ready = false;
    if (!ready) {
        screen::QueryModeInfo(*pc, frame);
        screen::EnterGraphicsMode(*pc, frame);
        ready = true;
    }

    const std::uint8_t switches = input[0];
    text::TextState state;
    state.ArticleMode = (switches & 0x01) != 0;
    state.TagColouring = (switches & 0x02) != 0;
    state.TagResetPending = (switches & 0x04) != 0;
    state.CaptionMode = (switches & 0x08) != 0;
    state.EndOfText = (switches & 0x10) != 0;
    state.CurrentColour = input[1];
    frame.Pen = screen::Point{ReadWord(input + 2), ReadWord(input + 4)};

    const std::uint8_t* textBytes = input + HeaderBytes;
    const auto textSize =
        static_cast<std::uint16_t>(std::min<std::size_t>(size - HeaderBytes, 0xFFFF));
    text::TextCursor cursor{textBytes, textSize, 0};
    if ((switches & 0x20) != 0) {
        text::DrawContentsPage(*pc, frame, state, cursor, input[6]);
    } else {
        // As the article viewer does: lines until the text ends, whatever
        // the EndOfText switch said before.
        while (!cursor.AtEnd()) {
            const std::uint16_t before = cursor.Position;
            text::DrawTextLine(*pc, frame, state, cursor);
            Require(cursor.Position > before && cursor.Position <= cursor.Size);
            if (state.EndOfText && (switches & 0x40) == 0) {
                break;
            }
            state.EndOfText = false;
        }
    }
    Require(cursor.Position <= cursor.Size);

    text::PageNumbers pages;
    pages.ContentsPage = input[6];
    pages.ContentsPageCount = input[7];
    pages.ArticlePage = input[8];
    pages.ArticlePageCount = input[9];
    text::DrawPageCounters(*pc, frame, state, pages);

    Require(pc->video().windowPosition() == frame.CurrentBank * frame.WindowFactor);
    // Glyphs are clipped to the frame: the video memory past it, rows 480
    // to 511, is never written.
    static const std::uint8_t untouched[UnseenBytes] = {};
    Require(std::memcmp(pc->video().frame() + FrameBytes, untouched, UnseenBytes) == 0);
    return 0;
}
