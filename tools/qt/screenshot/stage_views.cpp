// The built-in stages on the projection stage, opened from the training centre
// as the shooter opens them, optionally with a run started and shots fired and
// the laser-tuning panel opened over the run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/stage/core/built_in_stages.h"
#include "app/main/projection_stage.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "engine/core/file_store.h"
#include "engine/core/scheduler.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"
#include "tests/support/fake_host.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

constexpr double defaultRunSeconds = 2;

TrainerHomeScreen& homeScreenOf(ScreenshotContext& context) {
    auto* screen = context.root.findChild<TrainerHomeScreen*>();
    if (!screen) throw ScreenshotFailure("the trainer home was not found");
    return *screen;
}

// Waits until the file work queued so far has run and its completions are delivered.
void settleFiles(ScreenshotContext& context) {
    auto reached = std::make_shared<std::atomic<bool>>(false);
    postFileTask([reached] { *reached = true; });
    context.pumpUntil([&] { return reached->load(); });
    context.pumpUntil([] { return false; }, 20);
}

// The timer host answers every call at once (with an error under --no-sound);
// the settings have no spoken call and no delay, so a run goes live as soon as
// its start sequence runs. The station is measured: the shooter 5 m from a
// picture 1.2 m wide.
void prepareQuickStart(const ScreenshotContext& context) {
    static std::unique_ptr<testing::FakeHost> timerHost;
    if (!timerHost) timerHost = std::make_unique<testing::FakeHost>("tarvona_system/timer");
    const MethodResponse answer = context.option("no-sound")
                                      ? MethodResponse{MethodError{"audio", "no sound server", {}}}
                                      : MethodResponse{ChannelValue{true}};
    for (const char* method : {"prepare", "speakReady", "beep"}) timerHost->answer(method, answer);
    timerHost->answer("cancel", ChannelValue{});
    const std::string settings = storage_paths::documentsFolder() + "/training_timer_settings.json";
    const char* quickStart = R"({"voice": false, "randomDelay": false, "fixedDelay": 0, "distanceCalibrated": true, )"
                             R"("shooterDistanceMeters": 5, "imageWidthMeters": 1.2})";
    if (!writeFileAtomically(settings, quickStart)) {
        throw ScreenshotFailure("cannot write the timer settings " + settings);
    }
}

void advance(ScreenshotContext& context, std::chrono::milliseconds step) {
    context.homeClock->advance(step);
    context.pumpUntil([] { return false; }, 10);
}

// Starts the run and fires the shots at the live targets' centres, in turn,
// spread evenly over the seconds.
void shoot(ScreenshotContext& context, TrainerHomeScreen& screen, int shots, double seconds) {
    TrainerHome& home = screen.home();
    home._startTraining();
    const bool live = context.pumpUntil([&] {
        context.homeClock->advance(std::chrono::milliseconds(0));
        return home._live;
    });
    if (!live) throw ScreenshotFailure("the run did not start");
    std::chrono::milliseconds reached{0};
    for (int n = 1; n <= shots && home._running; ++n) {
        const auto due = std::chrono::milliseconds(std::llround(seconds * 1000 * n / shots));
        advance(context, due - reached);
        reached = due;
        std::vector<Point> centres;
        for (const PlacedStageTarget& target : screen.stage().layout().targets()) {
            if (target.live) centres.push_back(target.box.centre());
        }
        if (centres.empty()) centres.push_back({0.5 * screen.stage().width(), 0.5 * screen.stage().height()});
        home._simulateShot(screen.stage().layout()._shotInput(centres[std::size_t(n - 1) % centres.size()]));
        settleFiles(context);
    }
}

void openStage(ScreenshotContext& context, const std::string& name) {
    TrainerHomeScreen& screen = homeScreenOf(context);
    TrainerHome& home = screen.home();
    prepareQuickStart(context);
    const auto found = std::find_if(home._stages.begin(), home._stages.end(),
                                    [&](const StageConfiguration& stage) { return stage.name == name; });
    if (found == home._stages.end()) throw ScreenshotFailure("the stage \"" + name + "\" is not in the home's list");
    home._openScenarioFromCenter(std::int64_t(found - home._stages.begin()));
    settleFiles(context);
    if (home._trainingCenterVisible) throw ScreenshotFailure("the stage \"" + name + "\" did not open");
    const int shots = int(context.numberOption("shots", 0));
    // Without sound and shots, the picture is the moment the run starts on its shown signal.
    if (shots > 0 || context.option("no-sound")) {
        shoot(context, screen, shots, context.numberOption("seconds", defaultRunSeconds));
    }
    if (context.option("laser-tuning")) {
        home._toggleLaserTuning();
        if (!home._laserTuningOverlay) throw ScreenshotFailure("the laser-tuning panel did not open");
        context.pumpUntil([] { return false; }, 20);
    }
}

// A stage of the shooter's own with physical targets: either the ten dots of the
// real-size paper sheet, or two steel plates on a board; one hit on the first target.
void openPhysicalStage(ScreenshotContext& context, bool paperSheet) {
    TrainerHomeScreen& screen = homeScreenOf(context);
    TrainerHome& home = screen.home();
    prepareQuickStart(context);
    StageConfiguration stage = builtInStages().front();
    stage.builtIn = false;
    stage.name = paperSheet ? "Dot Torture" : "Stal na tablicy";
    stage.showInactiveTargets = true;
    stage.physicalTargetSheet = paperSheet;
    stage.timedTargets = false;
    stage.movingTargets = false;
    stage.targets.clear();
    const std::vector<Point> places =
        paperSheet ? std::vector<Point>{{0.262, 0.2625}, {0.5, 0.2625}, {0.738, 0.2625}, {0.262, 0.4206},
                                        {0.5, 0.4206},   {0.738, 0.4206}, {0.262, 0.5781}, {0.5, 0.5781},
                                        {0.738, 0.5781}, {0.5, 0.7363}}
                   : std::vector<Point>{{0.4, 0.55}, {0.6, 0.55}};
    for (const Point place : places) {
        StageTargetInstance target;
        target.targetTypeIndex = paperSheet ? 0 : 3;
        target.position = place;
        target.distanceIndex = 0;  // 5 m: the sheet at its real size
        target.physicalDiameterMeters = paperSheet ? 0.026 : 0.2;
        stage.targets.push_back(target);
    }
    home._stages.push_back(stage);
    home._openScenarioFromCenter(std::int64_t(home._stages.size()) - 1);
    settleFiles(context);
    if (home._trainingCenterVisible) throw ScreenshotFailure("the stage did not open");
    shoot(context, screen, 2, 1);
}

const ScreenshotOptionRegistrar noSoundOption(
    "no-sound", false, "with --stage or --scene: the sound output fails; the run starts on the signal shown instead");
const ScreenshotOptionRegistrar laserTuningOption(
    "laser-tuning", false, "with --stage or --scene: the laser-tuning panel opened over the picture");

const ScreenshotRegistrar paperSheet(ScreenshotKind::view, "stage-paper-sheet",
                                     "a run on the real-size \"DOT TORTURE\" sheet, two shots fired",
                                     [](ScreenshotContext& context) { openPhysicalStage(context, true); });
const ScreenshotRegistrar targetBoard(ScreenshotKind::view, "stage-target-board",
                                      "a run on two steel plates shown on their board, two shots fired",
                                      [](ScreenshotContext& context) { openPhysicalStage(context, false); });

// The builder open over a stage of the shooter's own: an IPSC target, a steel
// gong further away and a selected, widened photo zone with its four handles.
const ScreenshotRegistrar stageBuilder(
    ScreenshotKind::view, "stage-builder",
    "placing targets in the builder: framed targets, the selected photo zone with its resize handles",
    [](ScreenshotContext& context) {
        TrainerHomeScreen& screen = homeScreenOf(context);
        TrainerHome& home = screen.home();
        StageConfiguration stage = builtInStages().front();
        stage.builtIn = false;
        stage.name = "Mój stage";
        stage.timedTargets = false;
        stage.movingTargets = false;
        const struct {
            std::int64_t type;
            Point place;
            std::int64_t distance;
            double widthScale;
        } placed[] = {{0, {0.3, 0.52}, 2, 1}, {3, {0.5, 0.45}, 10, 1}, {8, {0.72, 0.55}, 4, 1.4}};
        stage.targets.clear();
        for (const auto& p : placed) {
            StageTargetInstance target;
            target.targetTypeIndex = p.type;
            target.position = p.place;
            target.distanceIndex = p.distance;
            target.widthScale = p.widthScale;
            stage.targets.push_back(target);
        }
        home._stages.push_back(stage);
        home._openScenarioFromCenter(std::int64_t(home._stages.size()) - 1);
        settleFiles(context);
        if (home._trainingCenterVisible) throw ScreenshotFailure("the stage did not open");
        home._openProjectionPanel();
        home._openProjectionPanelSection(PanelSectionId::builder);
        home._hideProjectionSectionWindow();  // the targets above the panel, ready to be placed
        home._selectStageTarget(2);
        settleFiles(context);
    });

// One name for each built-in stage.
struct BuiltInStageNames {
    BuiltInStageNames() {
        for (const StageConfiguration& stage : builtInStages()) {
            if (stage.engine != "builder") continue;
            names.emplace_back(ScreenshotKind::stage, stage.name, "the built-in stage \"" + stage.name + "\"",
                               [name = stage.name](ScreenshotContext& context) { openStage(context, name); });
        }
    }
    std::vector<ScreenshotRegistrar> names;
};

const BuiltInStageNames builtInStageNames;

}  // namespace
}  // namespace tarvona
