#pragma once

// Whether the reader ended on one of its fatal messages (no mouse, no XMS,
// too little XMS, no VESA mode, the issue file missing or damaged): the
// reader ends every run with exit code 0, so the window tells them by the
// text they leave on the screen.

#include <string>

namespace zx::window {

// `promptText` is the last text screen as it stands at the DOS prompt
// (frontend::PromptText): true when its last lines are one of the messages.
bool EndedOnFatalMessage(const std::string& promptText);

}  // namespace zx::window
