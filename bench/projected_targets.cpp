// Stage targets are seen through the projection colour filter. The filter keeps
// each target's filtered face and only filters it again when the face or the
// filter strength changes, so that repaints of an unchanged or moving target and
// small repaints of the stage cost about a copy of what they show. Each figure is
// reported beside a plain copy of a picture of the size that it repaints, measured
// in the same run ("copy_ratio" = time / copy time):
// - the repaint of one IPSC target on its stand from its kept filtered face, at
//   pixel ratios 1, 1.5 and 2 (the argument is the ratio in tenths);
// - a moving target walked over 60 steps, each step repainting where it was and
//   where it is (beside 60 copies of its area);
// - a 1920 × 1080 stage of ten targets and a moving one, repainted in a small
//   region over a target and as a whole (beside a copy of 1920 × 1080).
// The single target's repaint is what the target itself paints (the stage paints
// what lies behind it), timed as the thread's CPU time; besides the plain memory
// copy it is given beside the toolkit's own copy of an opaque picture of its size
// ("picture_copy_ratio"), the least that drawing any picture of that size costs,
// and the same repaint limited to one pixel is given beside the memory copy
// ("one_pixel_ratio"): what the widgets and painters cost before any drawing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/calibration/training_projection_palette.h"
#include "bench/copy_reference.h"
#include "bench/projected_stage.h"
#include "bench/qt_benchmark_main.h"
#include "bench/thread_cpu_clock.h"

namespace {

using namespace tarvona;

constexpr std::size_t stageBytes = std::size_t(1920) * 1080 * 4;

std::size_t bytesOf(QSize size) { return std::size_t(size.width()) * size.height() * 4; }

template <typename Work>
double medianCpuMilliseconds(Work work) {
    std::vector<double> times;
    for (int i = 0; i < 201; ++i) {
        const auto started = bench::ThreadCpuClock::now();
        work();
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double, std::milli>(bench::ThreadCpuClock::now() - started).count());
    }
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    return times[100];
}

void BM_PalettedTargetRepaintFromCache(benchmark::State& state) {
    const double ratio = static_cast<double>(state.range(0)) / 10;
    TargetTypeDefinition definition;
    definition.kind = TargetKind::ipsc;
    ActiveTarget target(true, definition, GongDefinition{});
    const QSize pixels(int(std::ceil(target.width() * ratio)), int(std::ceil(target.height() * ratio)));
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const auto repaint = [&] { target.render(&picture, {}, {}, QWidget::DrawChildren); };
    repaint();  // paints and filters the face once
    const std::uint64_t passes = target.findChild<TrainingProjectionPalette*>()->filterPasses();
    state.counters["face_filtered"] = passes > 0;

    double total = 0;
    for (auto _ : state) {
        const auto started = bench::ThreadCpuClock::now();
        repaint();
        benchmark::DoNotOptimize(picture.constBits());
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(bench::ThreadCpuClock::now() - started).count();
    }
    const double perRepaint = total / static_cast<double>(state.iterations());

    const std::size_t bytes = std::size_t(picture.sizeInBytes());
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
    const double memoryCopy = medianCpuMilliseconds([&] { std::memcpy(to.data(), from.data(), bytes); });
    QImage opaque(pixels, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(QColor(200, 150, 90));
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    const double pictureCopy = medianCpuMilliseconds([&] { painter.drawImage(0, 0, opaque); });

    // What the repaint costs before any pixel is drawn: the same repaint
    // limited to one pixel of the target.
    const double onePixel =
        medianCpuMilliseconds([&] { target.render(&picture, {}, QRegion(0, 0, 1, 1), QWidget::DrawChildren); });

    state.counters["ms_per_repaint"] = perRepaint;
    state.counters["copy_ms"] = memoryCopy;
    state.counters["copy_ratio"] = perRepaint / memoryCopy;
    state.counters["picture_copy_ratio"] = perRepaint / pictureCopy;
    state.counters["one_pixel_ratio"] = onePixel / memoryCopy;
    state.counters["filter_passes"] =
        double(target.findChild<TrainingProjectionPalette*>()->filterPasses() - passes);
}
BENCHMARK(BM_PalettedTargetRepaintFromCache)->ArgName("ratio_tenths")->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMicrosecond);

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
