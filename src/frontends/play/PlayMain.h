#pragma once

// The command line of zandrex-play:
//
//   zandrex-play [OPTIONS] [--issue ISSUE] SCRIPT   SCRIPT a file, or - for standard input
//
//   --issue ISSUE        a folder holding ZANDREX.EXE, or the issue file itself
//                        (default: ZANDREX.EXE here, else the installed issue;
//                        frontends/shared/IssuePlace.h); saves go to its folder
//                        when it can be written, else to the user's folder
//   --no-mouse           no mouse driver
//   --mouse-vector null|iret  no driver, the interrupt 33h vector at 0000:0000
//                        or at an IRET
//   --no-xms             no XMS driver
//   --xms-version HEX    the version the XMS driver reports (default 0300)
//   --no-vesa            the VESA BIOS refuses mode 101h
//   --granularity KB     the window granularity 4F01h reports (default 64)
//   --fail-xms-alloc     the XMS allocation fails
//   --fail-xms-move N    the Nth XMS move fails
//   --fail-create        DOS create fails (access denied)
//   --short-write N      a DOS write writes at most N bytes
//   --silent-short-write N  a DOS write writes at most N bytes and reports them all
//   --fail-rename N      the Nth DOS rename fails (access denied)
//   --fail-delete N      the Nth DOS delete fails (access denied)
//   --fail SERVICE N     the Nth call of SERVICE fails, as the real service fails
//                        (N+: and every call after it); SERVICE one of open,
//                        create, read, write, close, seek, delete, rename (the
//                        DOS file services), xms-check (the driver is not
//                        found), xms-version, xms-alloc, xms-free, xms-move
//   --trace FILE         one line per service call, written to FILE at the end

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
