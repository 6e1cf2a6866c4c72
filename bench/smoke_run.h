#pragma once

// The test build runs every benchmark program once as a smoke test (environment
// TARVONA_BENCH_SMOKE set), so that a benchmark that aborts fails the suite:
// each benchmark then does a few iterations of small work, and no figure of
// that run is read.

#include <algorithm>
#include <cstdlib>

namespace tarvona::bench {

inline bool smokeRun() {
    static const bool smoke = std::getenv("TARVONA_BENCH_SMOKE") != nullptr;
    return smoke;
}

// A measured count (iterations, repetitions, runs of a reference): itself, or
// at most `smoke` in a smoke run.
inline int measuredCount(int measured, int smoke = 2) { return smokeRun() ? std::min(measured, smoke) : measured; }

}  // namespace tarvona::bench
