#pragma once

// The video memory of mode 101h: five 64 KB banks (327,680 bytes) behind
// one 64 KB window at A000h. The window position is kept in granularity
// units; a window that lies wholly or partly past the video memory shows
// no memory there: reads give FFh and writes are dropped.

#include <cstdint>
#include <vector>

namespace zx::machine {

class VideoMemory {
  public:
    static constexpr std::uint32_t Size = 5 * 0x10000;
    static constexpr std::uint32_t WindowSize = 0x10000;
    static constexpr std::uint32_t FrameWidth = 640;
    static constexpr std::uint32_t FrameHeight = 480;
    static constexpr std::uint32_t FrameSize = FrameWidth * FrameHeight;

    explicit VideoMemory(std::uint16_t granularityKb);

    // A mode set: the window back at position 0, the memory cleared unless
    // the caller asked to keep it.
    void enterGraphics(bool clearMemory);
    void enterText() { graphics_ = false; }
    bool graphicsMode() const { return graphics_; }

    void setWindowPosition(std::uint16_t position);
    std::uint16_t windowPosition() const { return position_; }
    std::uint32_t windowSwitchCount() const { return switches_; }

    std::uint8_t readWindow(std::uint16_t offset) const;
    void writeWindow(std::uint16_t offset, std::uint8_t value);

    // `length` bytes of the window from `offset` (offset + length within the
    // window), as readWindow and writeWindow would move them one by one.
    void readWindowSpan(std::uint16_t offset, std::uint8_t* out, std::uint32_t length) const;
    void writeWindowSpan(std::uint16_t offset, const std::uint8_t* in, std::uint32_t length);
    void fillWindowSpan(std::uint16_t offset, std::uint32_t length, std::uint8_t value);
    // The bytes of the 8 from `offset` whose bit is set in `bits` (bit 7 the
    // first), as writeWindow would write them one by one.
    void writeWindowBits(std::uint16_t offset, std::uint8_t bits, std::uint8_t value);

    // Out-of-range linear addresses read as FFh.
    std::uint8_t byteAt(std::uint32_t linear) const;
    const std::uint8_t* frame() const { return memory_.data(); }

  private:
    // The linear video address under a window offset, or Size when there is none.
    std::uint64_t linearOf(std::uint16_t offset) const;

    std::vector<std::uint8_t> memory_;
    std::uint32_t granularityBytes_;
    std::uint16_t position_ = 0;
    std::uint32_t switches_ = 0;
    bool graphics_ = false;
};

}  // namespace zx::machine
