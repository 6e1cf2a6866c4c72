// The challenges' targets layer is painted on every display frame. A memory frame
// with a lit panel at 1920 x 1080 is measured beside a plain copy of a
// 1920 x 1080 picture in the same run ("copy_ratio" = time / copy time). The lit
// panel's glow repeats from frame to frame and comes from the blur cache; the
// first paint of a glow, blurred anew, is measured apart by giving every frame a
// slightly different target size. A field frame half way through a travel, whose
// two stations are painted into layers of their own, is measured too.
// A frame should take under 8 ms on one core.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "app/challenges/challenge_model.h"
#include "app/challenges/challenge_painter.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr int width = 1920, height = 1080;
const Size scene{width, height};

// A run begun on the signal with the order unshuffled.
void start(ChallengeModel& model) {
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
}

void measureFrames(benchmark::State& state, const ChallengeModel& model, const std::function<void()>& beforeFrame) {
    const ChallengeTargetsPainter painter(model);
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, std::size_t(width) * height * 4, "ms_per_frame", [&] {
        beforeFrame();
        frame.fill(Qt::transparent);
        QPainter canvas(&frame);
        canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.paint(canvas, QSizeF(width, height));
        canvas.end();
        benchmark::DoNotOptimize(frame.constBits());
    });
}

void BM_ChallengeMemoryLitFrame(benchmark::State& state) {
    ChallengeModel model(ChallengeKind::memory, {.random = false}, 1);
    start(model);
    model.advance(scene, 1.0);  // the first panel lit
    measureFrames(state, model, [] {});
}
BENCHMARK(BM_ChallengeMemoryLitFrame)->Unit(benchmark::kMillisecond);

void BM_ChallengeMemoryLitFirstPaint(benchmark::State& state) {
    ChallengeModel model(ChallengeKind::memory, {.random = false}, 1);
    start(model);
    model.advance(scene, 1.0);
    int frameIndex = 0;
    // Each frame a glow of a size not blurred before.
    measureFrames(state, model, [&] { model.targetScale = 0.9 + 0.2 * double(frameIndex++ % 4096) / 4096; });
}
BENCHMARK(BM_ChallengeMemoryLitFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ChallengeFieldTravelFrame(benchmark::State& state) {
    ChallengeModel model(ChallengeKind::field, {.limit = 10, .transition = 2, .random = false}, 1);
    start(model);
    model.advance(scene, 10.4);  // the first station fading out as it slides away
    measureFrames(state, model, [] {});
}
BENCHMARK(BM_ChallengeFieldTravelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
