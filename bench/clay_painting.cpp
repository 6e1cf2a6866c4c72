// The clay range's targets layer is painted on every display frame. One frame at
// 1920 x 1080 with the machine, two clays in the air, the shards of a hit clay and
// the grass is measured beside a plain copy of a 1920 x 1080 picture in the same
// run ("copy_ratio" = time / copy time). A frame should take well under 8 ms on
// one core.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "app/clay_range/clay_assets.h"
#include "app/clay_range/clay_model.h"
#include "app/clay_range/clay_painter.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr int width = 1920, height = 1080;

void BM_ClayTargetsFrame(benchmark::State& state) {
    bool loaded = false;
    ClayAssets::loadLauncher([&loaded](const QImage&) { loaded = true; });
    while (!loaded) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (ClayAssets::launcherImage().isNull()) {
        state.SkipWithError("the launcher picture cannot be read");
        return;
    }

    const Size scene{width, height};
    ClayModel model({.interval = 1.0, .direction = ClayDirection::away, .pairs = true}, 7);
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
    model.advance(scene, 1.2);
    const Point at = model.clays[0]->position(scene, 1.2);
    model.shoot({at.x * width, at.y * height}, scene);
    model.advance(scene, 0.55);  // the second pair is in the air, the shards are falling

    const ClayTargetsPainter painter(model, true);
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, std::size_t(width) * height * 4, "ms_per_frame", [&] {
        frame.fill(Qt::transparent);
        QPainter canvas(&frame);
        painter.paint(canvas, QSizeF(width, height));
        canvas.end();
        benchmark::DoNotOptimize(frame.constBits());
    });
}
BENCHMARK(BM_ClayTargetsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
