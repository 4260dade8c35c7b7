#include "machine/ScreenCapture.h"

#include <array>

#include "machine/TextModeRenderer.h"
#include "machine/VideoMemory.h"

namespace zx::machine {

namespace {

png::Rgb Scaled(const std::array<std::uint8_t, 3>& dac) {
    return {ScaleDacComponent(dac[0]), ScaleDacComponent(dac[1]), ScaleDacComponent(dac[2])};
}

png::IndexedImage CaptureGraphics(const machine::VirtualPc& pc) {
    png::IndexedImage image;
    image.width = static_cast<int>(machine::VideoMemory::FrameWidth);
    image.height = static_cast<int>(machine::VideoMemory::FrameHeight);
    image.pixels.assign(pc.video().frame(), pc.video().frame() + machine::VideoMemory::FrameSize);
    for (unsigned i = 0; i < image.palette.size(); ++i) {
        image.palette[i] = Scaled(pc.ports().dac(static_cast<std::uint8_t>(i)));
    }
    return image;
}

png::IndexedImage CaptureText(const machine::VirtualPc& pc) {
    png::IndexedImage image;
    image.width = TextModeRenderer::Width;
    image.height = TextModeRenderer::Height;
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0);
    for (unsigned i = 0; i < 16; ++i) {
        image.palette[i] = Scaled(machine::TextColour(static_cast<std::uint8_t>(i)));
    }
    TextModeRenderer().draw(pc, TextBlink{}, image.pixels.data());
    return image;
}

}  // namespace

png::IndexedImage CaptureScreen(const machine::VirtualPc& pc) {
    return pc.video().graphicsMode() ? CaptureGraphics(pc) : CaptureText(pc);
}

}  // namespace zx::machine
