// The benchmark runner: the reader's benchmarks with the ratio report. Takes
// Google Benchmark's usual flags; exits 1 when a target was missed.

#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "ReaderBenchmarks.h"

int main(int argc, char** argv) {
    zx::bench::RegisterReaderBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    zx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.allTargetsMet() ? 0 : 1;
}
