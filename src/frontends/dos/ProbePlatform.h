#pragma once

// The platform of the probe build (PollProbe.h): the DOS services, with the
// poll probe told of every key test, key read and mouse query and of the
// end of the program. The probe build constructs it in place of DosPlatform;
// it is final and that build's only platform, so the logic's calls stay
// direct there too and the probe times the same code.

#include "frontends/dos/DosPlatform.h"
#include "frontends/dos/PollProbe.h"

namespace zx::dos {

class ProbePlatform final : public DosServices {
  public:
    // Starts the DOS services, then the probe: the PIT's channel 0, an
    // empty PROBE.LOG and the keys of PROBE.KEY.
    explicit ProbePlatform(std::uint16_t pspSegment);

    // Appends the probe's last line, then ends the program.
    [[noreturn]] void DosTerminate(std::uint8_t exitCode) override;
    // Waits by key tests, so that the probe sees the wait, then tells it the
    // key read.
    KeyPress BiosReadKey() override;
    // The probe sees every answer, and may feed a key when the program
    // turns idle.
    bool BiosKeyWaiting() override;
    // The probe sees every answer: a changed one makes the program busy.
    MouseState MouseQuery() override;

  private:
    PollProbe probe_;
};

}  // namespace zx::dos
