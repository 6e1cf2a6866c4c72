// Milliseconds per frame of the two laser detectors on synthetic camera frames,
// steady state and relearning (every frame the first after a break in time)
// apart, each beside a plain copy of the same frame measured in the same run
// ("copy_ratio" = detector time / copy time, the copies interleaved with the
// detector's frames), and the memory traffic of the
// local detector's sweep alone ("sweepTraffic"). Times are the thread's CPU time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "bench/benchmark_run.h"
#include "bench/copy_reference.h"
#include "bench/thread_cpu_clock.h"
#include "host/detection/core/laser_frame_analysis.h"
#include "host/detection/core/synthetic_laser_scene.h"

namespace {

using namespace tarvona;
using Clock = tarvona::bench::ThreadCpuClock;

constexpr int cycleFrames = 8;

struct Footage {
    SyntheticLaserScene scene;
    std::vector<std::vector<std::uint8_t>> frames;
};

// Eight frames of a projected picture with noise, drift, moving red and white
// content and one laser pulse, per size, rendered once.
const Footage& footage(int width, int height) {
    static std::map<std::pair<int, int>, Footage> cache;
    const auto key = std::make_pair(width, height);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    SyntheticLaserSceneSettings s;
    s.width = width;
    s.height = height;
    s.noise = 3;
    s.brightnessDrift = 0.05;
    s.whiteBalanceDrift = 0.03;
    s.driftPeriodFrames = 60;
    const double scale = width / 160.0;
    s.content = {{.x = 0.3, .y = 0.4, .stepX = 0.002, .stepY = 0.001, .radius = 12 * scale, .softness = 14 * scale,
                  .red = 210, .green = 45, .blue = 40},
                 {.x = 0.7, .y = 0.6, .stepX = -0.002, .stepY = 0, .radius = 10 * scale, .softness = 12 * scale,
                  .red = 235, .green = 230, .blue = 220}};
    s.pulses = {{.firstFrame = 4, .frames = 3, .x = 0.5, .y = 0.75, .radius = 1.5 * scale}};
    Footage f{SyntheticLaserScene(s), {}};
    f.frames.resize(cycleFrames);
    for (int i = 0; i < cycleFrames; ++i) f.scene.render(i, f.frames[static_cast<std::size_t>(i)]);
    return cache.emplace(key, std::move(f)).first->second;
}

// Times work once per frame beside plain copies of frames of this size, taken
// from the same eight frames in turn as the detectors read them and interleaved
// with the calls, and reports the mean ("ms_per_frame") and the ratio.
template <typename Work>
void measurePerFrame(benchmark::State& state, int width, int height, Work work) {
    bench::InterleavedCopies<Clock> copies(state, footage(width, height).frames);
    const double total = bench::sum(bench::timeBetweenCopies(state, copies, work));
    bench::reportAgainstReference(state, "ms_per_frame", "copy", total, copies.medianMilliseconds());
}

void frameCopy(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto& frames = footage(width, height).frames;
    std::vector<std::uint8_t> target(frames[0].size());
    std::size_t i = 0;
    measurePerFrame(state, width, height, [&] {
        std::memcpy(target.data(), frames[i++ % cycleFrames].data(), target.size());
        benchmark::DoNotOptimize(target.data());
    });
}

// The bytes that the local detector's sweep moves for every pixel of a steady
// frame, moved by plain copies: the pixel and the four model values (red,
// green, blue, variance) read, the signal and the four next model values
// written, 40 bytes a pixel against a frame copy's 8. It shows the scale of what
// the model's memory traffic alone costs beside the frame copy; the sweep's
// streaming stores move the same bytes somewhat faster than plain copies.
void sweepTraffic(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto& frames = footage(width, height).frames;
    const std::size_t bytes = frames[0].size();
    std::vector<std::uint8_t> signal(bytes);
    std::vector<std::vector<std::uint8_t>> model(4, std::vector<std::uint8_t>(bytes, 1));
    std::vector<std::vector<std::uint8_t>> nextModel(4, std::vector<std::uint8_t>(bytes));
    std::size_t i = 0;
    measurePerFrame(state, width, height, [&] {
        std::memcpy(signal.data(), frames[i++ % cycleFrames].data(), bytes);
        for (std::size_t v = 0; v < model.size(); ++v) std::memcpy(nextModel[v].data(), model[v].data(), bytes);
        benchmark::DoNotOptimize(signal.data());
        std::swap(model, nextModel);
    });
}

enum class Detector { reference, local };
enum class Phase { steady, relearning };

template <Detector detector, Phase phase>
void detectLaser(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const Footage& f = footage(width, height);
    const NativeScreenMapping mapping = f.scene.mapping();
    const LaserExperiment experiment{.localSelected = detector == Detector::local};
    LaserDetectors detectors;
    double time = 0;
    const auto analyze = [&](std::size_t i) {
        // Relearning: the local detector sees a break in time, the tracker forgets.
        time += phase == Phase::relearning ? 1.0 : 1.0 / 30;
        if (phase == Phase::relearning) detectors.spotTracker.forget();
        return analyzeLaserFrame(f.scene.frame(f.frames[i % cycleFrames]), time, mapping, {}, experiment, detectors);
    };
    // Warm up into the steady state: background learned, buffers built.
    for (std::size_t i = 0; i < static_cast<std::size_t>(bench::measuredCount(3, 1)) * cycleFrames; ++i) analyze(i);

    std::size_t i = 0;
    measurePerFrame(state, width, height, [&] { benchmark::DoNotOptimize(analyze(i++)); });
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({640, 480})->Unit(benchmark::kMillisecond);
    // A smoke run takes the smallest frames alone.
    if (!bench::smokeRun()) b->Args({1280, 720})->Args({1920, 1080});
}

BENCHMARK(frameCopy)->Apply(sizes);
BENCHMARK(sweepTraffic)->Apply(sizes);
BENCHMARK(detectLaser<Detector::reference, Phase::steady>)->Name("referenceSteady")->Apply(sizes);
BENCHMARK(detectLaser<Detector::reference, Phase::relearning>)->Name("referenceRelearning")->Apply(sizes);
BENCHMARK(detectLaser<Detector::local, Phase::steady>)->Name("localSteady")->Apply(sizes);
BENCHMARK(detectLaser<Detector::local, Phase::relearning>)->Name("localRelearning")->Apply(sizes);

}  // namespace

TARVONA_BENCHMARK_MAIN()
