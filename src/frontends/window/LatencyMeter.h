#pragma once

// Key-to-screen time, a developer's measurement: from the moment the
// window took a key event, through the program's read of that key and its
// drawing, to the end of the first present that shows a screen changed
// after the read. Times are in microseconds.

#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <vector>

namespace zx::window {

class LatencyMeter {
  public:
    explicit LatencyMeter(std::ostream& out) : out_(out) {}

    // A key went into the BIOS buffer; `eventAt` is when the window got it.
    void keyDelivered(std::uint64_t eventAt);
    // The program read the oldest key in the buffer.
    void keyRead(std::uint64_t at, std::uint64_t screenChanges);
    // A present began at `startAt` with the screen at `screenChanges` and
    // ended at `endAt`; reports the key it shows.
    void presented(std::uint64_t startAt, std::uint64_t endAt, std::uint64_t screenChanges);
    // The count, median and worst of the keys reported.
    void summary() const;

  private:
    struct ReadKey {
        std::uint64_t eventAt;
        std::uint64_t readAt;
        std::uint64_t screenChanges;
    };

    std::ostream& out_;
    std::deque<std::uint64_t> buffered_;
    std::optional<ReadKey> read_;
    std::vector<std::uint64_t> totals_;
};

}  // namespace zx::window
