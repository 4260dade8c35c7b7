#include "machine/VideoMemory.h"

#include <algorithm>

namespace zx::machine {

VideoMemory::VideoMemory(std::uint16_t granularityKb)
    : memory_(Size, 0), granularityBytes_(std::uint32_t{granularityKb} * 1024) {}

void VideoMemory::enterGraphics(bool clearMemory) {
    graphics_ = true;
    position_ = 0;
    if (clearMemory) {
        std::fill(memory_.begin(), memory_.end(), std::uint8_t{0});
    }
}

void VideoMemory::setWindowPosition(std::uint16_t position) {
    position_ = position;
    ++switches_;
}

std::uint64_t VideoMemory::linearOf(std::uint16_t offset) const {
    return std::uint64_t{position_} * granularityBytes_ + offset;
}

std::uint8_t VideoMemory::readWindow(std::uint16_t offset) const {
    const std::uint64_t linear = linearOf(offset);
    return linear < Size ? memory_[static_cast<std::size_t>(linear)] : std::uint8_t{0xFF};
}

void VideoMemory::writeWindow(std::uint16_t offset, std::uint8_t value) {
    const std::uint64_t linear = linearOf(offset);
    if (linear < Size) {
        memory_[static_cast<std::size_t>(linear)] = value;
    }
}

void VideoMemory::readWindowSpan(std::uint16_t offset, std::uint8_t* out,
                                 std::uint32_t length) const {
    const std::uint64_t linear = linearOf(offset);
    std::uint32_t shown = 0;
    if (linear < Size) {
        shown = static_cast<std::uint32_t>(std::min<std::uint64_t>(length, Size - linear));
        std::copy_n(memory_.data() + linear, shown, out);
    }
    std::fill(out + shown, out + length, std::uint8_t{0xFF});
}

void VideoMemory::writeWindowSpan(std::uint16_t offset, const std::uint8_t* in,
                                  std::uint32_t length) {
    const std::uint64_t linear = linearOf(offset);
    if (linear < Size) {
        const auto shown =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(length, Size - linear));
        std::copy_n(in, shown, memory_.data() + linear);
    }
}

void VideoMemory::fillWindowSpan(std::uint16_t offset, std::uint32_t length, std::uint8_t value) {
    const std::uint64_t linear = linearOf(offset);
    if (linear < Size) {
        const auto shown =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(length, Size - linear));
        std::fill_n(memory_.data() + linear, shown, value);
    }
}

void VideoMemory::writeWindowBits(std::uint16_t offset, std::uint8_t bits, std::uint8_t value) {
    const std::uint64_t linear = linearOf(offset);
    for (std::uint32_t j = 0; j < 8; ++j) {
        if ((bits & (0x80 >> j)) != 0 && linear + j < Size) {
            memory_[static_cast<std::size_t>(linear + j)] = value;
        }
    }
}

std::uint8_t VideoMemory::byteAt(std::uint32_t linear) const {
    return linear < Size ? memory_[linear] : std::uint8_t{0xFF};
}

}  // namespace zx::machine
