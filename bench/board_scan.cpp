// One calibration-board scan of a 1280 x 720 and a 1920 x 1080 camera frame
// showing the nine-marker board keystoned, beside a plain copy of the same
// frame. "first" is a reader that has seen no earlier frame (whole frame, then
// tiles); "steady" one that read the board in the previous frame (whole frame,
// then a box around each marker it knows).

#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <cstring>
#include <memory>

#include "host/calibration/board_reader.h"
#include "host/calibration/calibration_markers.h"
#include "tests/host_calibration/synthetic_board.h"

namespace {

using namespace tarvona;
using namespace tarvona::host;

constexpr const char* tag = "TVS123456A";

struct Board {
    int width = 0, height = 0;
    std::vector<std::uint8_t> frame;
    BgraFrame view() const { return {frame.data(), frame.size(), width, height, width * 4}; }
};

const Board& board(int width) {
    static std::map<int, std::unique_ptr<Board>> boards;
    auto& slot = boards[width];
    if (!slot) {
        auto scene = testing::keystoneScene(testing::fittingBoardPositions());
        const double scale = width / 1280.0;
        scene.cameraSize = QSize(width, static_cast<int>(720 * scale));
        for (QPointF& corner : scene.screenInCamera) corner *= scale;
        std::vector<QImage> markers;
        for (const auto& png : makeCalibrationMarkers(tag, 9)) {
            markers.push_back(QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG"));
        }
        const testing::SyntheticCamera camera(scene, markers);
        SeededRandom random(3);
        slot = std::make_unique<Board>(Board{camera.width(), camera.height(), camera.frame(random, 4.0)});
    }
    return *slot;
}

void copyFrame(benchmark::State& state) {
    const Board& b = board(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> copy(b.frame.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), b.frame.data(), b.frame.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

// Seconds of one plain copy of the frame, measured now.
double copySeconds(const Board& b) {
    std::vector<std::uint8_t> copy(b.frame.size());
    const int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(copy.data(), b.frame.data(), b.frame.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// Runs scan once per iteration and reports the markers found and the time of
// a scan as a multiple of a frame copy measured in the same run.
template <typename Scan>
void measureScans(benchmark::State& state, const Board& b, Scan scan) {
    const double copy = copySeconds(b);
    std::size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) found = scan();
    const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    state.counters["markers"] = static_cast<double>(found);
    state.counters["xCopy"] = each / copy;
}

void firstScan(benchmark::State& state) {
    const Board& b = board(static_cast<int>(state.range(0)));
    measureScans(state, b, [&] { return BoardReader().read(b.view(), tag, 9).size(); });
}

void steadyScan(benchmark::State& state) {
    const Board& b = board(static_cast<int>(state.range(0)));
    BoardReader reader;
    reader.read(b.view(), tag, 9);
    measureScans(state, b, [&] { return reader.read(b.view(), tag, 9).size(); });
}

}  // namespace

BENCHMARK(copyFrame)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);
BENCHMARK(firstScan)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);
BENCHMARK(steadyScan)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
