#pragma once

// The reader's benchmarks, registered in a fixed order, and what each of
// them must stay below.

namespace zx::bench {

inline constexpr const char MemcpyBaselineName[] = "memcpy/one-frame";

void RegisterReaderBenchmarks();

}  // namespace zx::bench
