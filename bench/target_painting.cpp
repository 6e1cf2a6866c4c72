// A stage target's face is painted once into its view's repaint layer; every
// later repaint of the view (a move, a neighbour's change) copies the layer.
// One paper target placed at 300 x 400 is measured repainting from its layer and
// painting its face anew, each beside a plain copy of a 300 x 400 picture in the
// same run ("copy_ratio" = time / copy time). The repaint from the layer should
// stay well under 1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "app/training/painted_target_view.h"
#include "app/training/paper_target_painter.h"

namespace {

using namespace tarvona;
using Clock = std::chrono::steady_clock;

constexpr int width = 300, height = 400;

// The median time of one plain copy of a 300 x 400 picture, in milliseconds.
double copyMilliseconds() {
    static const double median = [] {
        std::vector<std::uint32_t> source(width * height, 0xFF5A5A5A), target(width * height);
        std::vector<double> times;
        for (int i = 0; i < 1001; ++i) {
            const auto started = Clock::now();
            std::memcpy(target.data(), source.data(), source.size() * sizeof(std::uint32_t));
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        }
        std::nth_element(times.begin(), times.begin() + 500, times.end());
        return times[500];
    }();
    return median;
}

template <typename Work>
void measure(benchmark::State& state, Work work) {
    double total = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        work();
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    const double perPaint = total / static_cast<double>(state.iterations());
    state.counters["ms_per_paint"] = perPaint;
    state.counters["copy_ms"] = copyMilliseconds();
    state.counters["copy_ratio"] = perPaint / copyMilliseconds();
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

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
