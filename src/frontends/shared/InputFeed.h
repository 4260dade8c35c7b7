#pragma once

// The host's input on its way into the virtual PC, in the order it came.
// Keys go into the BIOS buffer as they come. The mouse position is set from
// the pointer each time (absolute, so nothing drifts). When each may go is
// the input pacer's decision: a mouse change waits until the program has
// read the one before it, so a click quicker than the program's poll is
// still seen as a press and a release at the place the pointer had moved
// to; a program that does not take a mouse change for a quarter of a
// second gets it anyway, since a person's input cannot wait for ever.

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "frontends/shared/InputPacer.h"
#include "machine/VirtualPc.h"
#include "platform/Platform.h"

namespace zx::frontend {

class InputFeed {
  public:
    static constexpr std::uint64_t ButtonHoldMicros = 250'000;
    // Input not yet delivered beyond this is dropped, as a full BIOS buffer
    // drops keys.
    static constexpr std::size_t MaxWaiting = 256;

    // A key pressed (or repeated by the host) at time `at` in microseconds;
    // `awaitsText` when the layout's character follows as text.
    void addKey(KeyPress key, std::uint64_t at, bool awaitsText);
    // The text a key typed: its first character, when CP437 has it, becomes
    // the character of the key just added.
    void addText(std::string_view utf8);
    // The pointer at screen pixel (x, y).
    void addMotion(int x, int y);
    void press(std::uint16_t button, int x, int y, std::uint64_t at);
    void release(std::uint16_t button, int x, int y, std::uint64_t at);
    // The window lost the keyboard and mouse: every button is let go.
    void releaseAll(std::uint64_t at);

    // Hands what the pacer lets go at this poll to the PC; true if anything
    // was delivered. `keyDelivered` gets the time of each key that went
    // into the buffer.
    bool deliver(machine::VirtualPc& pc, InputPacer& pacer, std::uint64_t now,
                 const std::function<void(std::uint64_t)>& keyDelivered);

    bool empty() const { return waiting_.empty(); }
    std::uint16_t heldButtons() const { return held_; }

  private:
    enum class Kind { Key, Motion, Buttons };
    struct Input {
        Kind kind;
        KeyPress key{};
        int x = 0;
        int y = 0;
        bool hasPosition = true;  // false for the release when the window loses the mouse
        std::uint16_t buttons = 0;
        std::uint64_t at = 0;
        bool awaitsText = false;
    };

    void add(const Input& input);
    void addButtons(int x, int y, std::uint64_t at);

    std::deque<Input> waiting_;
    std::uint16_t held_ = 0;
    std::uint16_t deliveredButtons_ = 0;
    bool mouseHeld_ = false;  // the first mouse change waits since heldSince_
    std::uint64_t heldSince_ = 0;
};

}  // namespace zx::frontend
