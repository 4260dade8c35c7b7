#include "RatioReporter.h"

#include <unistd.h>

#include <cstdio>

#include "ReaderBenchmarks.h"

namespace zx::bench {
namespace {

double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
}

// What a figure must stay below, in nanoseconds; 0 for no target. The
// longest article page is under 150 microseconds, every other page change
// under a millisecond; the start-up under 3 milliseconds.
double TargetOf(const std::string& name) {
    if (name == "ShowArticlePage/longest") {
        return 150e3;
    }
    if (name.rfind("ShowContentsPage", 0) == 0 || name.rfind("ShowArticlePage", 0) == 0 ||
        name.rfind("MoveHighlight", 0) == 0) {
        return 1e6;
    }
    if (name.rfind("StartUp", 0) == 0) {
        return 3e6;
    }
    return 0;
}

}  // namespace

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    std::vector<Run> withRatios = reports;
    for (Run& run : withRatios) {
        const std::string name = run.benchmark_name();
        const double ns = run.error_occurred ? 0 : Nanoseconds(run);
        if (name == MemcpyBaselineName && run.run_type == Run::RT_Iteration) {
            memcpyNanoseconds_ = ns;
        }
        const double ratio = memcpyNanoseconds_ > 0 ? ns / memcpyNanoseconds_ : 0;
        if (!run.error_occurred && memcpyNanoseconds_ > 0) {
            run.counters["x_memcpy"] = benchmark::Counter(ratio);
        }
        if (run.run_type == Run::RT_Iteration) {
            lines_.push_back(Line{name, ns, ratio, run.report_label, run.error_occurred});
        }
    }
    ConsoleReporter::ReportRuns(withRatios);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\n%-34s %12s %12s %10s  %s\n", "benchmark", "time (us)", "x memcpy",
                 "target", "verdict");
    for (const Line& line : lines_) {
        const double target = TargetOf(line.name);
        const char* verdict = "";
        if (line.failed) {
            verdict = "FAILED";
            allMet_ = false;
        } else if (target > 0) {
            const bool met = line.nanoseconds < target;
            verdict = met ? "met" : "MISSED";
            allMet_ = allMet_ && met;
        }
        char targetText[32] = "-";
        if (target > 0) {
            if (target < 1e6) {
                std::snprintf(targetText, sizeof targetText, "< %.0f us", target / 1e3);
            } else {
                std::snprintf(targetText, sizeof targetText, "< %.0f ms", target / 1e6);
            }
        }
        char ratioText[32] = "-";  // the baseline was filtered out
        if (line.ratio > 0) {
            std::snprintf(ratioText, sizeof ratioText, "%.1f", line.ratio);
        }
        std::fprintf(out, "%-34s %12.1f %12s %10s  %s\n", line.name.c_str(), line.nanoseconds / 1e3,
                     ratioText, targetText, verdict);
    }
    std::fflush(out);
}

}  // namespace zx::bench
