#pragma once

// Runs a program on the virtual PC, fed by a script.
//
// A line runs at an input poll (key test, key read, mouse query) once the
// input of the lines before it has been delivered: a key when the program
// has taken it from the buffer, a mouse change when the program has read
// the mouse. Shot and text lines wait for a keyboard poll (or a mouse-only
// loop), since a mouse query can come in the middle of a redraw; so they
// capture a finished screen. Two exceptions keep a script from locking up
// on a program that cannot take the waiting input: while the program waits
// in a key read, an unread mouse change does not hold the script back;
// while it polls only the mouse (8 queries in a row), a waiting key does
// not either.
//
// When the script is used up and the program asks for input, the run stops.
// When the program terminates, the shot and text lines left are carried out
// on the final screen and the input lines left are reported.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>

#include "frontends/play/Script.h"
#include "machine/VirtualPc.h"
#include "platform/Platform.h"

namespace zx::play {

using Program = std::function<void(Platform&)>;

struct RunSettings {
    machine::VirtualPcOptions pc;        // pc.directory also takes relative shot and text files
    std::filesystem::path traceFile;     // empty: no trace
    unsigned long stallLimit = 1000000;  // blocked polls in a row before the run is given up
};

// The runner's exit status.
enum RunStatus : int {
    RunFinished = 0,  // the program terminated, or was stopped waiting for input
    RunFailed = 1,    // a file could not be written, or the program stalled
    RunBadUsage = 2,  // a bad command line or script
};

// Prints "stopped: waiting for input" or the left-over lines and "exit code N"
// to `out`, failures to `err`.
int RunScript(const Script& script, const RunSettings& settings, const Program& program,
              std::ostream& out, std::ostream& err);

}  // namespace zx::play
