#include "screen/VideoMode.h"

#include "platform/LittleEndian.h"

namespace zx::screen {
namespace {

constexpr std::uint16_t GraphicsControllerIndex = 0x3CE;
constexpr std::uint16_t GraphicsControllerData = 0x3CF;

void WriteGraphicsController(Platform& pc, std::uint8_t index, std::uint8_t value) {
    pc.PortWrite(GraphicsControllerIndex, index);
    pc.PortWrite(GraphicsControllerData, value);
}

}  // namespace

void QueryModeInfo(Platform& pc, FrameBuffer& frame) {
    pc.VesaModeInfo(VesaMode640x480x256, frame.ModeInfoBlock);
    const std::uint16_t granularity = ReadWord(&frame.ModeInfoBlock[4]);
    // Banks are placed at bank x WindowFactor granularity units, which only
    // lands on 64 KB boundaries when the granularity divides 64 KB.
    if (granularity == 0 || granularity > BankKilobytes || BankKilobytes % granularity != 0) {
        frame.WindowFactor = 0;
        return;
    }
    frame.WindowFactor = static_cast<std::uint8_t>(BankKilobytes / granularity);
}

bool EnterGraphicsMode(Platform& pc, const FrameBuffer& frame) {
    if (frame.WindowFactor == 0 || pc.VesaSetMode(VesaMode640x480x256) != VesaSuccess) {
        EnterTextMode(pc);
        return false;
    }
    WriteGraphicsController(pc, 1, 0x00);  // Enable Set/Reset
    // Graphics Mode: bit 6 (256-colour shift) stays set, as the mode set left
    // it; clearing it turns an S3's 256-colour screen into planar stripes.
    WriteGraphicsController(pc, 5, 0x40);
    WriteGraphicsController(pc, 3, 0x00);  // Data Rotate
    WriteGraphicsController(pc, 8, 0xFF);  // Bit Mask
    return true;
}

void EnterTextMode(Platform& pc) {
    pc.BiosSetVideoMode(TextMode80x25);
}

}  // namespace zx::screen
