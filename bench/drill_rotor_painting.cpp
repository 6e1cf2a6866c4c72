// The rotor's backdrop and the command drill are painted on every display frame.
// Each is measured at 1920 x 1080 beside a plain copy of a 1920 x 1080 picture in
// the same run ("copy_ratio" = time / copy time), the scene moved on by 1/60 s
// before each frame:
// - the rotor's backdrop in motion: the swaying picture, birds and shading;
// - its swaying picture alone (the mesh: the top rows warped again each frame);
// - its backdrop in static mode, where the swayed picture is kept between frames;
// - the rotor's frame and plates, two plates falling;
// - a command drill frame: backdrop with its leaves, the six panels and a shot mark.
// A frame should take under 8 ms on one core.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "app/animated_drills/drill_model.h"
#include "app/animated_drills/drill_painter.h"
#include "app/rotor_challenge/rotor_model.h"
#include "app/rotor_challenge/rotor_painter.h"
#include "app/rotor_challenge/swaying_picture.h"
#include "app/training/target_picture.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;

constexpr int width = 1920, height = 1080;
const Size scene{width, height};
constexpr double frameSeconds = 1.0 / 60;

void measureFrames(benchmark::State& state, const std::function<void(QPainter&)>& paint,
                   const std::function<void()>& beforeFrame) {
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, std::size_t(width) * height * 4, "ms_per_frame", [&] {
        beforeFrame();
        frame.fill(Qt::transparent);
        QPainter canvas(&frame);
        canvas.setRenderHint(QPainter::Antialiasing);
        paint(canvas);
        canvas.end();
        benchmark::DoNotOptimize(frame.constBits());
    });
}

QImage picture(const std::string& source, benchmark::State& state) {
    QImage image = assetPicture(source);
    if (image.isNull()) state.SkipWithError(("cannot read " + source).c_str());
    return image;
}

void startRotor(RotorModel& model, bool motion) {
    model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
    model.beginOnSignal();
}

void BM_RotorBackdropFrame(benchmark::State& state) {
    const QImage backdrop = picture(rotorBackdropPicture, state);
    RotorModel model;
    startRotor(model, true);
    const RotorEnvironmentPainter painter(model, backdrop);
    measureFrames(state, [&](QPainter& canvas) { painter.paint(canvas, QSizeF(width, height)); },
                  [&] { model.advance(scene, frameSeconds); });
}
BENCHMARK(BM_RotorBackdropFrame)->Unit(benchmark::kMillisecond);

void BM_RotorSwayingPicture(benchmark::State& state) {
    const QImage backdrop = picture(rotorBackdropPicture, state);
    double e = 0;
    measureFrames(state, [&](QPainter& canvas) { paintSwayingPicture(canvas, backdrop, QSizeF(width, height), e); },
                  [&] { e += frameSeconds; });
}
BENCHMARK(BM_RotorSwayingPicture)->Unit(benchmark::kMillisecond);

void BM_RotorBackdropStill(benchmark::State& state) {
    const QImage backdrop = picture(rotorBackdropPicture, state);
    RotorModel model;
    startRotor(model, false);
    const RotorEnvironmentPainter painter(model, backdrop);
    measureFrames(state, [&](QPainter& canvas) { painter.paint(canvas, QSizeF(width, height)); },
                  [&] { model.advance(scene, frameSeconds); });
}
BENCHMARK(BM_RotorBackdropStill)->Unit(benchmark::kMillisecond);

void BM_RotorTargetsFrame(benchmark::State& state) {
    RotorModel model;
    startRotor(model, true);
    const RotorTargetsPainter painter(model);
    double since = 0;
    measureFrames(state, [&](QPainter& canvas) { painter.paint(canvas, QSizeF(width, height)); },
                  [&] {
                      // Two plates falling in every frame; a fresh run when they are gone.
                      if (since == 0 || since > 1.1) {
                          startRotor(model, true);
                          model.shoot(model.center(1, scene), scene);
                          model.shoot(model.center(4, scene), scene);
                          since = 0;
                      }
                      model.advance(scene, frameSeconds);
                      since += frameSeconds;
                  });
}
BENCHMARK(BM_RotorTargetsFrame)->Unit(benchmark::kMillisecond);

void BM_DrillCommandFrame(benchmark::State& state) {
    const QImage backdrop = picture(drillBackdropPicture(DrillKind::command), state);
    DrillModel model(DrillKind::command, DrillSettings{.voice = false}, nullptr, 3);
    const auto start = [&model] {
        model.reset({.awaitSignal = true, .demonstration = false});
        model.beginOnSignal();
    };
    start();
    model.advance(scene, 0.5);
    const DrillEnvironmentPainter environment(model, backdrop);
    const DrillTargetsPainter targets(model);
    measureFrames(state,
                  [&](QPainter& canvas) {
                      environment.paint(canvas, QSizeF(width, height));
                      targets.paint(canvas, QSizeF(width, height));
                  },
                  [&] {
                      // A miss every 0.3 s keeps a shot mark in the frame; the rounds
                      // pass with their resets, and a finished run starts again.
                      if (model.finishedAt) start();
                      if (model.effects.empty() || model.clock - model.effects.back().at > 0.3) {
                          model.shoot({0.1 * width, 0.2 * height}, scene);
                      }
                      model.advance(scene, frameSeconds);
                  });
}
BENCHMARK(BM_DrillCommandFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
