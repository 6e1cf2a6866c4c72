// Cost of scoring one shot, for every target kind, as a ratio to a plain
// point-in-rectangle test measured in the same run (counter "x_rectangle").
// Picture kinds run first on their fixed zones, then on a stored alpha mask.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/benchmark_run.h"
#include "app/stage/core/natural_target_size.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/stage/core/target_alpha_mask.h"

namespace {

using namespace tarvona;
using Clock = std::chrono::steady_clock;

// Shots spread over the box and a little beyond it.
const std::vector<Point>& shots() {
    // A 16 x 16 grid from -0.05 to 1.05 on each axis. Its outermost ring lies off the box, leaving
    // 14 x 14 = 196 of the 256 shots inside.
    static const std::vector<Point> points = [] {
        std::vector<Point> list;
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 16; ++j) list.push_back({-0.05 + 1.1 * i / 15, -0.05 + 1.1 * j / 15});
        }
        return list;
    }();
    return points;
}

bool inRectangle(Point p) { return p.x >= 0.2 && p.x <= 0.8 && p.y >= 0.1 && p.y <= 0.9; }

// Nanoseconds of one rectangle test, the best of several timed runs.
double rectangleNanoseconds() {
    // Timed on the first call and kept, since every benchmark needs it. The minimum is taken
    // because interruptions only lengthen a run.
    static const double nanoseconds = [] {
        const auto& points = shots();
        double best = 1e300;
        for (int run = 0; run < 7; ++run) {
            constexpr int calls = 4'000'000;
            const auto start = Clock::now();
            // Picks shots by the same remainder as `measure`, so both sides of the ratio carry a
            // similar loop cost.
            for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(inRectangle(points[i % points.size()]));
            best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls);
        }
        return best;
    }();
    return nanoseconds;
}

template <typename Call>
void measure(benchmark::State& state, Call call) {
    const auto& points = shots();
    std::size_t i = 0;
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(call(points[i++ % points.size()]));
    // Worked out before the reference is asked for, so its 28 million calls stay out of this
    // figure. The floor of 1 prevents a division by zero.
    const double perCall = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                           std::max<double>(1, double(state.iterations()));
    state.counters["x_rectangle"] = perCall / rectangleNanoseconds();
}

// Goes through the same loop as the scores, so a ratio far from 1 would point to the measuring
// itself.
void pointInRectangle(benchmark::State& state) {
    measure(state, [](Point p) { return inRectangle(p); });
}

// An opaque ellipse filling the picture, stored as the mask of the kind's picture.
void storeEllipseMask(TargetKind kind, const std::string& source) {
    // The library may call a benchmark function several times while settling its iteration count;
    // the mask is built once.
    if (TargetAlphaMask::cached(source)) return;
    const Size box = naturalTargetSize(kind);
    const int width = static_cast<int>(box.width * 3), height = static_cast<int>(box.height * 3);
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Offsets of the pixel's centre from the middle, as fractions of the box. The radius
            // of 0.5 reaches all four sides; a corner gives nearly 0.5 against the limit of 0.25
            // and stays transparent.
            const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
            rgba[(std::size_t(y) * width + x) * 4 + 3] = dx * dx + dy * dy <= 0.25 ? 255 : 0;
        }
    }
    TargetAlphaMask::store(source, *TargetAlphaMask::fromRgba(width, height, rgba.data(), rgba.size()));
}

void scoreKind(benchmark::State& state, TargetKind kind, bool masked) {
    const std::optional<std::string> custom = "bench-custom-picture";
    // The dereference needs a kind with an image source, which `registerAll` checks under the same
    // custom name.
    if (masked) storeEllipseMask(kind, *TargetScoringEngine::imageSource(kind, custom));
    const double gongInches = 12;
    measure(state, [&](Point p) { return TargetScoringEngine::score(kind, p, std::nullopt, custom, gongInches); });
}

void registerAll() {
    benchmark::RegisterBenchmark("pointInRectangle", pointInRectangle);
    for (TargetKind kind : allTargetKinds) {
        benchmark::RegisterBenchmark(("score/" + std::string(targetKindName(kind))).c_str(),
                                     [kind](benchmark::State& state) { scoreKind(state, kind, false); });
    }
    // A separate loop, so that masked runs follow all the unmasked ones: a stored mask outlasts
    // its benchmark. The lambdas copy `kind` because they run after the loop has ended.
    for (TargetKind kind : allTargetKinds) {
        if (!TargetScoringEngine::imageSource(kind, "bench-custom-picture")) continue;
        benchmark::RegisterBenchmark(("score/" + std::string(targetKindName(kind)) + "/mask").c_str(),
                                     [kind](benchmark::State& state) { scoreKind(state, kind, true); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    return tarvona::bench::runBenchmarks(argc, argv);
}
