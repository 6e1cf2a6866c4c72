// The scene reference layer renders the whole shown picture every 50 ms, on the
// user-interface thread. One capture of a full-screen (1920 × 1080) application
// root is measured beside a plain copy of a picture of that size in the same run
// ("copy_ratio"), and as a share of one 60 Hz frame of 16.7 ms ("frame_share"):
// - the root showing its start screen alone;
// - the root showing a projected stage of ten targets and a moving object, all
//   seen through the projection colour filter, the object moving a step between
//   captures.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/calibration/scene_reference_layer.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "bench/copy_reference.h"
#include "bench/projected_stage.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr std::size_t pictureBytes = 1920 * 1080 * 4;
constexpr double frameMs = 1000.0 / 60;

template <typename BeforeCapture>
void measureCaptures(benchmark::State& state, TarvonaSystemApp& root, BeforeCapture beforeCapture) {
    root.resize(1920, 1080);
    root.show();
    QApplication::processEvents();
    bench::measureAgainstCopy(state, pictureBytes, "ms_per_capture", [&] {
        beforeCapture();
        auto picture = SceneReferenceLayer::render(root);
        benchmark::DoNotOptimize(picture);
    });
    state.counters["frame_share"] = state.counters["ms_per_capture"] / frameMs;
}

void BM_FullScreenRootCapture(benchmark::State& state) {
    TarvonaSystemApp root;
    measureCaptures(state, root, [] {});
}
BENCHMARK(BM_FullScreenRootCapture)->Unit(benchmark::kMillisecond);

void BM_ProjectedStageCapture(benchmark::State& state) {
    TarvonaSystemApp root;
    auto* stage = new bench::ProjectedStage;
    root.routes()->push(stage);
    int step = 0;
    measureCaptures(state, root, [&] { stage->moveTo(++step); });
}
BENCHMARK(BM_ProjectedStageCapture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
