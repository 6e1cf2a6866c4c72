// A stage target's face is painted once into its view's repaint layer; every
// later repaint of the view (a move, a neighbour's change) copies the layer.
// One paper target placed at 300 x 400 is measured repainting from its layer and
// painting its face anew, each beside a plain copy of a 300 x 400 picture in the
// same run ("copy_ratio" = time / copy time). The repaint from the layer should
// stay well under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/training/painted_target_view.h"
#include "app/training/paper_target_painter.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr int width = 300, height = 400;

template <typename Work>
void measure(benchmark::State& state, Work work) {
    bench::measureAgainstCopy(state, width * height * 4, "ms_per_paint", work);
}

void BM_RepaintFromLayer(benchmark::State& state) {
    IpscTarget target;
    target.placeBox(QRectF(0, 0, width, height));
    QImage picture(target.size(), QImage::Format_ARGB32_Premultiplied);
    target.render(&picture);  // paints the face into the view's layer
    measure(state, [&] {
        target.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    });
}
BENCHMARK(BM_RepaintFromLayer)->Unit(benchmark::kMicrosecond);

void BM_FullPaint(benchmark::State& state) {
    const IpscTargetPainter painter;
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    measure(state, [&] {
        picture.fill(Qt::transparent);
        QPainter canvas(&picture);
        painter.paint(canvas, QSizeF(width, height));
        canvas.end();
        benchmark::DoNotOptimize(picture.constBits());
    });
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
