// The projection colour filter runs on every frame the shooter sees, over the
// whole projected scene. Measured beside a plain copy of the same 1920 × 1080
// picture in the same run ("copy_ratio" = filter time / copy time).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/benchmark_run.h"
#include "app/calibration/core/projection_colour_filter.h"
#include "bench/copy_reference.h"

namespace {

using namespace tarvona;

constexpr std::size_t width = 1920, height = 1080, pixelCount = width * height;

// An opaque picture with every colour level, like a rendered scene.
const std::vector<std::uint32_t>& picture() {
    static const std::vector<std::uint32_t> pixels = [] {
        std::vector<std::uint32_t> p(pixelCount);
        for (std::size_t i = 0; i < p.size(); ++i) {
            const std::uint32_t x = i % width, y = i / width;
            p[i] = 0xFF000000u | ((x * 7 + y) & 0xFF) << 16 | ((x + y * 3) & 0xFF) << 8 | ((x ^ y) & 0xFF);
        }
        return p;
    }();
    return pixels;
}

template <typename Work>
void measure(benchmark::State& state, Work work) {
    bench::measureAgainstCopy(state, pixelCount * sizeof(std::uint32_t), "ms_per_picture", work);
}

void BM_PictureCopy(benchmark::State& state) {
    std::vector<std::uint32_t> target(pixelCount);
    measure(state, [&] {
        std::memcpy(target.data(), picture().data(), pixelCount * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(target.data());
    });
}
BENCHMARK(BM_PictureCopy)->Unit(benchmark::kMillisecond);

void BM_ColourFilter(benchmark::State& state) {
    std::vector<std::uint32_t> target(pixelCount);
    ProjectionColourFilter filter(0.5);
    measure(state, [&] {
        filter.apply(picture().data(), target.data(), pixelCount);
        benchmark::DoNotOptimize(target.data());
    });
}
BENCHMARK(BM_ColourFilter)->Unit(benchmark::kMillisecond);

// The strength follows a dragged slider: a new strength before every picture.
void BM_ColourFilterWhileDragging(benchmark::State& state) {
    std::vector<std::uint32_t> target(pixelCount);
    ProjectionColourFilter filter(0);
    double strength = 0;
    measure(state, [&] {
        strength = strength >= 1 ? 0 : strength + 0.01;
        filter.setStrength(strength);
        filter.apply(picture().data(), target.data(), pixelCount);
        benchmark::DoNotOptimize(target.data());
    });
}
BENCHMARK(BM_ColourFilterWhileDragging)->Unit(benchmark::kMillisecond);

}  // namespace

TARVONA_BENCHMARK_MAIN()
