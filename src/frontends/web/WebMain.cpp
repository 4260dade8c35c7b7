// zandrex in a browser page: the reader on the virtual PC, its DOS files in
// the page's memory file system (/dos, where the page put ZANDREX.EXE),
// run through the front-end session with the page as its host; and the
// one question the page asks synchronously, where the picture sits.

#include <emscripten.h>

#include "app/Reader.h"
#include "frontends/shared/FrontEndSession.h"
#include "frontends/shared/Letterbox.h"
#include "frontends/web/WebSession.h"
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
    zx::web::WebSession page(pc);
    zx::frontend::FrontEndSession session(pc, page);
    // No exceptions here: the program's end is the terminate hook's, which
    // finishes the session and then sleeps for good.
    pc.setTerminateHook([&](std::uint8_t exitCode) { page.ended(session.finish(exitCode)); });
    session.run([](zx::Platform& platform) { zx::app::RunReader(platform); });
}
