// Milliseconds per 1280 x 720 frame of the station's scene analysis with a
// profile in force and fresh scene references, beside a plain copy of the same
// frame measured in the same run ("copy_ratio" = analysis time / copy time).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/benchmark_run.h"
#include "host/detection/core/station_vision.h"

namespace {

using namespace tarvona;
using Clock = std::chrono::steady_clock;

constexpr int width = 1280;
constexpr int height = 720;
// One fifth of the frame each way, so every reference pixel covers a block of 5 x 5 camera pixels.
constexpr int referenceWidth = 256;
constexpr int referenceHeight = 144;

// A grey gradient with a red square that moves by `step` reference pixels.
StationReference reference(int step, double time) {
    StationReference r{std::vector<std::uint8_t>(referenceWidth * referenceHeight * 4, 255), referenceWidth,
                       referenceHeight, time};
    for (int y = 0; y < referenceHeight; ++y) {
        for (int x = 0; x < referenceWidth; ++x) {
            std::uint8_t* p = &r.rgba[(static_cast<std::size_t>(y) * referenceWidth + x) * 4];
            const bool square = x >= 40 + step && x < 80 + step && y >= 50 && y < 90;
            // Integer division keeps the gradient between 40 and 199 (40 + 255 * 160 / 256), clear
            // of both ends of the byte range.
            p[0] = static_cast<std::uint8_t>(square ? 220 : 40 + x * 160 / referenceWidth);
            p[1] = static_cast<std::uint8_t>(square ? 40 : 40 + x * 160 / referenceWidth);
            p[2] = p[1];
        }
    }
    return r;
}

// The camera's view of a reference, with a little noise.
std::vector<std::uint8_t> cameraFrame(const StationReference& r, int seed) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* shown =
                &r.rgba[(static_cast<std::size_t>(y * referenceHeight / height) * referenceWidth + x * referenceWidth / width) * 4];
            std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
            // Computed from position and seed, so every run analyses the same frames. The
            // remainder 0, 1 or 2 becomes -1, 0 or 1, shared by the pixel's three colours.
            const int noise = static_cast<int>((static_cast<unsigned>(x * 7919 + y * 104729 + seed * 31) >> 3) % 3) - 1;
            // Index 2 - c turns red, green, blue into the blue, green, red order of a BgraFrame;
            // the fourth byte keeps its 255.
            for (int c = 0; c < 3; ++c) p[2 - c] = static_cast<std::uint8_t>(std::clamp(shown[c] + noise, 0, 255));
        }
    }
    return bytes;
}

// The profile is written straight into the station's fields, then eight prepared frames are played
// in a loop at 30 frames per second of simulated time. Analysis and copy each have their own clock
// readings, because the library's time per iteration also covers the copying of the reference.
void stationAnalysis(benchmark::State& state) {
    double now = 1000;
    // The station reads time through this reference, so `now` must outlive it.
    StationVision station([&now] { return now; });
    const double h[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    station.begin(*NativeScreenMapping::make(h, 0, 16.0 / 9), width, height, 1);
    station.lut.assign(StationVision::tableSize, 0);
    // An identity table: only entries whose last index equals the input channel p are filled, with
    // the level itself. A tile has 3 x 256 x 3 = 2304 entries; tile 1, channel 2, level 10 sits at
    // 2304 + 1536 + 30 + 2 = 3872.
    for (int t = 0; t < StationVision::tileCount; ++t)
        for (int p = 0; p < 3; ++p)
            for (int level = 0; level < 256; ++level) station.lut[t * 2304 + p * 768 + level * 3 + p] = level;
    station.noise.assign(StationVision::tileCount, 2);
    station.white.assign(StationVision::tileChannels, 230);
    station.delay = 0;
    station.active = true;

    constexpr int cycle = 8;
    std::vector<StationReference> references;
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < cycle; ++i) {
        references.push_back(reference(i, 0));
        frames.push_back(cameraFrame(references.back(), i));
    }
    std::vector<std::uint8_t> copy(frames[0].size());
    double analysisMs = 0, copyMs = 0;
    int frame = 0;
    for (auto _ : state) {
        const int i = frame % cycle;
        now += 1.0 / 30;
        // A copy, because it is moved into the station and the original is needed again eight
        // frames later. It carries the frame's own time, matching the delay of 0.
        StationReference r = references[static_cast<std::size_t>(i)];
        r.time = now;
        station.addReference(std::move(r));
        const auto& bytes = frames[static_cast<std::size_t>(i)];
        auto started = Clock::now();
        station.analyze(BgraFrame{bytes.data(), bytes.size(), width, height, 4 * width}, now);
        analysisMs += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        started = Clock::now();
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // Keeps the compiler from dropping a copy that nobody reads.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copyMs += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        frame += 1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = analysisMs / n;
    state.counters["copy_ms"] = copyMs / n;
    state.counters["copy_ratio"] = analysisMs / copyMs;
    // Read after the loop, so it tells only the state after the last frame.
    state.counters["trusted"] = station.trusted;
}

BENCHMARK(stationAnalysis)->Unit(benchmark::kMillisecond)->Iterations(tarvona::bench::measuredCount(120));

}  // namespace

TARVONA_BENCHMARK_MAIN()
