#pragma once

// The real-mode memory the reader can address: the bank window (the 64 KB
// from A000:0000) and the colour text memory (the 32 KB from B800:0000).
// Nothing else exists here: other addresses read FFh and take no writes.

#include <cstdint>

#include "machine/TextScreen.h"
#include "machine/VideoMemory.h"
#include "platform/Platform.h"

namespace zx::machine {

class RealModeMemory {
  public:
    static constexpr std::uint32_t WindowStart = std::uint32_t{BankWindowSegment} * 16;
    static constexpr std::uint32_t TextStart = std::uint32_t{TextMemorySegment} * 16;

    RealModeMemory(VideoMemory& video, TextScreen& text) : video_(video), text_(text) {}

    static std::uint32_t Linear(FarAddress address) {
        return std::uint32_t{address.segment} * 16 + address.offset;
    }

    std::uint8_t read(std::uint32_t linear) const;
    void write(std::uint32_t linear, std::uint8_t value);

    // `length` bytes from `linear`, as read and write would move them one
    // by one; the bank window's bytes move in one piece.
    void readSpan(std::uint32_t linear, std::uint8_t* out, std::uint32_t length) const;
    void writeSpan(std::uint32_t linear, const std::uint8_t* in, std::uint32_t length);
    void fillSpan(std::uint32_t linear, std::uint32_t length, std::uint8_t value);
    // The bytes of the 8 from `linear` whose bit is set in `bits` (bit 7
    // the first), as write would write them one by one.
    void writeBits(std::uint32_t linear, std::uint8_t bits, std::uint8_t value);

    // Whether all `length` bytes from `linear` lie in one region that exists.
    static bool Holds(std::uint32_t linear, std::uint64_t length);

  private:
    VideoMemory& video_;
    TextScreen& text_;
};

}  // namespace zx::machine
