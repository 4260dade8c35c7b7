#include "platform/host/RealModeMemory.h"

namespace zx::host {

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

bool RealModeMemory::Holds(std::uint32_t linear, std::uint64_t length) {
    const auto within = [linear, length](std::uint32_t start, std::uint32_t size) {
        return linear >= start && std::uint64_t{linear} + length <= std::uint64_t{start} + size;
    };
    return within(WindowStart, VideoMemory::WindowSize) ||
           within(TextStart, TextScreen::MemorySize);
}

}  // namespace zx::host
