#pragma once

// A tiny program for the runner's tests: it prints, waits for keys and
// reads the mouse the way the reader does, and logs what it saw.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zx::play::testing {

struct FakeLog {
    bool started = false;
    std::vector<std::string> events;  // "key 1C", "mouse 3 0 0" (buttons x y), ...
};

// Text mode, "Hello" and a key wait; then, in graphics, a loop that polls
// the mouse and the keyboard like the reader's until Esc (a mouse change
// takes pixel 3 "off" (EEh), reads the mouse again and puts it "on" (11h)); "Bye" in text
// mode and exit code 0. Without a mouse driver it prints "no mouse" and ends.
void FakeProgram(Platform& pc, FakeLog& log);

// Tests the keyboard for ever without reading it.
void KeyTestForever(Platform& pc);

}  // namespace zx::play::testing
