#include "frontends/dos/ProbePlatform.h"

namespace zx::dos {

ProbePlatform::ProbePlatform(std::uint16_t pspSegment) {
    Start(pspSegment);
    probe_.start(*this);
}

void ProbePlatform::DosTerminate(std::uint8_t exitCode) {
    probe_.terminate(*this);
    Terminate(exitCode);
}

KeyPress ProbePlatform::BiosReadKey() {
    while (!BiosKeyWaiting()) {
    }
    const KeyPress key = ReadKey();
    probe_.keyRead(key);
    return key;
}

bool ProbePlatform::BiosKeyWaiting() {
    return probe_.keyTest(*this, KeyWaiting());
}

MouseState ProbePlatform::MouseQuery() {
    const MouseState mouse = QueryMouse();
    probe_.mouseQuery(mouse);
    return mouse;
}

}  // namespace zx::dos
