#include "frontends/window/LatencyMeter.h"

#include <algorithm>
#include <iomanip>

namespace zx::window {

namespace {

double Ms(std::uint64_t micros) {
    return static_cast<double>(micros) / 1000.0;
}

}  // namespace

void LatencyMeter::keyDelivered(std::uint64_t eventAt) {
    buffered_.push_back(eventAt);
}

void LatencyMeter::keyRead(std::uint64_t at, std::uint64_t screenChanges) {
    if (buffered_.empty()) {
        return;
    }
    // A key read earlier that changed nothing on the screen is not reported.
    read_ = ReadKey{buffered_.front(), at, screenChanges};
    buffered_.pop_front();
}

void LatencyMeter::presented(std::uint64_t startAt, std::uint64_t endAt,
                             std::uint64_t screenChanges) {
    if (!read_ || screenChanges <= read_->screenChanges) {
        return;
    }
    const std::uint64_t total = endAt - read_->eventAt;
    totals_.push_back(total);
    out_ << std::fixed << std::setprecision(1) << "zandrex: key to screen " << Ms(total)
         << " ms (waiting for the read " << Ms(read_->readAt - read_->eventAt) << " ms, drawing "
         << Ms(startAt - read_->readAt) << " ms, present " << Ms(endAt - startAt) << " ms)\n";
    read_.reset();
}

void LatencyMeter::summary() const {
    if (totals_.empty()) {
        return;
    }
    std::vector<std::uint64_t> sorted = totals_;
    std::sort(sorted.begin(), sorted.end());
    out_ << std::fixed << std::setprecision(1) << "zandrex: " << sorted.size()
         << " keys, key to screen median " << Ms(sorted[sorted.size() / 2]) << " ms, worst "
         << Ms(sorted.back()) << " ms\n";
}

}  // namespace zx::window
