/*
 * Checks the scene controller over a fake view that records what it is asked to show and keeps the
 * callbacks that close its dialogs. open() builds a controller and waits for its settings; a test
 * then acts through the controller, the view's callbacks or the laser handler, and reads the
 * result from the model, the history and the fake host. Two clocks are moved by hand: the
 * scheduler runs the start delay, the laser gate and the round pause, while the frame source moves
 * the model's clock. The laser handler, its timestamp and the active laser key are shared by the
 * whole process, so a controller must be disposed before another takes over.
 */
#include "app/scene/reactive_scene_controller.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/calibration/laser_tuning_store.h"
#include "app/scene/reactive_scene_view.h"
#include "app/scene/scene_laser_slot.h"
#include "engine/file_tasks.h"
#include "tests/app_steel_arena/scene_fixture.h"
#include "tests/support/file_queue_hold.h"
#include "tests/support/fake_host.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace tarvona {
namespace {

using namespace std::chrono_literals;
using testing::drainEvents;
using testing::pumpEventsUntil;
using testing::steelArenaKey;

// A 1000 × 800 screen with its START button at the bottom right; dialogs stay
// open until the test closes them.
class FakeSceneView : public ReactiveSceneView {
public:
    // The button is a child of `area`, which deletes it. It covers x 800 to 950 and y 700 to 760,
    // so its centre is (875, 730), the point laserOnStart() aims at.
    FakeSceneView() {
        area.resize(1000, 800);
        startButton = new QWidget(&area);
        startButton->setGeometry(800, 700, 150, 60);
    }
    QWidget* screen() override { return &area; }
    bool isTopmost() const override { return topmost; }
    // Opens nothing: it notes the showHistory flag and keeps the callback. For the controller the
    // statistics stay open until the test calls closeStatistics.
    void showStatistics(ArenaModel&, ArenaHistory&, bool showHistory, std::function<void()> closed) override {
        statisticsOpened.push_back(showHistory);
        closeStatistics = std::move(closed);
    }
    void showTimerSettings(const TrainingTimerSettings&, TimerSettingsStore&, TimerAudio&, const std::string&,
                           std::function<void(std::optional<TrainingTimerSettings>)> closed) override {
        // The test answers with std::nullopt to close the dialog without new settings.
        closeSettings = std::move(closed);
    }
    void showTargetScale(const std::string&, TargetZoomStore&, double,
                         std::function<void(std::optional<double>)> closed) override {
        // The answer is the chosen scale, or std::nullopt for a dialog closed without one.
        closeScale = std::move(closed);
    }
    void showLaserTuning(const std::string& key, const std::string&) override { tuningKey = key; }
    void hideLaserTuning() override { tuningKey.reset(); }

    QWidget area;
    QWidget* startButton;
    // Set to false to act as if another screen lay over the scene.
    bool topmost = true;
    std::vector<bool> statisticsOpened;
    std::function<void()> closeStatistics;
    std::function<void(std::optional<TrainingTimerSettings>)> closeSettings;
    std::function<void(std::optional<double>)> closeScale;
    // Holds a value while the tuning panel is shown, so it tells both whether the panel is open
    // and for which key.
    std::optional<std::string> tuningKey;
};

// What a test may vary about the opened scene. Without a laserSceneKey the controller makes its
// own, "training:steel_arena_sessions" for this scene.
struct OpenOptions {
    // Takes its type from the definition's field, so the two cannot drift apart.
    decltype(ReactiveSceneDefinition::Fields::openSettings) openSettings{};
    bool calibrationReady = true;
    bool impactSound = true;
    std::optional<QString> laserSceneKey{};
};

// The steel arena's controller over the fake view, its settings read.
class ReactiveSceneControllerTest : public testing::SceneFixture {
public:
    // Written before a controller exists, because it reads the file on opening. A test that needs
    // other settings overwrites them before it calls open().
    ReactiveSceneControllerTest() { writeSettings(oneSecondStart()); }
    // dispose() ends the run and gives back the laser slot and key, so it has to come before the
    // controller is destroyed and while `view` still exists. The pointer may be null, either
    // because nothing was opened or because the test reset it.
    ~ReactiveSceneControllerTest() override {
        if (controller) controller->dispose();
        controller.reset();
    }

    ReactiveSceneController& sceneController() const override { return *controller; }

    // Opens the scene and waits until its settings are read.
    void open(OpenOptions options = {}) {
        // May be called repeatedly in one test. Each call replaces the controller and its model,
        // but the view with its records and the history carry over.
        openWhileLoading(options);
        ASSERT_TRUE(pumpEventsUntil([&] { return !controller->loading(); }));
    }
    // Returns while the settings are still being read, for tests that act during loading.
    void openWhileLoading(OpenOptions options) {
        // The new controller is built before the assignment below destroys the old one. Disposed
        // only then, the old one would give back the laser slot and key after the new one had
        // taken them.
        if (controller) controller->dispose();
        auto definition = std::make_shared<const ReactiveSceneDefinition>(ReactiveSceneDefinition::Fields{
            .openSettings = options.openSettings,
            .impactSound = options.impactSound,
            .modeToggle = true,
            .staticLabel = "STATYCZNE",
            .title = "STEEL ARENA",
            .storageKey = steelArenaKey,
            .motionLabel = "WAHADŁO",
            .hitSound = "steelHit",
            .createModel = [] { return std::make_unique<ArenaModel>(); },
        });
        controller = std::make_unique<ReactiveSceneController>(
            ReactiveSceneInputs{.definition = definition,
                                .calibrationReady = options.calibrationReady,
                                .history = history,
                                .audio = &audio,
                                .timerStore = &store,
                                .laserSceneKey = options.laserSceneKey,
                                .scheduler = &scheduler,
                                .frameSource = frameSource()},
            view);
        // Does by hand what a laid-out screen would do: it tells the controller where the scene
        // and START lie and how large the scene is. Without the size neither frames nor shots
        // would count.
        controller->sceneKey().attach(&view.area);
        controller->startKey().attach(view.startButton);
        controller->setSceneSize(QSizeF(1000, 800));
    }

    // Takes a pixel of the 1000 × 800 area and sends it through the process-wide handler as
    // fractions: START's centre (875, 730) becomes (0.875, 0.9125).
    void laserAt(QPointF pixel) const {
        ASSERT_TRUE(activeSceneLaserHandler());
        activeSceneLaserHandler()(NormalisedPoint{pixel.x() / 1000, pixel.y() / 800});
    }
    void laserOnStart() const { laserAt(QPointF(875, 730)); }
    // Hits the plates from `from` up to, but not including, `to`: hitPlates(0, 2) hits plates 0
    // and 1.
    void hitPlates(int from, int to) {
        for (int i = from; i < to; ++i) controller->pressAt(plate(i));
    }
    // One hit on each plate completes the run; no frame has to pass for it.
    void finishRun() { hitPlates(0, ArenaModel::plateCount); }
    // A started run with hits on the first plates; its session id.
    std::string runWithHits(int hits) {
        // The returned id lets a test tell whether the same run goes on later or a fresh one has
        // replaced it.
        startRun();
        hitPlates(0, hits);
        return model().sessionId;
    }
    // Counts the calls that have reached the fake host so far. They travel through the event loop,
    // so a test drains events before it relies on a count; calls without a text argument "sound"
    // are skipped.
    int soundsPlayed(const std::string& sound) const {
        int count = 0;
        for (const MethodCall& call : camera.callsOf("playTrainingSound")) {
            const ChannelValue* name = call.arguments.find("sound");
            if (name && name->asText() && *name->asText() == sound) ++count;
        }
        return count;
    }
    std::vector<std::string> statuses() {
        // Saving runs in the background, so the statuses are read after the history has had time
        // to finish it.
        pumpEventsUntil([&] { return !history->saving(); });
        std::vector<std::string> list;
        for (const auto& session : history->sessions()) list.push_back(session->status());
        return list;
    }

    FakeSceneView view;
    // Declared after `view`, which it refers to, so it is destroyed before it.
    std::unique_ptr<ReactiveSceneController> controller;
};

TEST_F(ReactiveSceneControllerTest, ANewSceneWaitsForStartAndTheLaserArmsItOnceLoaded) {
    {
        // Keeps the file queue busy so that the settings cannot be read yet. The inner block ends
        // the hold: its destructor releases the queue, and only then can loading finish.
        testing::FileQueueHold hold;
        openWhileLoading({});
        EXPECT_TRUE(controller->loading());
        laserOnStart();
        EXPECT_EQ(controller->startController().phase(), TimerStartPhase::idle);
        // A press is refused during loading just as the laser is, so no start can run on settings
        // that are not known yet.
        controller->pressStart();
        EXPECT_EQ(controller->startController().phase(), TimerStartPhase::idle);
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller->loading(); }));

    EXPECT_FALSE(model().demonstration);
    EXPECT_TRUE(model().awaitSignal);
    // While the model waits for its signal, frames do not add to the run's time, and hits by mouse
    // or laser leave no shot.
    frames->step(3s);
    EXPECT_EQ(model().elapsed(), 0);
    controller->pressAt(plate(0));
    laserAt(plate(1));
    EXPECT_TRUE(model().shots.empty());

    scheduler.advance(1s);  // past the laser gate's interval since the refused hit
    laserOnStart();
    EXPECT_EQ(controller->startController().phase(), TimerStartPhase::waiting);
    EXPECT_TRUE(model().shots.empty());
    // The settings give a start one second long: the phase is `waiting` right after the laser
    // shot, and the signal comes when this second is over.
    scheduler.advance(1s);
    EXPECT_FALSE(model().awaitSignal);
}

TEST_F(ReactiveSceneControllerTest, TheLaserOnStartDuringARunIsSwallowed) {
    open();
    startRun();
    const std::string run = model().sessionId;
    // Lets the laser gate's interval pass, so that the shot below is swallowed because it lies on
    // START and not because it came too soon.
    scheduler.advance(1s);
    laserOnStart();
    EXPECT_EQ(model().sessionId, run);
    EXPECT_TRUE(model().shots.empty());
    EXPECT_EQ(controller->startController().phase(), TimerStartPhase::running);

    // Follows the swallowed shot with no time passed on the scheduler and still counts, so a shot
    // on START does not hold up the next one.
    laserAt(plate(2));
    ASSERT_EQ(model().shots.size(), 1u);
    EXPECT_EQ(model().shots[0].source, "laser");
    EXPECT_EQ(model().shots[0].target, std::optional<int>(2));
}

TEST_F(ReactiveSceneControllerTest, LaserHitsAreDroppedWhileSomethingCoversTheScene) {
    struct Case {
        const char* name;
        OpenOptions options;
        std::function<void(ReactiveSceneControllerTest&)> cover;
        std::function<void(ReactiveSceneControllerTest&)> uncover;
        bool mouseShoots;  // a mouse press on a plate while covered
    };
    // Hiding the guide leaves the model paused, so the run has to be resumed by hand. The check
    // matters because _togglePause() would pause a model that is running.
    const auto resume = [](ReactiveSceneControllerTest& t) {
        if (t.model().paused) t.controller->_togglePause();
    };
    const Case cases[] = {
        {"timer dialog", {}, [](auto& t) { t.controller->_showSettings(); },
         [](auto& t) { t.view.closeSettings(std::nullopt); }, false},
        {"statistics", {}, [](auto& t) { t.controller->_showStatistics(); },
         [](auto& t) { t.view.closeStatistics(); }, false},
        {"guide", {}, [](auto& t) { t.controller->showGuide(); },
         [resume](auto& t) {
             t.controller->hideGuide();
             resume(t);
         },
         false},
        {"laser tuning", {}, [](auto& t) { t.controller->_toggleLaserTuning(); },
         [](auto& t) { t.controller->_closeLaserTuning(); }, true},
        {"another screen", {}, [](auto& t) { t.view.topmost = false; }, [](auto& t) { t.view.topmost = true; },
         true},
        {"no calibration", {.calibrationReady = false}, [](auto&) {}, [](auto&) {}, true},
    };
    // Three shots per case: plate 0 by laser while covered, plate 1 by mouse while covered, plate
    // 2 by laser afterwards. The timer dialog ends with 0 + 0 + 1 = 1 shot, laser tuning with 0 +
    // 1 + 1 = 2, and no calibration with 0 + 1 + 0 = 1, since uncovering does not bring a
    // calibration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.options);
        startRun();
        c.cover(*this);
        laserAt(plate(0));
        EXPECT_TRUE(model().shots.empty());
        controller->pressAt(plate(1));
        EXPECT_EQ(model().shots.size(), c.mouseShoots ? 1u : 0u);
        c.uncover(*this);
        ASSERT_FALSE(model().paused);
        laserAt(plate(2));
        const bool laserCounts = c.options.calibrationReady;
        EXPECT_EQ(model().shots.size(), (c.mouseShoots ? 1u : 0u) + (laserCounts ? 1u : 0u));
    }
}

TEST_F(ReactiveSceneControllerTest, OneShotSoundAndOneImpactPerNotification) {
    struct Case {
        bool impactSound;
        bool newestOnTarget;
        int impacts;
    };
    // The impact depends on the definition's switch and on the newest shot alone: in the second
    // case shots 1 and 2 hit and shot 3 misses, so no impact sounds.
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.impactSound) + std::to_string(c.newestOnTarget));
        open({.impactSound = c.impactSound});
        startRun();
        drainEvents();  // every earlier sound has reached the host
        const int shotsBefore = soundsPlayed("shot");
        const int impactsBefore = soundsPlayed("steelHit");
        // Added straight to the list, which notifies nobody, so the controller meets three new
        // shots at once.
        for (int i = 1; i <= 3; ++i) {
            model().shots.push_back(ArenaShot{.number = i,
                                              .time = 0.3 * i,
                                              .target = i < 3 || c.newestOnTarget ? std::optional<int>(i) : std::nullopt,
                                              .source = "laser"});
        }
        // Sets the scale it already has: the picture stays the same, but the controller is told to
        // look at the model.
        model().changeTargetScale(model().targetScale);  // one notification
        // Waits for the first sound, then drains the rest, so that a second shot sound on its way
        // would be counted too.
        ASSERT_TRUE(pumpEventsUntil([&] { return soundsPlayed("shot") > shotsBefore; }));
        drainEvents();
        EXPECT_EQ(soundsPlayed("shot") - shotsBefore, 1);
        EXPECT_EQ(soundsPlayed("steelHit") - impactsBefore, c.impacts);

        model().changeTargetScale(model().targetScale);  // nothing new
        drainEvents();
        EXPECT_EQ(soundsPlayed("shot") - shotsBefore, 1);
    }
}

// The test presses START for round 1 alone. Rounds 2 and 3 must arm themselves when the pause is
// over, which inProgress() shows at the top of the loop.
TEST_F(ReactiveSceneControllerTest, RoundsFollowTwoSecondsApartAndTheStatisticsCloseTheLast) {
    writeSettings(oneSecondStart(TrainingHudLayout::overlay, 3));
    open();
    EXPECT_EQ(controller->rounds(), 3);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(controller->round(), round);
        if (round == 1) {
            startRun();
        } else {
            EXPECT_TRUE(controller->startController().inProgress());
            scheduler.advance(1s);
            frames->step(1600ms);
        }
        finishRun();
        ASSERT_TRUE(model().finishedAt);
        EXPECT_EQ(statuses().front(), "complete");
        if (round < 3) {
            // Stops one millisecond short of the pause: at 1999 ms the round is unchanged, at 2000
            // ms the next one begins.
            scheduler.advance(1999ms);
            EXPECT_EQ(controller->round(), round);
            scheduler.advance(1ms);
        }
    }
    EXPECT_TRUE(view.statisticsOpened.empty());
    // The last round does not open the statistics by its final hit but on the next frame, and with
    // showHistory false.
    frames->step(16ms);
    EXPECT_EQ(view.statisticsOpened, std::vector<bool>{false});
    EXPECT_TRUE(controller->statisticsOpen());
    EXPECT_EQ(statuses(), (std::vector<std::string>{"complete", "complete", "complete"}));
}

TEST_F(ReactiveSceneControllerTest, StartResetOrAModeChangeGoesBackToRoundOne) {
    const std::function<void(ReactiveSceneController&)> actions[] = {
        [](ReactiveSceneController& c) { c.pressStart(); },
        [](ReactiveSceneController& c) { c._reset({.arm = false}); },
        [](ReactiveSceneController& c) { c._reset({.arm = false, .motion = true}); },
    };
    writeSettings(oneSecondStart(TrainingHudLayout::overlay, 3));
    for (const auto& action : actions) {
        open();
        startRun();
        finishRun();
        // Passes the pause, so that round 2 begins and the action has a round other than 1 to go
        // back from.
        scheduler.advance(2s);
        ASSERT_EQ(controller->round(), 2);
        scheduler.advance(1s);
        frames->step(1600ms);
        // Ending round 2 leaves the step to round 3 pending. The action must cancel it, or the
        // three seconds below, longer than the two-second pause, would bring round 3.
        finishRun();
        action(*controller);
        EXPECT_EQ(controller->round(), 1);
        scheduler.advance(3s);
        EXPECT_EQ(controller->round(), 1);
    }
}

TEST_F(ReactiveSceneControllerTest, StatisticsADialogOrTheGuideInTheRoundPauseStopTheChain) {
    const std::function<void(ReactiveSceneControllerTest&)> interruptions[] = {
        [](auto& t) {
            t.controller->_showStatistics(true);
            t.view.closeStatistics();
        },
        [](auto& t) {
            t.controller->_showSettings();
            t.view.closeSettings(std::nullopt);
        },
        [](auto& t) { t.controller->showGuide(); },
    };
    writeSettings(oneSecondStart(TrainingHudLayout::overlay, 3));
    for (const auto& interrupt : interruptions) {
        open();
        startRun();
        finishRun();
        const std::string finished = model().sessionId;
        // Halfway through the two-second pause. The five seconds after the interruption go well
        // past its end, so a chain that was merely delayed by the dialog would show as a new round
        // or session.
        scheduler.advance(1s);
        interrupt(*this);
        scheduler.advance(5s);
        EXPECT_EQ(controller->round(), 1);
        EXPECT_EQ(model().sessionId, finished);
        EXPECT_FALSE(controller->startController().inProgress());
    }
}

TEST_F(ReactiveSceneControllerTest, ClosingSavesAStartedRunInterruptedAndNeverAnUnstartedRunOrADemonstration) {
    struct Case {
        const char* name;
        std::function<void(ReactiveSceneControllerTest&)> play;
        // The statuses expected in the history once the controller is disposed; empty when nothing
        // may be stored.
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"two hits", [](auto& t) {
             t.startRun();
             t.hitPlates(0, 2);
         },
         {"interrupted"}},
        {"waiting for START", [](auto&) {}, {}},
        {"demonstration",
         [](auto& t) {
             t.controller->_reset({.arm = false, .demonstration = true});
             // Forty frames of 100 ms are four seconds, in which the demonstration shoots by
             // itself. The check below makes sure there were shots that could wrongly have been
             // saved.
             for (int i = 0; i < 40; ++i) t.frames->step(100ms);
             ASSERT_FALSE(t.model().shots.empty());
             t.controller->_reset({.arm = false, .demonstration = false});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so that sessions of an earlier case are not counted.
        // It has to be set before open(), where the controller takes the history.
        history = std::make_shared<ArenaHistory>(fs::path(temporary.path().toStdString()) / c.name);
        open();
        c.play(*this);
        // The next open() or the fixture's destructor disposes this controller again, so dispose()
        // must bear a second call.
        controller->dispose();
        EXPECT_EQ(statuses(), c.stored);
    }
}

// The first hit already stores the run as "active". Completing it must update that session rather
// than add one, so the list keeps one entry, with six shots for the six plates.
TEST_F(ReactiveSceneControllerTest, ACheckpointAndTheCompletionOfOneRunLeaveOneSession) {
    open();
    startRun();
    hitPlates(0, 1);
    EXPECT_EQ(statuses(), std::vector<std::string>{"active"});
    hitPlates(1, ArenaModel::plateCount);
    EXPECT_EQ(statuses(), std::vector<std::string>{"complete"});
    EXPECT_EQ(history->sessions().front()->shots().size(), 6u);
}

TEST_F(ReactiveSceneControllerTest, AnUnreadableTimerFileKeepsTheDefaultsAndStartStillWorks) {
    // JSON cut off after a key, so parsing fails although the file exists. The controller then
    // reports the failure and goes on with default settings.
    writeSettingsText("{\"voice\": ");
    open();
    EXPECT_EQ(controller->message(), std::optional<std::string>(ReactiveSceneController::settingsReadFailureText));
    EXPECT_EQ(controller->timerSettings(), TrainingTimerSettings{});
    controller->pressStart();
    EXPECT_TRUE(controller->startController().inProgress());
}

TEST_F(ReactiveSceneControllerTest, TheSceneAdvancesOnlyWhenLaidOutByTheFrameSourcesOwnTime) {
    open();
    controller->setSceneSize(QSizeF(0, 0));
    const double start = model().clock;
    frames->step(5s);
    EXPECT_EQ(model().clock, start);
    // One side of zero is enough for the scene to count as not laid out.
    controller->setSceneSize(QSizeF(1000, 0));
    frames->step(1s);
    EXPECT_EQ(model().clock, start);
    controller->setSceneSize(QSizeF(1000, 800));
    // Time that passed without a size is dropped, not made up: after 5 s and 1 s of skipped frames
    // the clock moves on by just this half second.
    frames->step(500ms);
    EXPECT_DOUBLE_EQ(model().clock, start + 0.5);
    frames->step(250ms);
    EXPECT_DOUBLE_EQ(model().clock, start + 0.75);

    // Nor does a press or a hit count on an area of no size.
    startRun();
    controller->setSceneSize(QSizeF(0, 0));
    controller->pressAt(QPointF(500, 400));
    laserAt(QPointF(500, 400));
    EXPECT_TRUE(model().shots.empty());
}

TEST_F(ReactiveSceneControllerTest, ALaserShotIsDatedBackByItsCaptureLatency) {
    open();
    startRun();
    // Gives the run two seconds of its own time, so that the shot dated 0.3 s back still lies
    // after the start.
    frames->step(2s);
    const double now = model().elapsed();
    const double wallClock =
        static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count()) /
        1e6;
    // The slot holds the capture time in seconds since the epoch on the system clock. Set 0.3 s
    // into the past, it should date the shot at about 2 - 0.3 = 1.7 s of the run; the tolerance of
    // 0.1 covers the real time between this line and the shot.
    activeSceneLaserTimestamp() = wallClock - 0.3;
    laserAt(plate(0));
    // The timestamp is shared by the process, and one left behind would date the shots of later
    // tests.
    activeSceneLaserTimestamp().reset();
    ASSERT_EQ(model().shots.size(), 1u);
    EXPECT_NEAR(model().shots[0].time, now - 0.3, 0.1);
}

TEST_F(ReactiveSceneControllerTest, ClosingGivesBackThePreviousLaserKeyAndEmptiesTheSlot) {
    struct Case {
        std::optional<QString> given;
        QString active;
    };
    for (const Case& c : {Case{std::nullopt, "training:steel_arena_sessions"}, Case{QString("stage:Bill"), "stage:Bill"}}) {
        SCOPED_TRACE(c.active.toStdString());
        // Stands for the key that was active before the scene opened, and must be active again
        // after dispose().
        LaserTuningStore::activate(QString("home"));
        open({.laserSceneKey = c.given});
        EXPECT_EQ(LaserTuningStore::activeSceneKey(), std::optional<QString>(c.active));
        EXPECT_TRUE(activeSceneLaserHandler());
        controller->_toggleLaserTuning();
        EXPECT_EQ(view.tuningKey, std::optional<std::string>(c.active.toStdString()));

        controller->dispose();
        EXPECT_EQ(LaserTuningStore::activeSceneKey(), std::optional<QString>("home"));
        EXPECT_FALSE(activeSceneLaserHandler());
        EXPECT_FALSE(view.tuningKey);
        // With no controller left, the next open() has nothing to dispose after "home" is
        // activated again.
        controller.reset();
    }
}

// The two files count together: a broken scale file also discards good settings. The file asks for
// 2 rounds, yet that case ends with the default 1, scale 1.0 and a message. The entry of another
// scene, 0.6, must not be used when this scene has none.
TEST_F(ReactiveSceneControllerTest, TheStoredScaleAndSettingsApplyOnlyWhenBothFilesRead) {
    struct Case {
        const char* name;
        const char* zoomFile;
        double scale;
        bool settingsRead;
    };
    const std::string zoomFile = temporary.path().toStdString() + "/target_zoom.json";
    const Case cases[] = {
        {"both read", R"({"dynamic_sport_sessions": 0.6, "steel_arena_sessions": 1.3})", 1.3, true},
        {"no scale stored", R"({"dynamic_sport_sessions": 0.6})", 1.0, true},
        {"broken scale file", "[1.3", 1.0, false},
    };
    writeSettings(oneSecondStart(TrainingHudLayout::overlay, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // open() reads it.
        std::ofstream(zoomFile, std::ios::binary) << c.zoomFile;
        open();
        EXPECT_DOUBLE_EQ(model().targetScale, c.scale);
        EXPECT_EQ(controller->rounds(), c.settingsRead ? 2 : 1);
        EXPECT_EQ(controller->message().has_value(), !c.settingsRead);
    }
}

TEST_F(ReactiveSceneControllerTest, PauseTogglesARunningSceneAndAbandonsAStartInProgress) {
    open();
    controller->_togglePause();  // waiting for START: nothing to pause
    EXPECT_FALSE(model().paused);

    controller->pressStart();
    ASSERT_TRUE(controller->startController().inProgress());
    controller->_togglePause();
    EXPECT_EQ(controller->startController().phase(), TimerStartPhase::idle);
    EXPECT_TRUE(model().awaitSignal);
    EXPECT_FALSE(model().paused);
    // Well past the one-second start: the abandoned start must not give its signal later.
    scheduler.advance(5s);
    EXPECT_TRUE(model().awaitSignal);

    startRun();
    controller->_togglePause();
    EXPECT_TRUE(model().paused);
    controller->_togglePause();
    EXPECT_FALSE(model().paused);

    controller->showGuide();
    EXPECT_TRUE(model().paused);
    // Under the guide the toggle is ignored, so the run cannot go on behind it.
    controller->_togglePause();
    EXPECT_TRUE(model().paused);
    controller->hideGuide();
    EXPECT_TRUE(model().paused);  // hiding the guide does not resume
    controller->_togglePause();
    EXPECT_FALSE(model().paused);
}

TEST_F(ReactiveSceneControllerTest, ResetsAreRefusedBehindTheStatisticsAndADialogAndSwitchDemonstration) {
    open();
    const std::string run = runWithHits(2);
    controller->_showStatistics();
    // A refused reset shows by the session id, which would change with a new run.
    controller->_reset({.arm = false});
    EXPECT_EQ(model().sessionId, run);
    view.closeStatistics();
    controller->_showSettings();
    controller->pressStart();
    EXPECT_EQ(model().sessionId, run);
    view.closeSettings(std::nullopt);
    EXPECT_FALSE(model().paused);

    // Leaving a run with hits for the demonstration stores that run as interrupted. The
    // demonstration itself does not wait for START; going back to the normal scene does.
    controller->_reset({.arm = false, .demonstration = true});
    EXPECT_TRUE(model().demonstration);
    EXPECT_FALSE(model().awaitSignal);
    EXPECT_EQ(statuses(), std::vector<std::string>{"interrupted"});
    controller->_reset({.arm = false, .demonstration = false, .motion = true});
    EXPECT_FALSE(model().demonstration);
    EXPECT_TRUE(model().awaitSignal);
    EXPECT_TRUE(model().motion);
    EXPECT_FALSE(controller->startController().inProgress());
}

TEST_F(ReactiveSceneControllerTest, AppliedSceneSettingsSaveTheRunAndWaitForStartACancelledDialogResumes) {
    std::function<void(SceneSettingsApply)> answer;
    int applied = 0;
    // Opens no dialog; it keeps the callback so that the test can answer in the dialog's place.
    open({.openSettings = [&](QWidget* screen, std::function<void(SceneSettingsApply)> done) {
        EXPECT_EQ(screen, &view.area);
        answer = std::move(done);
    }});
    const std::string run = runWithHits(2);

    controller->_showSceneSettings();
    EXPECT_TRUE(controller->dialogOpen());
    EXPECT_TRUE(model().paused);
    // An empty function means the dialog was cancelled: the same run goes on.
    answer({});
    EXPECT_FALSE(controller->dialogOpen());
    EXPECT_FALSE(model().paused);
    EXPECT_EQ(model().sessionId, run);

    controller->_showSceneSettings();
    // A function means the settings were applied: the controller calls it, stores the run as
    // interrupted and waits for START with a new one.
    answer([&] { ++applied; });
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(controller->dialogOpen());
    EXPECT_NE(model().sessionId, run);
    EXPECT_TRUE(model().awaitSignal);
    EXPECT_FALSE(model().demonstration);
    EXPECT_FALSE(controller->startController().inProgress());
    EXPECT_EQ(statuses(), std::vector<std::string>{"interrupted"});

    controller->_showSceneSettings();
    // The exception must not come out of the callback, and the dialog must still count as closed,
    // or the scene would stay blocked.
    answer([] { throw std::runtime_error("game settings failed"); });
    EXPECT_FALSE(controller->dialogOpen());
    EXPECT_TRUE(model().awaitSignal);
}

TEST_F(ReactiveSceneControllerTest, ANewTargetScaleStartsAFreshRunAndTheSameScaleResumes) {
    open();
    const std::string run = runWithHits(1);
    // A cancelled dialog and the scale already in use, 1.0, both change nothing, so the run goes
    // on. The 1.4 below does change the targets, so the hits so far belong to a run that is stored
    // as interrupted.
    const std::optional<double> answers[] = {std::nullopt, 1.0};
    for (const std::optional<double>& answer : answers) {
        controller->_showTargetScale();
        EXPECT_TRUE(model().paused);
        view.closeScale(answer);
        EXPECT_FALSE(model().paused);
        EXPECT_EQ(model().sessionId, run);
    }
    controller->_showTargetScale();
    view.closeScale(1.4);
    EXPECT_NE(model().sessionId, run);
    EXPECT_DOUBLE_EQ(model().targetScale, 1.4);
    EXPECT_TRUE(model().awaitSignal);
    EXPECT_FALSE(controller->startController().inProgress());
    EXPECT_EQ(statuses(), std::vector<std::string>{"interrupted"});
}

TEST_F(ReactiveSceneControllerTest, TheShotSoundSwitchKeepsItsSettingOnlyOnceSaved) {
    open();
    controller->toggleShotSound();
    // The setting changes once the file is saved and not at the click, so the test waits for it.
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller->timerSettings().shotSound; }));
    TimerSettingsStore::LoadResult stored;
    bool read = false;
    // Reads the file back through the store, to show that the switch reached the disk and not just
    // the controller.
    store.load([&](TimerSettingsStore::LoadResult result) {
        stored = std::move(result);
        read = true;
    });
    ASSERT_TRUE(pumpEventsUntil([&] { return read; }));
    ASSERT_TRUE(stored.settings);
    EXPECT_FALSE(stored.settings->shotSound);
    EXPECT_FALSE(controller->message());

    // A folder where the settings file should be: the next save fails.
    fs::remove(settingsFile);
    fs::create_directory(settingsFile);
    controller->toggleShotSound();
    ASSERT_TRUE(pumpEventsUntil([&] { return controller->message().has_value(); }));
    EXPECT_EQ(controller->message(), std::optional<std::string>(ReactiveSceneController::soundSaveFailureText));
    // The failed save leaves the setting off, as it was last stored, and the message tells of the
    // failure.
    EXPECT_FALSE(controller->timerSettings().shotSound);
}

}  // namespace
}  // namespace tarvona
