#include "app/StartScreen.h"

#include "app/Texts.h"
#include "screen/VideoMode.h"

namespace zx::app {

void ShowStartScreen(Platform& pc) {
    screen::EnterTextMode(pc);
    std::uint16_t offset = 0;
    for (const std::uint8_t* c = TitleBar; *c != TitleBarEnd; ++c) {
        pc.WriteMemory(FarAddress{TextMemorySegment, offset++}, *c);
        pc.WriteMemory(FarAddress{TextMemorySegment, offset++}, TitleBarAttribute);
    }
    pc.DosPrint(StartText);
}

void WaitForKey(Platform& pc) {
    pc.BiosReadKey();
}

}  // namespace zx::app
