// Every scene that tvs-scene-frame draws, on every display frame, as the
// program's window shows it: the scene's screen at 1920 x 1080 on the offscreen
// platform, moved on by 1/60 s before each frame, and what that changed
// repainted into the window's picture. The steel arena is its own screen; a
// scene whose game has no screen of its own yet is shown by the same scene
// shell with the scene's backdrop and targets painters, its model running its
// demonstration beside the shell's run. The shell's run is a demonstration too,
// so shots, hits and effects come by themselves, the run time moves on every
// frame, and the result panel ("panel": the HUD layout "overlay", with the
// controls bar) or the dashboard ("dashboard": the layout "bottom", with the
// shot ribbon) shows it.
//
// Each benchmark takes a few hundred frames (after a second of frames outside
// the figures) and reports the wall and CPU time of a frame at the median and
// the 95th percentile, beside plain copies of a 1920 x 1080 picture
// interleaved with the frames ("copy_ms"; "ratio_p50" and "ratio_p95" are the
// frame's wall times over it). Run pinned to one core; the targets are a frame
// within 4 copies at the median and 6 at the 95th percentile.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/arena_model.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/scene_frame_source.h"
#include "app/steel_arena/steel_arena_screen.h"
#include "app/training/target_picture.h"
#include "app/training/timer_settings.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"
#include "bench/smoke_run.h"
#include "bench/thread_cpu_clock.h"
#include "tools/qt/scene_frame/scene_frames.h"

namespace {

using namespace tarvona;
using namespace std::chrono_literals;

// A smoke run shows the scenes small, for a few frames.
const QSize window = bench::smokeRun() ? QSize(480, 270) : QSize(1920, 1080);
constexpr std::size_t copyBytes = std::size_t(1920) * 1080 * 4;
const int measuredFrames = bench::measuredCount(300, 2);
const int framesBefore = bench::measuredCount(60, 2);
constexpr double frameSeconds = 1.0 / 60;

// The shell given a scene's painters, for a scene whose game has no screen of
// its own: the backdrop and the targets are the scene's, the run the shell
// shows is a plain one of its own.
std::shared_ptr<const ReactiveSceneDefinition> shellDefinition(std::shared_ptr<SceneFrame> scene,
                                                                const std::string& name) {
    const QImage picture = scene->backdropPicture().empty() ? QImage() : assetPicture(scene->backdropPicture());
    return std::make_shared<const ReactiveSceneDefinition>(ReactiveSceneDefinition::Fields{
        .modeToggle = true,
        .staticLabel = "STATYCZNE",
        .title = name,
        .subtitle = "Sześć celów. Jeden rytm.",
        .sceneLabel = "SCENA / " + name,
        .category = "BENCH",
        .storageKey = "scene_frames_sessions",
        .motionLabel = "RUCH",
        .hitSound = "steelHit",
        .help = "Wybierz RUCH, aby uruchomić płynny ruch celów.",
        .createModel = [] { return std::make_unique<ArenaModel>(); },
        .environment = [scene, picture](QPainter& canvas, QSizeF size) { scene->paintBackdrop(canvas, size, picture); },
        .targetsPainter = [scene](ArenaModel&) -> SceneTargetsPaint {
            return {[scene](QPainter& canvas, QSizeF size) { scene->paintTargets(canvas, size); }};
        },
    });
}

// One scene shown full window in a home of its own, its run in motion.
class SceneOnScreen {
public:
    SceneOnScreen(const SceneFrameEntry& entry, TrainingHudLayout hud) {
        setenv("HOME", _home.path().toUtf8().constData(), 1);
        writeSettings(hud);
        ReactiveSceneInputs inputs;
        inputs.calibrationReady = true;
        inputs.timerStore = _settings.get();
        inputs.frameSource = [this] {
            auto source = std::make_unique<SteppedFrameSource>();
            _frames = source.get();
            return source;
        };
        if (entry.name == "arena") {
            _screen = std::make_unique<SteelArenaScreen>(std::move(inputs));
        } else {
            _scene = entry.make({.demonstration = true});
            loadScenePictures(_scene->picturesToLoad());
            if (!_scene->backdropPicture().empty()) loadScenePictures({assetPictureLoad(_scene->backdropPicture())});
            _scene->model().reset({.awaitSignal = true, .demonstration = true});
            _scene->model().beginOnSignal();
            inputs.definition = shellDefinition(_scene, std::string(entry.name));
            _screen = std::make_unique<ReactiveTrainingScreen>(std::move(inputs));
        }
        _screen->resize(window);
        _screen->show();
        while (_screen->controller().loading()) QCoreApplication::processEvents();
        ArenaModel& model = _screen->controller().model();
        model.reset({.awaitSignal = true, .demonstration = true, .motion = true});
        model.beginOnSignal();
        for (int i = 0; i < framesBefore; ++i) frame();
    }

    // One display frame: the scene moves on by 1/60 s and the window shows it.
    void frame() {
        if (_scene) _scene->model().advance({double(window.width()), double(window.height())}, frameSeconds);
        _frames->step(16667us);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }

private:
    void writeSettings(TrainingHudLayout hud) {
        bool saved = false;
        _settings->save(TrainingTimerSettings{}.copyWith({.voice = false, .randomDelay = false, .hud = hud}),
                        [&saved](WriteOutcome) { saved = true; });
        while (!saved) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QTemporaryDir _home;
    std::unique_ptr<TimerSettingsStore> _settings = TimerSettingsStore::local();
    std::shared_ptr<SceneFrame> _scene;
    std::unique_ptr<ReactiveTrainingScreen> _screen;
    SteppedFrameSource* _frames = nullptr;
};

double percentile(std::vector<double> values, double fraction) {
    const auto at = std::min(values.size() - 1, std::size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

void measureScene(benchmark::State& state, const SceneFrameEntry& entry, TrainingHudLayout hud) {
    SceneOnScreen scene(entry, hud);
    bench::InterleavedCopies<> copies(state, copyBytes);
    std::vector<double> wall, cpu;
    bench::runBetweenCopies(state, copies, [&scene] { scene.frame(); }, [&](auto& frame) {
        const auto started = bench::Clock::now();
        const auto startedCpu = bench::ThreadCpuClock::now();
        frame();
        cpu.push_back(std::chrono::duration<double, std::milli>(bench::ThreadCpuClock::now() - startedCpu).count());
        wall.push_back(std::chrono::duration<double, std::milli>(bench::Clock::now() - started).count());
    });
    const double copy = copies.medianMilliseconds();
    const double p50 = percentile(wall, 0.5), p95 = percentile(wall, 0.95);
    state.counters["ms_p50"] = p50;
    state.counters["ms_p95"] = p95;
    state.counters["cpu_ms_p50"] = percentile(cpu, 0.5);
    state.counters["cpu_ms_p95"] = percentile(cpu, 0.95);
    state.counters["copy_ms"] = copy;
    state.counters["ratio_p50"] = p50 / copy;
    state.counters["ratio_p95"] = p95 / copy;
}

const bool registered = [] {
    for (const SceneFrameEntry& entry : sceneFrames()) {
        for (const auto& [layout, hud] : {std::pair{"panel", TrainingHudLayout::overlay},
                                          std::pair{"dashboard", TrainingHudLayout::bottom}}) {
            // A smoke run shows every scene once and the dashboard with the arena alone.
            if (bench::smokeRun() && hud == TrainingHudLayout::bottom && entry.name != "arena") continue;
            const std::string name = "BM_SceneFrame/" + std::string(entry.name) + "/" + layout;
            benchmark::RegisterBenchmark(name.c_str(), [&entry, hud = hud](benchmark::State& state) {
                measureScene(state, entry, hud);
            })->Iterations(measuredFrames)->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
