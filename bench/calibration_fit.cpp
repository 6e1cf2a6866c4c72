// The lens search runs on the user-interface thread right after a calibration's
// check board, so its median must stay under one 60 Hz frame. Reported beside
// one plain robust fit of the same nine pairs, measured in the same run;
// "frames60Hz" is the time of one call in 60 Hz frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/calibration/core/mapping_fit.h"

namespace {

using namespace tarvona;

// Nine readings of the fitting board by a slightly tilted camera with a mild
// lens and a little jitter.
std::vector<CalibrationPair> ninePairs() {
    const ScreenMapping truth{{1.32, 0.06, -0.21, 0.03, 1.27, -0.16, 0.05, 0.04, 1.0}, 0.037, 16.0 / 9.0};
    const double jitter[9][2] = {{0.0004, -0.0002}, {-0.0003, 0.0001}, {0.0002, 0.0003},
                                 {-0.0001, -0.0004}, {0.0, 0.0002},    {0.0003, -0.0003},
                                 {-0.0002, 0.0},     {0.0001, 0.0004}, {-0.0004, -0.0001}};
    std::vector<CalibrationPair> pairs;
    int i = 0;
    for (double y : {0.2, 0.5, 0.8}) {
        for (double x : {0.22, 0.5, 0.78}) {
            const NormalPoint camera{x, y};
            pairs.push_back({{x + jitter[i][0], y + jitter[i][1]}, *truth.map(camera, false)});
            ++i;
        }
    }
    return pairs;
}

void frameCounter(benchmark::State& state) {
    state.counters["frames60Hz"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReferencePlainFit(benchmark::State& state) {
    const auto pairs = ninePairs();
    for (auto _ : state) benchmark::DoNotOptimize(fitMapping(pairs, 16.0 / 9.0));
    frameCounter(state);
}
BENCHMARK(BM_ReferencePlainFit)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FitRadialMapping(benchmark::State& state) {
    const auto pairs = ninePairs();
    for (auto _ : state) benchmark::DoNotOptimize(fitRadialMapping(pairs, 16.0 / 9.0));
    frameCounter(state);
}
BENCHMARK(BM_FitRadialMapping)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
