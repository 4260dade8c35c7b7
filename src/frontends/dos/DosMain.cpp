// The C++ side of the program's start: the start-up code has set the
// segments and the stack and cleared the bss; this builds the platform and
// runs the reader, which ends the program itself.

#include "app/Reader.h"
#include "frontends/dos/DosPlatform.h"

extern "C" [[noreturn]] void DosMain() {
    zx::dos::DosPlatform pc;
    zx::app::RunReader(pc);
    pc.DosTerminate(0);
}
