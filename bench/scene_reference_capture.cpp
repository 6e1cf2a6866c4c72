// The scene reference layer renders the whole shown picture every 50 ms. One
// capture of a full-screen (1920 × 1080) application root is measured beside a
// plain copy of a picture of that size in the same run ("copy_ratio").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "app/calibration/scene_reference_layer.h"
#include "app/main/tarvona_system_app.h"

namespace {

using namespace tarvona;
using Clock = std::chrono::steady_clock;

constexpr std::size_t pictureBytes = 1920 * 1080 * 4;

double copyMilliseconds() {
    static const double median = [] {
        std::vector<std::uint8_t> source(pictureBytes, 0x5A), target(pictureBytes);
        std::vector<double> times;
        for (int i = 0; i < 101; ++i) {
            const auto started = Clock::now();
            std::memcpy(target.data(), source.data(), pictureBytes);
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        }
        std::nth_element(times.begin(), times.begin() + 50, times.end());
        return times[50];
    }();
    return median;
}

void BM_FullScreenRootCapture(benchmark::State& state) {
    TarvonaSystemApp root;
    root.resize(1920, 1080);
    root.show();
    QApplication::processEvents();
    double total = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        auto picture = SceneReferenceLayer::render(root);
        benchmark::DoNotOptimize(picture);
        total += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    const double perCapture = total / static_cast<double>(state.iterations());
    state.counters["ms_per_capture"] = perCapture;
    state.counters["copy_ms"] = copyMilliseconds();
    state.counters["copy_ratio"] = perCapture / copyMilliseconds();
}
BENCHMARK(BM_FullScreenRootCapture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
