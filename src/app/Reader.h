#pragma once

// The reader's entry point: the start-up checks, the start screen and the
// pictures, the contents browsing, and the orderly exit. It ends only by
// terminating the program.
//
// The steps RunReader is made of are given too, so that a harness can put
// the reader together as the program does, without the key waits.

#include "browse/ReaderState.h"
#include "platform/Platform.h"

namespace zx::app {

void RunReader(zx::Platform& pc);

// The mouse, the XMS driver, the VBE mode and the program file, in this
// order; the first that fails prints its message and ends the program.
void RunStartUpChecks(zx::Platform& pc, browse::ReaderState& state);

// The graphics mode with the title picture.
void ShowTitle(zx::Platform& pc, browse::ReaderState& state);

// The main screen with its watermark and caption, composed while the palette
// is black and stored as the ScreenSnapshot, then shown by applying its
// palette; the mouse is kept inside the control panel. Without the extended
// memory for the snapshot it ends the program in text mode with a message.
void ComposeMainScreen(zx::Platform& pc, browse::ReaderState& state);

// The two farewell pictures, each until a key; the snapshot freed, text mode
// and the closing text; then the program ends.
void ShutDown(zx::Platform& pc, browse::ReaderState& state);

}  // namespace zx::app
