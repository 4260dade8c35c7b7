#pragma once

// The record of service calls: one line per call while it is switched on.

#include <string>
#include <vector>

namespace zx::machine {

// A build may leave the trace out (the browser's, which nobody reads a
// trace in): then nothing is recorded, no line is formatted, and the
// formatting functions are left to the linker to drop.
#ifdef ZX_WITHOUT_TRACE
inline constexpr bool TraceBuilt = false;
#else
inline constexpr bool TraceBuilt = true;
#endif

class Trace {
  public:
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // The line `format(arguments...)` makes (machine/TraceLines.h); it is
    // only made while tracing is on, so a poll costs no text when nobody
    // reads the trace.
    template <typename Format, typename... Arguments>
    void add(Format&& format, const Arguments&... arguments) {
        if constexpr (TraceBuilt) {
            if (enabled_) {
                lines_.push_back(format(arguments...));
            }
        }
    }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    bool enabled_ = false;
    std::vector<std::string> lines_;
};

}  // namespace zx::machine
