// Painting the calibration layer's board surface and the detector comparison
// board at 1920 × 1080, each beside a plain copy of a picture of that size
// measured in the same run ("copy_ratio"):
// - the board surface with its nine QR markers and numbers, as one repaint of the layer;
// - the comparison board through the projection colour filter, its discs a step
//   further at every paint, as the board's animation paints it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/calibration/calibration_app_layer.h"
#include "app/calibration/camera_calibration.h"
#include "app/calibration/comparison_board_canvas.h"
#include "app/calibration/training_projection_palette.h"
#include "app/ui/tarvona_system_app.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"
#include "tools/qt/screenshot/screenshot_camera_host.h"

namespace {

using namespace tarvona;

constexpr int width = 1920;
constexpr int height = 1080;
constexpr std::size_t pictureBytes = std::size_t(width) * height * 4;

void BM_BoardSurfacePaint(benchmark::State& state) {
    screenshotCameraHost();
    CameraCalibration& engine = CameraCalibration::instance();
    TarvonaSystemApp root;
    auto* layer = new CalibrationAppLayer(&root);
    root.setCalibrationLayer(layer);
    root.resize(width, height);
    root.show();
    QApplication::processEvents();
    engine.calibrate();
    while (!engine.activeBoard()) QApplication::processEvents();
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, pictureBytes, "ms_per_paint", [&] {
        layer->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    });
    engine.cancel();
    QApplication::processEvents();
}
BENCHMARK(BM_BoardSurfacePaint)->Unit(benchmark::kMillisecond);

void BM_ComparisonBoardPaint(benchmark::State& state) {
    auto* canvas = new ComparisonBoardCanvas();
    TrainingProjectionPalette palette(canvas);
    palette.resize(width, height);
    palette.show();
    QApplication::processEvents();
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    bench::measureAgainstCopy(state, pictureBytes, "ms_per_paint", [&] {
        canvas->setProgress((++step % 250) / 250.0);
        picture.fill(0xFF182025);
        palette.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    });
}
BENCHMARK(BM_ComparisonBoardPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
