// Repainting the result panel when only the run time changed, as a scene does on
// every frame, beside the same panel painted without the text shadows.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/training_hud.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

TrainingHudFields runFields() {
    TrainingHudFields fields;
    fields.firstShot = 1.84;
    fields.lastSplit = 0.32;
    fields.shotCount = 12;
    fields.countValue = QStringLiteral("10 trafień");
    fields.countLabel = QStringLiteral("Strzały / trafienia");
    fields.accuracy = 83.3;
    return fields;
}

void paintFrames(benchmark::State& state, TrainingHud::Shadows shadows) {
    TrainingHud hud(runFields());
    QImage frame(hud.size(), QImage::Format_ARGB32_Premultiplied);
    double elapsed = 0;
    for (auto _ : state) {
        // One frame at 60 Hz later: only the run time differs.
        elapsed += 1.0 / 60;
        TrainingHudFields fields = hud.fields();
        fields.elapsed = elapsed;
        hud.setFields(fields);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        hud.paintPanel(painter, shadows);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_PanelWithoutShadows(benchmark::State& state) { paintFrames(state, TrainingHud::Shadows::none); }
void BM_PanelWithShadows(benchmark::State& state) { paintFrames(state, TrainingHud::Shadows::drawn); }

BENCHMARK(BM_PanelWithoutShadows);
BENCHMARK(BM_PanelWithShadows);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
