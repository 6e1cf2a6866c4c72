// The lens search runs on the user-interface thread right after a calibration's
// check board, so its median must stay under one 60 Hz frame. Reported beside
// one plain robust fit of the same nine pairs, measured in the same run;
// "frames60Hz" is the time of one call in 60 Hz frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/benchmark_run.h"
#include "app/calibration/core/mapping_fit.h"

namespace {

using namespace tarvona;

// Nine readings of the fitting board by a slightly tilted camera with a mild
// lens and a little jitter.
std::vector<CalibrationPair> ninePairs() {
    const ScreenMapping truth{{1.32, 0.06, -0.21, 0.03, 1.27, -0.16, 0.05, 0.04, 1.0}, 0.012, 16.0 / 9.0};
    const double jitter[9][2] = {{0.0004, -0.0002}, {-0.0003, 0.0001}, {0.0002, 0.0003},
                                 {-0.0001, -0.0004}, {0.0, 0.0002},    {0.0003, -0.0003},
                                 {-0.0002, 0.0},     {0.0001, 0.0004}, {-0.0004, -0.0001}};
    std::vector<CalibrationPair> pairs;
    int i = 0;
    for (double y : {0.2, 0.5, 0.8}) {
        for (double x : {0.22, 0.5, 0.78}) {
            const NormalisedPoint camera{x, y};
            pairs.push_back({{x + jitter[i][0], y + jitter[i][1]}, *truth.map(camera, false)});
            ++i;
        }
    }
    return pairs;
}

// Runs fit in the benchmark loop and reports one call's share of a 60 Hz frame.
template <typename Fit>
void measureInFrames(benchmark::State& state, Fit fit) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(fit());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["frames60Hz"] = seconds * 60 / static_cast<double>(state.iterations());
}

void BM_ReferencePlainFit(benchmark::State& state) {
    const auto pairs = ninePairs();
    measureInFrames(state, [&] { return fitMapping(pairs, 16.0 / 9.0); });
}
BENCHMARK(BM_ReferencePlainFit)->Unit(benchmark::kMillisecond)->Repetitions(tarvona::bench::measuredCount(9, 1))->ReportAggregatesOnly(true);

void BM_FitRadialMapping(benchmark::State& state) {
    const auto pairs = ninePairs();
    measureInFrames(state, [&] { return fitRadialMapping(pairs, 16.0 / 9.0); });
}
BENCHMARK(BM_FitRadialMapping)->Unit(benchmark::kMillisecond)->Repetitions(tarvona::bench::measuredCount(9, 1))->ReportAggregatesOnly(true);

}  // namespace

TARVONA_BENCHMARK_MAIN()
