#pragma once

// The text-mode start screen and the key waits between the pictures.

#include "platform/Platform.h"

namespace zx::app {

// Text mode 3, the blue title bar in row 0, then the start text.
void ShowStartScreen(Platform& pc);

// Waits for a key and takes it from the buffer; which key does not matter.
void WaitForKey(Platform& pc);

}  // namespace zx::app
