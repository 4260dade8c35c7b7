#pragma once

// What a front-end shows (the window, the page), as 32-bit pixels (0xAARRGGBB): in graphics mode
// the 640x480 frame through the DAC's 256 colours, in text mode the 80x25
// cells as the machine's TextModeRenderer draws them (640x400), through the
// 16 text colours, with the blinking cursor and blinking characters of a
// VGA card. It remembers what it drew last, so an unchanged screen costs a
// comparison and no drawing, and a changed one redraws only its changed cells.

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/shared/Letterbox.h"
#include "machine/TextModeRenderer.h"
#include "machine/VirtualPc.h"

namespace zx::frontend {

// The VGA's blink rates at its 70 Hz refresh: the cursor changes every 8
// frames, blinking characters every 16.
inline constexpr std::uint64_t CursorBlinkMs = 8 * 1000 / 70;
inline constexpr std::uint64_t CharacterBlinkMs = 16 * 1000 / 70;

class ShownPicture {
  public:
    static constexpr int TextWidth = machine::TextModeRenderer::Width;
    static constexpr int TextHeight = machine::TextModeRenderer::Height;

    ShownPicture();

    // Brings the pixels up to date with the screen at time `ms`; false when
    // they already showed it.
    bool update(const machine::VirtualPc& pc, std::uint64_t ms);

    bool textMode() const { return textMode_; }
    int width() const { return textMode_ ? TextWidth : 640; }
    int height() const { return textMode_ ? TextHeight : 480; }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    // The pixels the last update that returned true drew anew: the whole
    // picture after a mode change or in graphics mode, else the bounding
    // box of the text cells redrawn (a blink of the cursor is one cell).
    frontend::IntRect redrawn() const { return redrawn_; }

    // Milliseconds from `ms` until the text screen's next blink change, or
    // -1 when nothing on it blinks (graphics mode).
    int untilBlink(std::uint64_t ms) const;

  private:
    struct TextScreenState {
        std::array<std::uint8_t, 80 * 25 * 2> cells{};
        int cursorRow = 0;
        int cursorColumn = 0;
        bool cursorOn = false;
        bool charactersOn = false;
        bool operator==(const TextScreenState&) const = default;
    };

    bool updateGraphics(const machine::VirtualPc& pc);
    bool updateText(const machine::VirtualPc& pc, std::uint64_t ms);
    // Draws the cells that look different from `before` (all when `all`).
    void drawText(const TextScreenState& before, bool all);

    bool valid_ = false;
    bool textMode_ = true;
    bool blinkingCharacters_ = false;
    machine::TextModeRenderer renderer_;
    std::vector<std::uint8_t> textIndices_;  // the text screen in palette indices
    std::array<std::uint32_t, 16> textColours_{};
    std::vector<std::uint8_t> frame_;
    std::array<std::uint32_t, 256> palette_{};
    TextScreenState text_;
    std::vector<std::uint32_t> pixels_;
    frontend::IntRect redrawn_;
};

}  // namespace zx::frontend
