// zandrex in a browser page: the reader on the virtual PC through the one
// front-end session, the page as its host (PageHost), its DOS files in the
// page's memory file system (/dos, where the page put ZANDREX.EXE), and
// the one question the page asks synchronously: where the picture sits.

#include <emscripten.h>

#include "app/Reader.h"
#include "frontends/shared/FrontEndSession.h"
#include "frontends/shared/Letterbox.h"
#include "frontends/web/PageHost.h"
#include "machine/VirtualPc.h"

extern "C" {

// The picture's place in a stage of width x height device pixels, into
// rect[0..3] (x, y, w, h).
EMSCRIPTEN_KEEPALIVE void ZxFitPicture(int width, int height, int* rect) {
    const zx::frontend::IntRect fit = zx::frontend::FitPicture(width, height);
    rect[0] = fit.x;
    rect[1] = fit.y;
    rect[2] = fit.w;
    rect[3] = fit.h;
}
}

int main() {
    zx::machine::VirtualPcOptions options;
    options.directory = "/dos";
    zx::machine::VirtualPc pc(options);
    zx::web::PageHost host(pc);
    zx::frontend::FrontEndSession session(pc, host);
    host.attach(session);
    // The page has no C++ exceptions: the program's end is the terminate
    // hook's, which never returns.
    pc.setTerminateHook([&session, &host](std::uint8_t exitCode) {
        session.finish();
        host.ended(exitCode);
    });
    session.run([](zx::Platform& platform) { zx::app::RunReader(platform); });
}
