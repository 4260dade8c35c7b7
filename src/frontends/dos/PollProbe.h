#pragma once

// The probe build's record of the program's input polls, for the DOSBox test
// and the DOS benchmark; the shipped ZANDREX.EXE has none of it (the probe
// build's platform, ProbePlatform.h, calls it at each poll).
//
// The program is busy from its start, from the first poll that finds a key
// waiting, and from a mouse query whose answer changed; it is idle again at
// the first key test that finds no key. At each change to idle the probe
// appends one line to PROBE.LOG in the current directory (the file is closed
// after each line, so a host sharing the directory sees it at once):
//
//     I KKKK SS BBBBBBBB IIIIIIII XXXX YYYY MMMM
//
// all hexadecimal: the number of keys read so far, the last key's scan
// code, the times the busy spell began and ended, and the mouse position and
// buttons of the last query. The end of the program appends
//
//     E KKKK SS BBBBBBBB IIIIIIII XXXX YYYY MMMM
//
// with the termination as the end of the spell. Times are in ticks of the
// PC's timer (1,193,182 Hz), from the BIOS tick count and the PIT's channel
// 0 count, which the probe programs to mode 2 with divisor 65536 (the rate
// of the BIOS clock, but a count that runs down once a period).
//
// When PROBE.KEY exists at the start, it holds keys as four hexadecimal
// digits each, scan code then character (e.g. 4800 for Up), separated by
// anything else: at each change to idle the probe puts the next one into the
// BIOS keyboard buffer (interrupt 16h function 05h), so a run measures
// itself without anyone typing.

#include "platform/Platform.h"

namespace zx::dos {

class DosServices;

class PollProbe {
  public:
    void start(DosServices& pc);
    // Gives the key test's answer to pass on: true also when the probe fed
    // a key.
    bool keyTest(DosServices& pc, bool waiting);
    void keyRead(KeyPress key);
    void mouseQuery(const MouseState& mouse);
    void terminate(DosServices& pc);

  private:
    void record(DosServices& pc, char kind, std::uint32_t end);
    bool feedKey();

    static constexpr std::uint16_t FeedCapacity = 64;

    bool busy_ = true;
    bool keySeen_ = false;
    std::uint32_t busySince_ = 0;
    std::uint32_t keySeenAt_ = 0;
    std::uint16_t keysRead_ = 0;
    std::uint8_t lastScanCode_ = 0;
    MouseState mouse_{};
    KeyPress feed_[FeedCapacity]{};
    std::uint16_t feedCount_ = 0;
    std::uint16_t feedNext_ = 0;
};

}  // namespace zx::dos
