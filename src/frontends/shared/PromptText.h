#pragma once

// The text screen as the DOS prompt shows it after the program: its rows
// without the blank ones at the end; empty when the screen is blank. The
// faces that end on their own screen (the window, the page) show this.

#include <string>

#include "machine/VirtualPc.h"

namespace zx::frontend {

std::string PromptText(const machine::VirtualPc& pc);

}  // namespace zx::frontend
