// zandrex in a browser page: the reader on the virtual PC, its DOS files in
// the page's memory file system (/dos, where the page put ZANDREX.EXE),
// and the two questions the page asks synchronously: which BIOS key a
// keyboard event is, and where the picture sits.

#include <emscripten.h>

#include "app/Reader.h"
#include "frontends/shared/Letterbox.h"
#include "frontends/web/WebKeyMap.h"
#include "frontends/web/WebSession.h"
#include "machine/VirtualPc.h"

extern "C" {

// The BIOS key of a keydown, as scan code * 256 + character; -1 for a key
// the BIOS has no code for, -2 and -3 for the page's own keys (full screen,
// screenshot).
EMSCRIPTEN_KEEPALIVE int ZxKeyOfEvent(const char* code, const char* key, int modifiers) {
    switch (zx::web::PageKeyOf(code, modifiers)) {
        case zx::web::PageKey::ToggleFullScreen:
            return -2;
        case zx::web::PageKey::Screenshot:
            return -3;
        case zx::web::PageKey::None:
            break;
    }
    const auto bios = zx::web::BiosKeyOfCode(code, key, modifiers);
    return bios ? bios->scanCode << 8 | bios->character : -1;
}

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
    zx::web::WebSession session(pc);
    pc.setPollHook([&session](zx::machine::PollKind kind) { session.poll(kind); });
    pc.setTerminateHook([&session](std::uint8_t exitCode) { session.terminated(exitCode); });
    zx::app::RunReader(pc);
}
