#pragma once

// The platform of the real program: the DOS services (DosServices.h) and
// nothing more. It is final and the program's only platform, so GCC turns
// the logic's calls through Platform& into direct calls.

#include "frontends/dos/DosServices.h"

namespace zx::dos {

class DosPlatform final : public DosServices {
  public:
    explicit DosPlatform(std::uint16_t pspSegment) { Start(pspSegment); }
};

}  // namespace zx::dos
