#pragma once

// The console report with every figure also given as a multiple of the
// memcpy of one frame measured in the same run (the counter x_memcpy), and a
// closing table that holds each figure against its target.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace zx::bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal.
    RatioReporter();

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    // False when a figure missed its target or a benchmark failed.
    bool allTargetsMet() const { return allMet_; }

  private:
    struct Line {
        std::string name;
        double nanoseconds;
        double ratio;
        std::string label;
        bool failed;
    };

    double memcpyNanoseconds_ = 0;
    std::vector<Line> lines_;
    bool allMet_ = true;
};

}  // namespace zx::bench
