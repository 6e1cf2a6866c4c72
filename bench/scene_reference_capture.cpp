// The scene reference layer renders the whole shown picture every 50 ms. One
// capture of a full-screen (1920 × 1080) application root is measured beside a
// plain copy of a picture of that size in the same run ("copy_ratio").
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/calibration/scene_reference_layer.h"
#include "app/main/tarvona_system_app.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr std::size_t pictureBytes = 1920 * 1080 * 4;

void BM_FullScreenRootCapture(benchmark::State& state) {
    TarvonaSystemApp root;
    root.resize(1920, 1080);
    root.show();
    QApplication::processEvents();
    bench::measureAgainstCopy(state, pictureBytes, "ms_per_capture", [&] {
        auto picture = SceneReferenceLayer::render(root);
        benchmark::DoNotOptimize(picture);
    });
}
BENCHMARK(BM_FullScreenRootCapture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
