#pragma once

// The record of service calls: one line per call while it is switched on.

#include <cstdint>
#include <string>
#include <vector>

namespace zx::machine {

// A build may leave the trace out (the browser's, which nobody reads a
// trace in): then nothing is recorded and no line's text is compiled in.
#ifdef ZX_WITHOUT_TRACE
inline constexpr bool TraceBuilt = false;
#else
inline constexpr bool TraceBuilt = true;
#endif

class Trace {
  public:
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // `line` makes the line's text; it is only called while tracing is on,
    // so a poll costs no text when nobody reads the trace.
    template <typename MakeLine>
    void add(MakeLine&& line) {
        if constexpr (TraceBuilt) {
            if (enabled_) {
                lines_.push_back(line());
            }
        }
    }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    bool enabled_ = false;
    std::vector<std::string> lines_;
};

// Upper-case hexadecimal with at least `digits` digits, e.g. Hex(0x4F, 4) "004F".
std::string Hex(std::uint32_t value, int digits);

// A text for a trace line: printable ASCII as is, other bytes as \xHH, in quotes.
std::string Quoted(const std::string& bytes);

}  // namespace zx::machine
