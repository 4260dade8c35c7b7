#include "screen/Palette.h"

namespace zx::screen {
namespace {

constexpr std::uint16_t DacWriteIndex = 0x3C8;
constexpr std::uint16_t DacData = 0x3C9;

}  // namespace

void ApplyPalette(Platform& pc, const FrameBuffer& frame) {
    for (std::uint16_t i = 0; i < PaletteEntries; ++i) {
        const std::uint8_t* entry = &frame.PaletteBuffer[i * 3];
        SetPaletteEntry(pc, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(entry[0] >> 2),
                        static_cast<std::uint8_t>(entry[1] >> 2),
                        static_cast<std::uint8_t>(entry[2] >> 2));
    }
}

void BlackOutPalette(Platform& pc) {
    for (std::uint16_t i = 0; i < PaletteEntries; ++i) {
        SetPaletteEntry(pc, static_cast<std::uint8_t>(i), 0, 0, 0);
    }
}

void SetPaletteEntry(Platform& pc, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue) {
    pc.PortWrite(DacWriteIndex, index);
    pc.PortWrite(DacData, red);
    pc.PortWrite(DacData, green);
    pc.PortWrite(DacData, blue);
}

}  // namespace zx::screen
