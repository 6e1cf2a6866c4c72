// What a laser hit costs the application between the camera and a scene: the
// camera point mapped through the mapping in force (lens term and projective
// matrix) and the screen point taken into the scene's own area with
// `scenePoint`. The scene area lies two layouts deep in a full-screen 1920 × 1080
// window, as a training scene's stage does. The time per iteration is the time
// per hit; "on_scene" is the share of hits that fell on the scene.
#include <benchmark/benchmark.h>

#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

#include "app/calibration/camera_calibration.h"
#include "bench/qt_benchmark_main.h"
#include "engine/core/scheduler.h"

namespace {

using namespace tarvona;

void BM_HitToScenePoint(benchmark::State& state) {
    ManualScheduler scheduler;
    CameraCalibration engine(PlatformCameraChannel::instance(), scheduler);
    engine.setViewport({1920, 1080}, 1);
    // A keystoned camera with a lens term, as a fitted calibration leaves it.
    engine.putMappingInForce(ScreenMapping{{1.21, 0.04, -0.11, 0.02, 1.17, -0.08, 0.03, -0.02, 1}, 0.04, 16.0 / 9});

    QWidget window;
    window.setGeometry(0, 0, 1920, 1080);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 96, 0, 0);
    auto* screen = new QWidget;
    outer->addWidget(screen);
    auto* inner = new QVBoxLayout(screen);
    inner->setContentsMargins(40, 20, 40, 20);
    auto* sceneArea = new QWidget;
    inner->addWidget(sceneArea);
    window.show();
    QApplication::processEvents();

    int inside = 0;
    std::size_t hit = 0;
    for (auto _ : state) {
        // A spiral of hits over the camera frame, most of them on the scene.
        const double turn = 0.001 * static_cast<double>(hit++ % 1000);
        const NormalisedPoint camera{0.5 + 0.45 * turn * std::cos(40 * turn), 0.5 + 0.45 * turn * std::sin(40 * turn)};
        const auto screenPoint = engine.map(camera);
        if (!screenPoint) continue;
        const auto local = engine.scenePoint(*screenPoint, sceneArea);
        benchmark::DoNotOptimize(local);
        inside += local.has_value();
    }
    state.counters["on_scene"] = static_cast<double>(inside) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitToScenePoint);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
