#pragma once

// How a tool reports a failure: "program: ..." on one line of standard
// error, whatever the names in it hold, and exit status 1 for whatever a
// tool's run may still throw.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace zx::cli {

inline constexpr int FailureStatus = 1;

// The text with every control character (a newline, a tab, an escape...)
// and the backslash written as a C escape ("\n", "\t", "\x1b", "\\"), so a
// file name shows as one line and no name can move the terminal's cursor.
std::string OneLine(std::string_view text);

// Runs a tool's work and gives its exit status; whatever it throws is
// reported as "program: message" and gives FailureStatus.
int RunReportingFailures(std::string_view program, std::ostream& err,
                         const std::function<int()>& work);

}  // namespace zx::cli
