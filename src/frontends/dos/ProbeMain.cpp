// The probe build's start: DosMain.cpp's, on the probe's platform.

#include "app/Reader.h"
#include "frontends/dos/ProbePlatform.h"

extern "C" [[noreturn]] void DosMain(std::uint32_t pspSegment) {
    zx::dos::ProbePlatform pc(static_cast<std::uint16_t>(pspSegment));
    zx::app::RunReader(pc);
    pc.DosTerminate(0);
}
