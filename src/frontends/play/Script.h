#pragma once

// The runner's script: one command a line, "#" starts a comment.
//
//   key NAME            one key into the BIOS keyboard buffer
//   keys NAME NAME ...  several keys at once (typed ahead; past 15 they are dropped)
//   mouse X Y           the pointer to screen pixel (X, Y), clamped by the driver
//   press left|right|middle|both
//   release
//   click X Y           mouse X Y, press left, release, each delivered in turn
//   shot FILE.png       the screen as a PNG
//   text FILE           the 80x25 text screen as UTF-8 lines

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zx::play {

struct Command {
    enum class Kind { Keys, Mouse, Buttons, Shot, Text };

    Kind kind = Kind::Keys;
    int line = 0;        // 1-based line of the script
    std::string source;  // the line as written, without its comment
    std::vector<KeyPress> keys;
    int x = 0;
    int y = 0;
    std::uint16_t buttons = 0;
    std::string file;

    bool isInput() const { return kind != Kind::Shot && kind != Kind::Text; }
};

struct Script {
    std::vector<Command> commands;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// False at the first bad line, with `error` telling which and why.
bool ParseScript(std::istream& in, Script& script, ScriptError& error);

}  // namespace zx::play
