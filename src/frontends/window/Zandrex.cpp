// zandrex: the reader in a window. It takes no arguments and reads no settings.

#include "app/Reader.h"
#include "frontends/window/Window.h"

int main() {
    return zx::window::RunInWindow([](zx::Platform& pc) { zx::app::RunReader(pc); });
}
