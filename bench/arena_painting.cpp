// The steel arena on every display frame: the plates and their hit effects are
// painted on a layer of their own, run through the projection colour filter and
// laid over the kept backdrop, which was filtered once. One such frame at
// 1920 x 1080 in motion (two plates falling, a hit's sparks and a miss's ring in
// the air, the scene moved on by 1/60 s before each frame) is measured beside a
// plain copy of a 1920 x 1080 picture in the same run ("copy_ratio" = time / copy
// time); it should take under 8 ms on one core. The backdrop's full paint, done
// once per size, is measured apart.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/calibration/core/projection_colour_filter.h"
#include "app/steel_arena/arena_environment_painter.h"
#include "app/steel_arena/arena_model.h"
#include "app/steel_arena/arena_targets_painter.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr int width = 1920, height = 1080;
constexpr std::size_t frameBytes = std::size_t(width) * height * 4;
const Size scene{width, height};

void filterInPlace(const ProjectionColourFilter& filter, QImage& picture) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(picture.bits());
    filter.apply(pixels, pixels, std::size_t(picture.width()) * std::size_t(picture.height()));
}

void BM_ArenaFrame(benchmark::State& state) {
    ArenaModel model;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = true});
    model.beginOnSignal();
    model.advance(scene, 0.6);
    model.shoot(model.center(1, scene), scene);
    model.advance(scene, 0.3);
    model.shoot(model.center(4, scene), scene);
    model.shoot({300, 240}, scene);
    model.advance(scene, 0.43);

    const ProjectionColourFilter filter(0.5);
    QImage backdrop(width, height, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter canvas(&backdrop);
        ArenaEnvironmentPainter::paintBackdrop(canvas, QSizeF(width, height));
    }
    filterInPlace(filter, backdrop);

    const ArenaTargetsPainter painter(model);
    QImage targets(width, height, QImage::Format_ARGB32_Premultiplied);
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    int frameIndex = 0;
    bench::measureAgainstCopy(state, frameBytes, "ms_per_frame", [&] {
        // Keeps the effects alive: the scene runs 1/60 s on and steps back every 24 frames.
        model.clock += (frameIndex++ % 24 == 0) ? -23.0 / 60 : 1.0 / 60;
        targets.fill(Qt::transparent);
        QPainter layer(&targets);
        painter.paint(layer, QSizeF(width, height));
        layer.end();
        filterInPlace(filter, targets);
        QPainter canvas(&frame);
        canvas.setCompositionMode(QPainter::CompositionMode_Source);
        canvas.drawImage(0, 0, backdrop);
        canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
        canvas.drawImage(0, 0, targets);
        canvas.end();
        benchmark::DoNotOptimize(frame.constBits());
    });
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond);

void BM_ArenaBackdropFullPaint(benchmark::State& state) {
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, frameBytes, "ms_per_paint", [&] {
        QPainter canvas(&frame);
        ArenaEnvironmentPainter::paintBackdrop(canvas, QSizeF(width, height));
        canvas.end();
        benchmark::DoNotOptimize(frame.constBits());
    });
}
BENCHMARK(BM_ArenaBackdropFullPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
