// The sport scenes' targets layer is painted on every display frame. Frames of a
// duel and of the Texas star at 1920 x 1080 are measured beside a plain copy of a
// 1920 x 1080 picture in the same run ("copy_ratio" = time / copy time). Their
// ground shadows repeat from frame to frame and come from the blur cache; a frame
// with landing dust, whose cloud has a new shape every frame, is measured apart.
// A frame should take under 8 ms on one core.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "app/sport_scenes/sport_model.h"
#include "app/sport_scenes/sport_targets_painter.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr int width = 1920, height = 1080;
const Size scene{width, height};

// A run begun on the signal, shots counting at once.
void start(SportModel& model, bool motion) {
    model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
    model.beginOnSignal();
}

void measureFrames(benchmark::State& state, const SportModel& model, const std::function<void()>& beforeFrame) {
    const SportTargetsPainter painter(model, false);
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, std::size_t(width) * height * 4, "ms_per_frame", [&] {
        beforeFrame();
        frame.fill(Qt::transparent);
        QPainter canvas(&frame);
        painter.paint(canvas, QSizeF(width, height));
        canvas.end();
        benchmark::DoNotOptimize(frame.constBits());
    });
}

void BM_SportDuelFrame(benchmark::State& state) {
    SportModel model(SportKind::duel, {.seed = 5});
    start(model, true);
    for (const int plate : {0, 1, 2}) model.shoot(model.center(plate, scene), scene);
    model.advance(scene, model.rivalTimes[1] + 0.3);  // two rival plates down, one folding
    measureFrames(state, model, [] {});
}
BENCHMARK(BM_SportDuelFrame)->Unit(benchmark::kMillisecond);

void BM_SportTexasFrame(benchmark::State& state) {
    SportModel model(SportKind::texas, {.seed = 5});
    start(model, true);
    model.shoot(model.center(1, scene), scene);
    model.advance(scene, 0.8);
    model.shoot(model.center(3, scene), scene);
    model.advance(scene, 1.6);  // both plates at rest, the star turning
    measureFrames(state, model, [] {});
}
BENCHMARK(BM_SportTexasFrame)->Unit(benchmark::kMillisecond);

void BM_SportLandingDustFrame(benchmark::State& state) {
    SportModel model(SportKind::texas, {.seed = 5});
    start(model, false);
    model.shoot(model.center(2, scene), scene);
    const double hitAt = *model.hitTimes[2];
    int frameIndex = 0;
    // Each frame a little further into the dust's life, so its cloud is never one drawn before.
    measureFrames(state, model, [&] { model.clock = hitAt + 0.65 + 0.5 * double(frameIndex++ % 4096) / 4096; });
}
BENCHMARK(BM_SportLandingDustFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
