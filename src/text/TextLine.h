#pragma once

// The line renderer: character codes, colour codes, bracketed tags, the line
// end and the end of text, with article bytes descrambled as they are read.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/FrameBuffer.h"
#include "text/TextCursor.h"
#include "text/TextState.h"

namespace zx::text {

inline constexpr std::uint16_t TextWindowLeft = 113;
inline constexpr std::uint16_t LineSpacing = 13;
inline constexpr screen::Point ContentsOrigin{113, 25};

// The ColourTable slot a colour code selects, or -1 for any other byte.
int ColourSlotOf(std::uint8_t code);

// Draws one line from the cursor and leaves the cursor after the last byte
// consumed: after the skipped line feed, or after the end-of-text code.
void DrawTextLine(Platform& pc, screen::FrameBuffer& frame, TextState& text, TextCursor& cursor);

// Draws `lineCount` lines of a contents page from (113, 25), with tag
// colouring off.
void DrawContentsPage(Platform& pc, screen::FrameBuffer& frame, TextState& text, TextCursor& cursor,
                      std::uint8_t lineCount);

}  // namespace zx::text
