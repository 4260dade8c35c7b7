#include "support/Graphics.h"

#include "screen/Banks.h"
#include "screen/VideoMode.h"

namespace zx::testing {

bool EnterGraphics(machine::VirtualPc& pc, screen::FrameBuffer& frame) {
    screen::QueryModeInfo(pc, frame);
    return screen::EnterGraphicsMode(pc, frame);
}

void PutPixel(machine::VirtualPc& pc, screen::FrameBuffer& frame, std::uint16_t x, std::uint16_t y,
              std::uint8_t value) {
    frame.Pen = screen::Point{x, y};
    screen::WriteWindow(pc, screen::LocatePen(pc, frame), value);
}

std::uint8_t Pixel(const machine::VirtualPc& pc, int x, int y) {
    return pc.video().frame()[y * screen::ScreenWidth + x];
}

}  // namespace zx::testing
