// The projection stage repaints its background on every tick of a run. The view
// keeps the picture decoded and scaled to its size, so a repaint is a copy of the
// scaled picture. Reported beside a plain copy of a 1920 × 1080 picture measured in
// the same run ("copy_ratio" = time / copy time):
// - the repaint of a 1920 × 1080 background from its kept scaled picture;
// - the first draw of a new view: the asset decoded (the cache cleared first) and
//   scaled to cover the view.
#include <benchmark/benchmark.h>

#include <QImage>

#include "app/stage/core/stage_background.h"
#include "app/main/stage_background_image.h"
#include "app/training/target_picture_cache.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr std::size_t stageBytes = std::size_t(1920) * 1080 * 4;

void BM_CachedBackgroundRepaint(benchmark::State& state) {
    StageBackgroundImage view(builtInBackgrounds()[0]);
    view.resize(1920, 1080);
    QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&picture);  // decodes and scales once
    bench::measureAgainstCopy(state, stageBytes, "ms_per_repaint", [&] {
        view.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    });
}
BENCHMARK(BM_CachedBackgroundRepaint)->Unit(benchmark::kMillisecond);

void BM_FirstBackgroundDraw(benchmark::State& state) {
    QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, stageBytes, "ms_per_first_draw", [&] {
        TargetPictureCache::instance().clear();
        StageBackgroundImage view(builtInBackgrounds()[0]);
        view.resize(1920, 1080);
        view.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    });
}
BENCHMARK(BM_FirstBackgroundDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
