#pragma once

// Writing pixels in the frame's row order: runs of one value, and gaps left
// as they are. The window is moved only at pixels actually written, at the
// same pixel where a LocatePen before each write would move it, so the bank
// changes are those of pixel-by-pixel drawing. Between the writes of a run
// nothing else may move the window.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/Banks.h"
#include "screen/FrameBuffer.h"

namespace zx::screen {

class PixelRun {
  public:
    // The run starts at pixel `linear` (y * 640 + x); nothing is located yet.
    PixelRun(Platform& pc, FrameBuffer& frame, std::uint32_t linear)
        : pc_(pc), frame_(frame), linear_(linear) {}

    // Writes `count` pixels of `value` and moves past them.
    void fill(std::uint8_t value, std::uint16_t count) {
        if (count > room_) {
            fillAcrossBanks(value, count);
            return;
        }
        if (count == 1) {  // most bytes of a picture are single pixels
            WriteWindow(pc_, offset_, value);
        } else if (count != 0) {
            FillWindow(pc_, offset_, count, value);
        }
        advance(count);
    }

    // Moves past `count` pixels without writing them.
    void skip(std::uint32_t count) {
        if (count >= room_) {
            linear_ += count;
            room_ = 0;  // the next write locates its pixel
            return;
        }
        advance(count);
    }

  private:
    void advance(std::uint32_t count) {
        linear_ += count;
        offset_ = static_cast<std::uint16_t>(offset_ + count);
        room_ -= count;
    }

    void fillAcrossBanks(std::uint8_t value, std::uint16_t count);

    Platform& pc_;
    FrameBuffer& frame_;
    std::uint32_t linear_;
    std::uint16_t offset_ = 0;  // the window offset of linear_ while room_ > 0
    // Pixels from linear_ to the end of the bank the window shows; 0 while
    // linear_ has not been located in it.
    std::uint32_t room_ = 0;
};

}  // namespace zx::screen
