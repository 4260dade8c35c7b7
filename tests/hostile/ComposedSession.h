#pragma once

// The reader's state, owned by the test, with the main screen composed on
// the virtual PC as the start-up sequence leaves it, so a test can run the
// browsing loops itself and look at the state they work on at any poll.

#include <filesystem>
#include <memory>

#include "browse/BrowseState.h"
#include "browse/Session.h"
#include "data/ProgramFile.h"
#include "platform/host/VirtualPc.h"
#include "pointer/PointerState.h"
#include "screen/FrameBuffer.h"
#include "screen/Snapshot.h"
#include "text/TextState.h"

namespace zx::testing {

struct ComposedSession {
    explicit ComposedSession(host::VirtualPcOptions options);

    host::VirtualPc pc;
    data::ProgramFile file;
    screen::FrameBuffer frame;
    screen::ScreenSnapshot snapshot;
    text::TextState text;
    pointer::PointerState pointer;
    browse::BrowseState browse;
    browse::Session session{pc, frame, snapshot, file, text, pointer, browse};

    // Selects the contents entry of `article`, shows its contents page and
    // sets the article's page count, as the browser does before opening it.
    void selectArticle(std::uint8_t article);
};

// The start-up sequence without the start screen and the key waits: the
// checks, the title, the main screen with watermark and caption, the
// snapshot, the palette and the mouse ranges; the cursor where the mouse is.
// The directory must hold the issue file.
std::unique_ptr<ComposedSession> ComposeSession(host::VirtualPcOptions options);

}  // namespace zx::testing
