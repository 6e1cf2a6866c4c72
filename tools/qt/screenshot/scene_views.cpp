// The animated scenes, each opened by its storage key: the scene's screen is
// pushed with the timer settings of the picture (voice off, no start delay, the
// result layout of --hud, by default the one a shooter meets first), a game
// page's load is awaited (a failed load fails the picture with the page's text),
// START is pressed, --shots mouse shots are fired where the scene's row aims (a
// standing target, a flying clay), each three quarters into its even share of
// the run, so that the last one's hit still shows in the picture, and the scene
// is stepped at 60 frames a second for --seconds before the picture is taken,
// with the laser-tuning panel opened over it when asked.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "app/animated_drills/drill_screen.h"
#include "app/challenges/challenge_screen.h"
#include "app/clay_range/clay_model.h"
#include "app/clay_range/clay_range_screen.h"
#include "app/scene/game_screen_page.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/scene/arena_model.h"
#include "app/scene/scene_frame_source.h"
#include "app/scene/scene_layers.h"
#include "app/sport_scenes/sport_scene_screen.h"
#include "app/steel_arena/steel_arena_screen.h"
#include "app/training/timer_settings.h"
#include "app/training/native_command_audio.h"
#include "app/training/timer_start.h"
#include "tests/support/fake_host.h"
#include "tests/support/instant_timer_audio.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// Everything a scene of the picture is opened with, owned by the root, which
// deletes it after the screens it made.
struct SceneRun : QObject {
    explicit SceneRun(QObject* parent) : QObject(parent) {
        commands.answer("play", ChannelValue(true));
        commands.answer("cancel", ChannelValue());
    }
    testing::InstantTimerAudio audio;  // the start signal of a still picture
    testing::FakeHost commands{NativeCommandAudio::channelName};  // every spoken command is heard
    std::unique_ptr<TimerSettingsStore> store = TimerSettingsStore::local();
    SteppedFrameSource* frames = nullptr;
};

// The screen to push: the scene shell itself or the game page that loads it.
using SceneOpener = std::function<QWidget*(ReactiveSceneInputs inputs)>;
// Where a shot of the picture goes in the scene's pixels; nothing when no target is there to hit.
using SceneAim = std::function<std::optional<QPointF>(const ArenaModel& model, QSizeF size)>;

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

// The oldest clay in flight that a shot at its centre hits.
std::optional<QPointF> flyingClay(const ArenaModel& model, QSizeF size) {
    const auto& range = static_cast<const ClayModel&>(model);
    const Size scene{size.width(), size.height()};
    for (const auto& clay : range.clays) {
        if (!clay->active(range.elapsed())) continue;
        const Point at = clay->position(scene, range.elapsed());
        const Point pixel{at.x * size.width(), at.y * size.height()};
        if (range.targetAt(pixel, scene) == clay->index) return QPointF(pixel.x, pixel.y);
    }
    return std::nullopt;
}

SceneOpener sportOpener(SportKind kind) {
    return [kind](ReactiveSceneInputs inputs) { return new SportSceneScreen(kind, std::move(inputs)); };
}

SceneOpener drillOpener(DrillKind kind) {
    return [kind](ReactiveSceneInputs inputs) { return new DrillScreen(kind, std::move(inputs)); };
}

SceneOpener challengeOpener(ChallengeKind kind) {
    return [kind](ReactiveSceneInputs inputs) { return new ChallengeScreen(kind, std::move(inputs)); };
}

// The first of the targets 0 … count - 1 that a shot at its centre hits.
SceneAim firstTargetOf(int count) {
    return [count](const ArenaModel& model, QSizeF size) -> std::optional<QPointF> {
        const Size scene{size.width(), size.height()};
        for (int i = 0; i < count; ++i) {
            const Point centre = model.center(i, scene);
            if (model.targetAt(centre, scene) == i) return QPointF(centre.x, centre.y);
        }
        return std::nullopt;
    };
}

struct SceneRow {
    std::string description;
    SceneOpener open;
    SceneAim aim;
};

// The scenes by storage key.
const std::map<std::string, SceneRow>& sceneOpeners() {
    static const std::map<std::string, SceneRow> openers{
        {"steel_arena_sessions",
         {"the steel arena: six plates on a beam in an indoor range",
          [](ReactiveSceneInputs inputs) { return new SteelArenaScreen(std::move(inputs)); }, standingTarget}},
        {"clay_range_sessions",
         {"the clay range: clays thrown over a meadow, shot in flight",
          [](ReactiveSceneInputs inputs) { return new ClayRangeScreen(std::move(inputs)); }, flyingClay}},
        {"sport_texas_sessions",
         {"the Texas star: five plates on a star that turns once it loses its balance",
          sportOpener(SportKind::texas), standingTarget}},
        {"sport_pendulum_sessions",
         {"poppers that release pendulums swinging behind wooden covers", sportOpener(SportKind::pendulum),
          standingTarget}},
        {"sport_sporting_sessions",
         {"sporting clays: three machines across a lake, crossing, high and rolling clays",
          sportOpener(SportKind::sporting), flyingClay}},
        {"sport_mechanical_sessions",
         {"the mechanical range: six numbered targets on rails and turntables, shown in their order",
          sportOpener(SportKind::mechanical), standingTarget}},
        {"sport_duel_sessions",
         {"the duel: the shooter's lane against a rival's, five plates and a golden stop plate",
          sportOpener(SportKind::duel), standingTarget}},
        {"drill_biathlon_sessions",
         {"the winter biathlon: five black fields on a board in the snow", drillOpener(DrillKind::biathlon),
          firstTargetOf(6)}},
        {"drill_tunnel_sessions",
         {"the perspective tunnel: an IPSC target riding in along a hall", drillOpener(DrillKind::tunnel),
          firstTargetOf(6)}},
        {"drill_command_sessions",
         {"colour and command: six panels, a spoken colour or symbol", drillOpener(DrillKind::command),
          firstTargetOf(6)}},
        {"challenge_field_sessions",
         {"the field course: three stations of steel, IPSC paper and moving plates",
          challengeOpener(ChallengeKind::field), firstTargetOf(9)}},
        {"challenge_cascade_sessions",
         {"the steel cascade: one plate rises after the other falls", challengeOpener(ChallengeKind::cascade),
          firstTargetOf(6)}},
        {"challenge_memory_sessions",
         {"reflex and memory: six panels light up, hit them in order", challengeOpener(ChallengeKind::memory),
          firstTargetOf(6)}},
    };
    return openers;
}

// The shell of the pushed screen once a game page has loaded it.
ReactiveTrainingScreen* loadedShell(ScreenshotContext& context, QWidget* screen) {
    auto* page = qobject_cast<GameScreenPage*>(screen);
    if (!page) return qobject_cast<ReactiveTrainingScreen*>(screen);
    if (!context.pumpUntil([page] { return page->state() != GameScreenPage::State::loading; })) {
        throw ScreenshotFailure("the game's page did not load");
    }
    if (page->state() == GameScreenPage::State::failed) {
        const auto* failure = page->findChild<QLabel*>(QStringLiteral("game-page-failure"));
        throw ScreenshotFailure(failure ? failure->text().toStdString() : "the game's page did not load");
    }
    return page->shell();
}

TrainingHudLayout hudOption(const ScreenshotContext& context) {
    const std::string hud = context.option("hud").value_or("overlay");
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

void openScene(ScreenshotContext& context, const SceneRow& row) {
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
    QWidget* pushed = row.open(std::move(inputs));
    context.root.routes()->push(pushed);
    ReactiveTrainingScreen* screen = loadedShell(context, pushed);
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
        // Shot k waits for three quarters of its share of the run; all at once when it has no frames.
        while (fired < shotCount && (frames == 0 || (4 * fired + 3) * frames <= 4 * frame * shotCount)) {
            const auto target = row.aim(controller.model(), controller.sceneSize());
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
                                                   "result layout of --scene: overlay (default), bottom or hidden");

const bool scenesRegistered = [] {
    for (const auto& [key, entry] : sceneOpeners()) {
        static std::vector<std::unique_ptr<ScreenshotRegistrar>> registrars;
        registrars.push_back(std::make_unique<ScreenshotRegistrar>(
            ScreenshotKind::scene, key, entry.description,
            [&entry](ScreenshotContext& context) { openScene(context, entry); }));
    }
    return true;
}();

}  // namespace
}  // namespace tarvona
