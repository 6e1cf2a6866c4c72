// The steel arena on every display frame, as the window shows it: the screen at
// 1920 x 1080 on the offscreen platform, the scene moved on by 1/60 s, and what
// that changed repainted into the window's picture: the plates, stems and
// shadows that moved, the hit effects, the lamps and the result panel's run
// time, each filtered through the projection colour filter from the kept
// filtered faces and laid over the kept backdrop. The plates sway, two are
// falling, a hit's sparks and a miss's ring are in the air. The same frame with
// the whole window repainted is measured beside it, and both beside a plain copy
// of a 1920 x 1080 picture in the same run ("copy_ratio" = time / copy time);
// a frame should take under 8 ms on one core. The backdrop's full paint, done
// once per size, is measured apart.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "app/steel_arena/arena_environment_painter.h"
#include "app/scene/arena_model.h"
#include "app/scene/scene_frame_source.h"
#include "app/scene/scene_layers.h"
#include "app/steel_arena/steel_arena_screen.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"

namespace {

using namespace tarvona;
using namespace std::chrono_literals;

constexpr int width = 1920, height = 1080;
constexpr std::size_t frameBytes = std::size_t(width) * height * 4;
const Size scene{width, height};

enum class Repaint { changedParts, whole };

// The steel arena shown full screen, a training run in motion with two plates
// falling, a hit's sparks and a miss's ring in the air.
class ArenaOnScreen {
public:
    ArenaOnScreen() {
        setenv("HOME", _home.path().toUtf8().constData(), 1);
        ReactiveSceneInputs inputs;
        inputs.calibrationReady = true;
        inputs.frameSource = [this] {
            auto source = std::make_unique<SteppedFrameSource>();
            _frames = source.get();
            return source;
        };
        _screen = std::make_unique<SteelArenaScreen>(std::move(inputs));
        _screen->resize(width, height);
        _screen->show();
        while (_screen->controller().loading()) QCoreApplication::processEvents();
        ArenaModel& model = _screen->controller().model();
        model.reset({.awaitSignal = true, .demonstration = false, .motion = true});
        model.beginOnSignal();
        step(600ms);
        model.shoot(model.center(1, scene), scene);
        step(300ms);
        model.shoot(model.center(4, scene), scene);
        model.shoot({300, 240}, scene);
        step(430ms);
        _screen->repaint();
    }

    // One display frame: the scene moves on by 1/60 s, stepping back every 24
    // frames to keep the effects alive, and the window shows it.
    void frame(Repaint repaint) {
        ArenaModel& model = _screen->controller().model();
        if (_frameIndex++ % 24 == 0) model.clock -= 24.0 / 60;
        step(16667us);
        if (repaint == Repaint::whole) {
            _screen->targetsLayer()->repaintAll();
            _screen->repaint();
        } else {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
    }

private:
    void step(std::chrono::microseconds time) {
        _frames->step(time);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }

    QTemporaryDir _home;
    std::unique_ptr<SteelArenaScreen> _screen;
    SteppedFrameSource* _frames = nullptr;
    int _frameIndex = 0;
};

void measureFrames(benchmark::State& state, Repaint repaint) {
    ArenaOnScreen arena;
    bench::measureAgainstCopy(state, frameBytes, "ms_per_frame", [&] { arena.frame(repaint); });
}

void BM_ArenaFrame(benchmark::State& state) { measureFrames(state, Repaint::changedParts); }
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond);

void BM_ArenaFrameWholeWindow(benchmark::State& state) { measureFrames(state, Repaint::whole); }
BENCHMARK(BM_ArenaFrameWholeWindow)->Unit(benchmark::kMillisecond);

void BM_ArenaBackdropFullPaint(benchmark::State& state) {
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    bench::measureAgainstCopy(state, frameBytes, "ms_per_paint", [&] {
        QPainter canvas(&frame);
        ArenaEnvironmentPainter::paintBackdrop(canvas, QSizeF(width, height));
        canvas.end();
        benchmark::DoNotOptimize(frame.constBits());
    });
}
BENCHMARK(BM_ArenaBackdropFullPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
