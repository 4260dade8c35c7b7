#pragma once

// Runs a program on the virtual PC, fed by a script, through the front-end
// session (frontends/shared/FrontEndSession.h) as the host whose events are
// the script's lines.
//
// A line runs at an input poll (key test, key read, mouse query) when the
// input pacer (frontends/shared/InputPacer.h) lets it: a line's input once
// the input of the lines before it has been taken up, a button press and a
// shot or text line moreover only on a finished screen, so they land where
// the cursor stands and capture a whole screen. The session's script feed
// (frontends/shared/ScriptFeed.h) carries the lines out in this order.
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
    machine::VirtualPcOptions pc;           // pc.directory also takes relative shot and text files
    std::filesystem::path outputDirectory;  // not empty: relative shot and text files go here
    std::filesystem::path traceFile;        // empty: no trace
    unsigned long stallLimit = 1000000;     // blocked polls in a row before the run is given up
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
