// Stage targets are seen through the projection colour filter. The filter keeps
// each target's filtered face and only filters it again when the face or the
// filter strength changes, so that repaints of an unchanged or moving target and
// small repaints of the stage cost about a copy of what they show. Each figure is
// reported beside a plain copy of a picture of the size that it repaints, measured
// in the same run ("copy_ratio" = time / copy time):
// - the repaint of one IPSC target on its stand from its kept filtered face;
// - a moving target walked over 60 steps, each step repainting where it was and
//   where it is (beside 60 copies of its area);
// - a 1920 × 1080 stage of ten targets and a moving one, repainted in a small
//   region over a target and as a whole (beside a copy of 1920 × 1080).
// The single target's repaint is also given beside the least that any repaint of
// it costs: drawing a picture of its size with QPainter ("draw_ratio").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "bench/copy_reference.h"
#include "bench/projected_stage.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr std::size_t stageBytes = std::size_t(1920) * 1080 * 4;

std::size_t bytesOf(QSize size) { return std::size_t(size.width()) * size.height() * 4; }

// The median time of drawing a half-transparent picture of the size onto another
// with QPainter, in milliseconds.
double drawMilliseconds(QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied), canvas(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 150, 90, 128));
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    std::vector<double> times;
    for (int i = 0; i < 201; ++i) {
        const auto started = bench::Clock::now();
        painter.drawImage(0, 0, picture);
        times.push_back(std::chrono::duration<double, std::milli>(bench::Clock::now() - started).count());
    }
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    return times[100];
}

void BM_PalettedTargetRepaintFromCache(benchmark::State& state) {
    TargetTypeDefinition definition;
    definition.kind = TargetKind::ipsc;
    ActiveTarget target(true, definition, GongDefinition{});
    QImage picture(target.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    target.render(&picture);  // paints and filters the face once
    bench::measureAgainstCopy(state, bytesOf(target.size()), "ms_per_repaint", [&] {
        target.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    });
    state.counters["draw_ratio"] = state.counters["ms_per_repaint"] / drawMilliseconds(target.size());
}
BENCHMARK(BM_PalettedTargetRepaintFromCache)->Unit(benchmark::kMicrosecond);

void BM_MovingPalettedTarget60Steps(benchmark::State& state) {
    bench::ProjectedStage stage;
    QImage picture(stage.size(), QImage::Format_ARGB32_Premultiplied);
    stage.render(&picture);
    bench::measureAgainstCopy(state, 60 * bytesOf(stage.moving->size()), "ms_per_60_steps", [&] {
        for (int step = 0; step < 60; ++step) {
            const QRect before = stage.moving->geometry();
            stage.moveTo(step);
            const QRect dirty = before | stage.moving->geometry();
            stage.render(&picture, dirty.topLeft(), QRegion(dirty));
        }
        benchmark::DoNotOptimize(picture.constBits());
    });
}
BENCHMARK(BM_MovingPalettedTarget60Steps)->Unit(benchmark::kMillisecond);

// Repaints the area of the stage (all of it when empty).
void measureStageRepaint(benchmark::State& state, QRect area) {
    bench::ProjectedStage stage;
    QImage picture(stage.size(), QImage::Format_ARGB32_Premultiplied);
    stage.render(&picture);
    if (area.isEmpty()) area = stage.rect();
    bench::measureAgainstCopy(state, stageBytes, "ms_per_repaint", [&] {
        stage.render(&picture, area.topLeft(), QRegion(area));
        benchmark::DoNotOptimize(picture.constBits());
    });
}

void BM_StageSmallDirtyRegion(benchmark::State& state) {
    // A hit mark's size, on the IPSC target's face.
    measureStageRepaint(state, QRect(150, 200, 48, 48));
}
BENCHMARK(BM_StageSmallDirtyRegion)->Unit(benchmark::kMicrosecond);

void BM_StageFullRepaint(benchmark::State& state) { measureStageRepaint(state, QRect()); }
BENCHMARK(BM_StageFullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
