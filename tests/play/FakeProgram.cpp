#include "FakeProgram.h"

#include "platform/ScanCodes.h"

namespace zx::play::testing {

namespace {

std::string Hex(unsigned value) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    return {Digits[(value >> 4) & 0xF], Digits[value & 0xF]};
}

}  // namespace

void FakeProgram(Platform& pc, FakeLog& log) {
    log.started = true;
    if (pc.MouseReset() == 0) {
        pc.DosPrint("no mouse$");
        pc.DosTerminate(0);
    }
    pc.BiosSetVideoMode(3);
    pc.DosPrint("Hello$");
    log.events.push_back("key " + Hex(pc.BiosReadKey().scanCode));

    pc.VesaSetMode(0x101);
    pc.WriteMemory({BankWindowSegment, 640 + 2}, 5);  // pixel (2, 1)
    pc.PortWrite(0x3C8, 5);
    pc.PortWrite(0x3C9, 63);
    pc.PortWrite(0x3C9, 0);
    pc.PortWrite(0x3C9, 32);

    MouseState last{0xFFFF, 0xFFFF, 0xFFFF};
    // Reads the mouse, logging every change the program sees.
    const auto query = [&pc, &log, &last] {
        const MouseState now = pc.MouseQuery();
        const bool changed = now.buttons != last.buttons || now.x != last.x || now.y != last.y;
        if (changed) {
            log.events.push_back("mouse " + std::to_string(now.buttons) + " " +
                                 std::to_string(now.x) + " " + std::to_string(now.y));
            last = now;
        }
        return changed;
    };
    for (;;) {
        if (query()) {
            // Like the reader's cursor move: off, the position read again, on.
            pc.WriteMemory({BankWindowSegment, 3}, 0xEE);
            query();
            pc.WriteMemory({BankWindowSegment, 3}, 0x11);
        }
        if (pc.BiosKeyWaiting()) {
            const KeyPress key = pc.BiosReadKey();
            log.events.push_back("key " + Hex(key.scanCode));
            pc.WriteMemory({BankWindowSegment, 0}, key.scanCode);
            if (key.scanCode == zx::key::Esc) {
                break;
            }
        }
    }
    pc.BiosSetVideoMode(3);
    pc.DosPrint("Bye$");
    pc.DosTerminate(0);
}

void KeyTestForever(Platform& pc) {
    for (;;) {
        pc.BiosKeyWaiting();
    }
}

}  // namespace zx::play::testing
