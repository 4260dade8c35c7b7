#include "machine/RealModeMemory.h"

namespace zx::machine {

std::uint8_t RealModeMemory::read(std::uint32_t linear) const {
    if (linear >= WindowStart && linear < WindowStart + VideoMemory::WindowSize) {
        return video_.readWindow(static_cast<std::uint16_t>(linear - WindowStart));
    }
    if (linear >= TextStart && linear < TextStart + TextScreen::MemorySize) {
        return text_.read(linear - TextStart);
    }
    return 0xFF;
}

void RealModeMemory::write(std::uint32_t linear, std::uint8_t value) {
    if (linear >= WindowStart && linear < WindowStart + VideoMemory::WindowSize) {
        video_.writeWindow(static_cast<std::uint16_t>(linear - WindowStart), value);
    } else if (linear >= TextStart && linear < TextStart + TextScreen::MemorySize) {
        text_.write(linear - TextStart, value);
    }
}

void RealModeMemory::readSpan(std::uint32_t linear, std::uint8_t* out, std::uint32_t length) const {
    if (linear >= WindowStart &&
        std::uint64_t{linear} + length <= WindowStart + VideoMemory::WindowSize) {
        video_.readWindowSpan(static_cast<std::uint16_t>(linear - WindowStart), out, length);
        return;
    }
    for (std::uint32_t i = 0; i < length; ++i) {
        out[i] = read(linear + i);
    }
}

void RealModeMemory::writeSpan(std::uint32_t linear, const std::uint8_t* in, std::uint32_t length) {
    if (linear >= WindowStart &&
        std::uint64_t{linear} + length <= WindowStart + VideoMemory::WindowSize) {
        video_.writeWindowSpan(static_cast<std::uint16_t>(linear - WindowStart), in, length);
        return;
    }
    for (std::uint32_t i = 0; i < length; ++i) {
        write(linear + i, in[i]);
    }
}

void RealModeMemory::fillSpan(std::uint32_t linear, std::uint32_t length, std::uint8_t value) {
    if (linear >= WindowStart &&
        std::uint64_t{linear} + length <= WindowStart + VideoMemory::WindowSize) {
        video_.fillWindowSpan(static_cast<std::uint16_t>(linear - WindowStart), length, value);
        return;
    }
    for (std::uint32_t i = 0; i < length; ++i) {
        write(linear + i, value);
    }
}

void RealModeMemory::writeBits(std::uint32_t linear, std::uint8_t bits, std::uint8_t value) {
    if (linear >= WindowStart && linear + 8 <= WindowStart + VideoMemory::WindowSize) {
        video_.writeWindowBits(static_cast<std::uint16_t>(linear - WindowStart), bits, value);
        return;
    }
    for (std::uint32_t j = 0; j < 8; ++j) {
        if ((bits & (0x80 >> j)) != 0) {
            write(linear + j, value);
        }
    }
}

bool RealModeMemory::Holds(std::uint32_t linear, std::uint64_t length) {
    const auto within = [linear, length](std::uint32_t start, std::uint32_t size) {
        return linear >= start && std::uint64_t{linear} + length <= std::uint64_t{start} + size;
    };
    return within(WindowStart, VideoMemory::WindowSize) ||
           within(TextStart, TextScreen::MemorySize);
}

}  // namespace zx::machine
