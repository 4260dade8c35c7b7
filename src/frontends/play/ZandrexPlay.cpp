// zandrex-play: the reader on the virtual PC, driven by a script.

#include <iostream>

#include "app/Reader.h"
#include "frontends/play/PlayMain.h"

int main(int argc, char** argv) {
    return zx::play::PlayMain(
        argc, argv, [](zx::Platform& pc) { zx::app::RunReader(pc); }, std::cin, std::cout,
        std::cerr);
}
