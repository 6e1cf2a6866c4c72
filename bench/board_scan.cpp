// One calibration-board scan of a camera frame showing the nine-marker board,
// beside a plain copy of the same frame. "keystone" is the board the tests'
// camera sees at 1280 x 720 and at 1920 x 1080; "hard" is a board as a real
// camera may see it at 1280 x 720: 80 px codes, the screen turned by 20° and
// 5°, lens term 0.08, blur 1.5 px, light falling by 40 % and noise of 5 grey
// levels. "first" is a reader that has seen no earlier frame; "steady" one that
// read the board in the previous frame (a box around each marker it knows).

#include <benchmark/benchmark.h>

#include <QImage>
#include <map>
#include <memory>

#include "bench/benchmark_run.h"
#include "bench/copy_reference.h"
#include "host/calibration/board_reader.h"
#include "tests/host_calibration/synthetic_board.h"

namespace {

using namespace tarvona;
using namespace tarvona::host;

struct Board {
    int width = 0, height = 0;
    std::vector<std::uint8_t> frame;
    BgraFrame view() const { return {frame.data(), frame.size(), width, height, width * 4}; }
};

Board filmed(const testing::BoardScene& scene, double noise) {
    const testing::SyntheticCamera camera(scene, testing::markerImages(9));
    SeededRandom random(3);
    return Board{camera.width(), camera.height(), camera.frame(random, noise)};
}

// Boards by key: 1280 and 1920 are the keystone board at that width, 0 the hard one.
const Board& board(int key) {
    static std::map<int, std::unique_ptr<Board>> boards;
    auto& slot = boards[key];
    if (!slot) {
        if (key == 0) {
            const testing::HardBoard hard{"hard", 80, 20, 5, 0.08, 1.5, 0.4, 5};
            slot = std::make_unique<Board>(filmed(testing::hardBoardScene(hard), hard.noise));
        } else {
            auto scene = testing::keystoneScene(testing::fittingBoardPositions());
            const double scale = key / 1280.0;
            scene.cameraSize = QSize(key, static_cast<int>(720 * scale));
            for (QPointF& corner : scene.screenInCamera) corner *= scale;
            slot = std::make_unique<Board>(filmed(scene, 4.0));
        }
    }
    return *slot;
}

void measureScans(benchmark::State& state, const Board& b, BoardReader& reader, bool fresh) {
    std::size_t found = 0;
    bench::measureAgainstCopy(state, b.frame.size(), "scan_ms", [&] {
        if (fresh) reader.reset();
        found = reader.read(b.view(), testing::boardTag, 9).size();
    });
    state.counters["markers"] = static_cast<double>(found);
}

void firstScan(benchmark::State& state) {
    const Board& b = board(static_cast<int>(state.range(0)));
    BoardReader reader;
    measureScans(state, b, reader, true);
}

void steadyScan(benchmark::State& state) {
    const Board& b = board(static_cast<int>(state.range(0)));
    BoardReader reader;
    reader.read(b.view(), testing::boardTag, 9);
    measureScans(state, b, reader, false);
}

}  // namespace

BENCHMARK(firstScan)->ArgName("board")->Arg(1280)->Arg(1920)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(steadyScan)->ArgName("board")->Arg(1280)->Arg(1920)->Arg(0)->Unit(benchmark::kMillisecond);
TARVONA_BENCHMARK_MAIN()
