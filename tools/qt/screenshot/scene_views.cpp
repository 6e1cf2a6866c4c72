// The animated scenes, each opened by its storage key: the scene's screen is
// pushed with the timer settings of the picture (voice off, no start delay, the
// result layout of --hud), START is pressed, --shots mouse shots are fired at
// standing targets spread over the run, and the scene is stepped at 60 frames a
// second for --seconds before the picture is taken, with the laser-tuning panel
// opened over it when asked.

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/scene/arena_model.h"
#include "app/scene/scene_frame_source.h"
#include "app/scene/scene_layers.h"
#include "app/steel_arena/steel_arena_screen.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_start.h"
#include "tests/support/instant_timer_audio.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// Everything a scene of the picture is opened with, owned by the root, which
// deletes it after the screens it made.
struct SceneRun : QObject {
    using QObject::QObject;
    testing::InstantTimerAudio audio;  // the start signal of a still picture
    std::unique_ptr<TimerSettingsStore> store = TimerSettingsStore::local();
    SteppedFrameSource* frames = nullptr;
};

using SceneOpener = std::function<ReactiveTrainingScreen*(ReactiveSceneInputs inputs)>;

// The scenes by storage key.
const std::map<std::string, std::pair<std::string, SceneOpener>>& sceneOpeners() {
    static const std::map<std::string, std::pair<std::string, SceneOpener>> openers{
        {"steel_arena_sessions",
         {"the steel arena: six plates on a beam in an indoor range",
          [](ReactiveSceneInputs inputs) { return new SteelArenaScreen(std::move(inputs)); }}},
    };
    return openers;
}

TrainingHudLayout hudOption(const ScreenshotContext& context) {
    const std::string hud = context.option("hud").value_or("bottom");
    if (hud == "overlay") return TrainingHudLayout::overlay;
    if (hud == "hidden") return TrainingHudLayout::hidden;
    if (hud == "bottom") return TrainingHudLayout::bottom;
    throw ScreenshotFailure("--hud takes overlay, bottom or hidden, not \"" + hud + "\"");
}

void pressAt(QWidget* layer, QPointF point) {
    QMouseEvent press(QEvent::MouseButtonPress, point, layer->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(layer, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, layer->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(layer, &release);
}

// A standing target's centre, or nothing when every target is down.
std::optional<QPointF> standingTarget(const ArenaModel& model, QSizeF size) {
    const Size scene{size.width(), size.height()};
    for (int i = 0; i < model.goalCount() && i < ArenaModel::plateCount; ++i) {
        if (model.hitTimes[std::size_t(i)]) continue;
        const Point centre = model.center(i, scene);
        if (model.targetAt(centre, scene) == i) return QPointF(centre.x, centre.y);
    }
    return std::nullopt;
}

void openScene(ScreenshotContext& context, const SceneOpener& opener) {
    SceneRun& run = *new SceneRun(&context.root);
    run.audio.soundWorks = !context.option("no-sound");
    TrainingTimerSettings settings;
    settings.voice = false;
    settings.randomDelay = false;
    settings.fixedDelay = 0;
    settings.hud = hudOption(context);
    bool saved = false;
    run.store->save(settings, [&saved](WriteOutcome) { saved = true; });
    if (!context.pumpUntil([&saved] { return saved; })) throw ScreenshotFailure("the timer settings were not written");

    const double shots = context.numberOption("shots", 0);
    const double seconds = context.numberOption("seconds", 0);
    if (!(shots >= 0 && shots <= 1000) || !(seconds >= 0 && seconds <= 600)) {
        throw ScreenshotFailure("--shots takes 0..1000 and --seconds 0..600");
    }
    ReactiveSceneInputs inputs;
    inputs.audio = &run.audio;
    inputs.timerStore = run.store.get();
    inputs.frameSource = [&run] {
        auto frames = std::make_unique<SteppedFrameSource>();
        run.frames = frames.get();
        return frames;
    };
    ReactiveTrainingScreen* screen = opener(std::move(inputs));
    context.root.routes()->push(screen);
    ReactiveSceneController& controller = screen->controller();
    if (!context.pumpUntil([&] { return !controller.loading() && controller.history().loaded(); })) {
        throw ScreenshotFailure("the scene's settings did not load");
    }
    controller.pressStart();
    if (!context.pumpUntil([&] { return !controller.model().awaitSignal; })) {
        throw ScreenshotFailure("the scene's start signal did not come");
    }
    const int frames = int(std::lround(seconds * 60));
    const int shotCount = int(shots);
    int fired = 0;
    for (int frame = 0; frame <= frames; ++frame) {
        // Shots spread evenly over the run, the first at its start when it has no frames.
        while (fired < shotCount && (frames == 0 || fired * frames <= frame * shotCount)) {
            const auto target = standingTarget(controller.model(), controller.sceneSize());
            if (!target) break;
            pressAt(screen->targetsLayer(), *target);
            ++fired;
        }
        if (frame < frames && run.frames) run.frames->step(std::chrono::microseconds(1'000'000 / 60));
    }
    if (context.option("laser-tuning")) {
        controller._toggleLaserTuning();
        if (!screen->laserTuningPanel()) throw ScreenshotFailure("the laser-tuning panel did not open");
    }
    QCoreApplication::processEvents();
}

const ScreenshotOptionRegistrar hudOptionRegistrar("hud", true,
                                                   "result layout of --scene: overlay, bottom (default) or hidden");

const bool scenesRegistered = [] {
    for (const auto& [key, entry] : sceneOpeners()) {
        static std::vector<std::unique_ptr<ScreenshotRegistrar>> registrars;
        const SceneOpener opener = entry.second;
        registrars.push_back(std::make_unique<ScreenshotRegistrar>(
            ScreenshotKind::scene, key, entry.first, [opener](ScreenshotContext& context) { openScene(context, opener); }));
    }
    return true;
}();

}  // namespace
}  // namespace tarvona
