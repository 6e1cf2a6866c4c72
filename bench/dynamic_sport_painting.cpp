// The dynamic sport scene's targets layer is painted on every display frame, and
// in motion every silhouette turns, swings or travels, so no shadow is drawn the
// same way twice. One frame at 1920 x 1080 in motion, two targets gone, the scene
// moved on by 1/60 s before each frame, is measured beside a plain copy of a
// 1920 x 1080 picture in the same run ("copy_ratio" = time / copy time). A frame
// should take well under 8 ms on one core.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/dynamic_sport/dynamic_model.h"
#include "app/dynamic_sport/dynamic_painter.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr int width = 1920, height = 1080;

void BM_DynamicSportTargetsFrame(benchmark::State& state) {
    const Size scene{width, height};
    DynamicSportModel model;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = true});
    model.beginOnSignal();
    model.advance(scene, 0.6);
    model.shoot(model.center(0, scene), scene);
    model.shoot(model.center(2, scene), scene);
    model.advance(scene, 0.7);

    const DynamicTargetsPainter painter(model);
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, std::size_t(width) * height * 4, "ms_per_frame", [&] {
        // Every frame moves the targets on, as the scene's own frames do.
        model.advance(scene, 1.0 / 60);
        frame.fill(Qt::transparent);
        QPainter canvas(&frame);
        painter.paint(canvas, QSizeF(width, height));
        canvas.end();
        benchmark::DoNotOptimize(frame.constBits());
    });
}
BENCHMARK(BM_DynamicSportTargetsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
