#include "frontends/shared/ShownPicture.h"

#include <algorithm>
#include <cstring>

#include "machine/ScreenCapture.h"
#include "machine/TextModeRenderer.h"
#include "machine/VgaPorts.h"
#include "machine/VideoMemory.h"

namespace zx::frontend {

namespace {

constexpr int Columns = machine::TextScreen::Columns;
constexpr int Rows = machine::TextScreen::Rows;
constexpr int CellWidth = machine::TextModeRenderer::CellWidth;
constexpr int CellHeight = machine::TextModeRenderer::CellHeight;

std::uint32_t Argb(const std::array<std::uint8_t, 3>& dac) {
    return 0xFF000000U | std::uint32_t{machine::ScaleDacComponent(dac[0])} << 16 |
           std::uint32_t{machine::ScaleDacComponent(dac[1])} << 8 |
           machine::ScaleDacComponent(dac[2]);
}

}  // namespace

ShownPicture::ShownPicture()
    : textIndices_(static_cast<std::size_t>(TextWidth * TextHeight)),
      frame_(machine::VideoMemory::FrameSize),
      pixels_(640 * 480) {
    for (unsigned i = 0; i < textColours_.size(); ++i) {
        textColours_[i] = Argb(machine::TextColour(static_cast<std::uint8_t>(i)));
    }
}

bool ShownPicture::update(const machine::VirtualPc& pc, std::uint64_t ms) {
    const bool changed = pc.video().graphicsMode() ? updateGraphics(pc) : updateText(pc, ms);
    valid_ = true;
    return changed;
}

bool ShownPicture::updateGraphics(const machine::VirtualPc& pc) {
    std::array<std::uint32_t, 256> palette{};
    for (unsigned i = 0; i < palette.size(); ++i) {
        palette[i] = Argb(pc.ports().dac(static_cast<std::uint8_t>(i)));
    }
    const std::uint8_t* frame = pc.video().frame();
    if (valid_ && !textMode_ && palette == palette_ &&
        std::memcmp(frame, frame_.data(), frame_.size()) == 0) {
        return false;
    }
    textMode_ = false;
    palette_ = palette;
    std::memcpy(frame_.data(), frame, frame_.size());
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        pixels_[i] = palette_[frame_[i]];
    }
    redrawn_ = frontend::IntRect{0, 0, 640, 480};
    return true;
}

bool ShownPicture::updateText(const machine::VirtualPc& pc, std::uint64_t ms) {
    TextScreenState state;
    bool blinking = false;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const auto at = static_cast<std::size_t>((row * Columns + column) * 2);
            state.cells[at] = pc.text().character(row, column);
            state.cells[at + 1] = pc.text().attribute(row, column);
            blinking = blinking || (state.cells[at + 1] & 0x80) != 0;
        }
    }
    state.cursorRow = pc.text().cursorRow();
    state.cursorColumn = pc.text().cursorColumn();
    state.cursorOn = (ms / CursorBlinkMs) % 2 == 0;
    // The character phase only matters while something blinks; keeping it
    // fixed otherwise spares a redraw at every change.
    state.charactersOn = !blinking || (ms / CharacterBlinkMs) % 2 == 0;
    if (valid_ && textMode_ && state == text_) {
        return false;
    }
    const bool all = !valid_ || !textMode_;
    textMode_ = true;
    blinkingCharacters_ = blinking;
    const TextScreenState before = text_;
    text_ = state;
    drawText(before, all);
    return true;
}

void ShownPicture::drawText(const TextScreenState& before, bool all) {
    const auto hasCursor = [](const TextScreenState& text, int row, int column) {
        return text.cursorOn && row == text.cursorRow && column == text.cursorColumn;
    };
    int firstRow = Rows;
    int lastRow = -1;
    int firstColumn = Columns;
    int lastColumn = -1;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const auto at = static_cast<std::size_t>((row * Columns + column) * 2);
            const std::uint8_t character = text_.cells[at];
            const std::uint8_t attribute = text_.cells[at + 1];
            const bool cursor = hasCursor(text_, row, column);
            const bool blinks = (attribute & 0x80) != 0;
            if (!all && character == before.cells[at] && attribute == before.cells[at + 1] &&
                cursor == hasCursor(before, row, column) &&
                (!blinks || text_.charactersOn == before.charactersOn)) {
                continue;
            }
            renderer_.drawCell(textIndices_.data(), row, column, character, attribute, cursor,
                               text_.charactersOn);
            firstRow = std::min(firstRow, row);
            lastRow = std::max(lastRow, row);
            firstColumn = std::min(firstColumn, column);
            lastColumn = std::max(lastColumn, column);
            for (int y = 0; y < CellHeight; ++y) {
                const auto line = static_cast<std::size_t>((row * CellHeight + y) * TextWidth +
                                                           column * CellWidth);
                for (std::size_t x = 0; x < CellWidth; ++x) {
                    pixels_[line + x] = textColours_[textIndices_[line + x]];
                }
            }
        }
    }
    redrawn_ = lastRow < 0 ? frontend::IntRect{}
                           : frontend::IntRect{firstColumn * CellWidth, firstRow * CellHeight,
                                               (lastColumn - firstColumn + 1) * CellWidth,
                                               (lastRow - firstRow + 1) * CellHeight};
}

int ShownPicture::untilBlink(std::uint64_t ms) const {
    if (!textMode_) {
        return -1;
    }
    int wait = static_cast<int>(CursorBlinkMs - ms % CursorBlinkMs);
    if (blinkingCharacters_) {
        wait = std::min(wait, static_cast<int>(CharacterBlinkMs - ms % CharacterBlinkMs));
    }
    return wait;
}

}  // namespace zx::frontend
