#pragma once

// The main of every benchmark program: runs the benchmarks the command line
// selects and exits 1 when one of them reported an error (SkipWithError), so
// that the smoke run of the test build fails on it as it fails on an abort.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/smoke_run.h"

namespace tarvona::bench {

// The console's report, noting whether a run ended in an error.
class ErrorNotingReporter : public benchmark::ConsoleReporter {
public:
    ErrorNotingReporter() : benchmark::ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) failed = failed || run.error_occurred;
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    bool failed = false;
};

inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}

}  // namespace tarvona::bench

// The main of a benchmark program without Qt.
#define TARVONA_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return tarvona::bench::runBenchmarks(argc, argv); }
