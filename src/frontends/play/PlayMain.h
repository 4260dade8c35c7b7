#pragma once

// The command line of zandrex-play:
//
//   zandrex-play [OPTIONS] [--issue ISSUE] SCRIPT   SCRIPT a file, or - for standard input
//
//   --issue ISSUE   a folder holding ZANDREX.EXE, or the issue file itself
//                   (default: ZANDREX.EXE here, else the installed issue;
//                   frontends/shared/IssuePlace.h); saves go to its folder
//                   when it can be written, else to the user's folder
//
// and the options of the table in PlayOptions.h, which --help lists.

#include <functional>
#include <istream>
#include <ostream>

#include "frontends/play/Runner.h"
#include "frontends/shared/IssuePlace.h"

namespace zx::play {

// Runs `program` on the issue found as above, shot and text files relative to
// the current directory; gives the process's exit status.
// `host` tells where the issue and the saves are looked for.
int PlayMain(int argc, const char* const* argv, const Program& program, std::istream& in,
             std::ostream& out, std::ostream& err,
             const frontend::HostPlaces& host = frontend::HostPlaces::OfProcess());

}  // namespace zx::play
