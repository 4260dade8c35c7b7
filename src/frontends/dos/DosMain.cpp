// The C++ side of the program's start: the start-up code has set the
// segments and the stack and cleared the bss; this builds the platform and
// runs the reader, which ends the program itself. It passes the PSP's
// segment, which DOS left in DS.

#include "app/Reader.h"
#include "frontends/dos/DosPlatform.h"

extern "C" [[noreturn]] void DosMain(std::uint32_t pspSegment) {
    zx::dos::DosPlatform pc(static_cast<std::uint16_t>(pspSegment));
    zx::app::RunReader(pc);
    pc.DosTerminate(0);
}
