/*
 * Follows a TrainerHome from construction through start-up to disposal, together with its timer
 * settings, its automatic calibration prompt and the screen that carries it. Files placed in
 * storage and fake host channels supply the input, and events are pumped until asynchronous work
 * has answered. A home has to be started with startUp() before it receives host calls, and after
 * dispose() neither its timers nor late answers may change it. The order of steps matters in both
 * directions, so the tests record it.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <variant>

#include "app/calibration/calibration_runtime.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "app/training/native_command_audio.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_start.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::drainEvents;
using testing::FakeHost;
using testing::FileQueueGate;
using testing::pumpEventsUntil;
using Step = TrainerHome::StartUpStep;

// What a host call on the camera channel got back.
MethodResponse hostCall(FakeHost& host, const std::string& method) {
    // Stays empty until the host has its answer. If none comes, the function returns Unavailable,
    // the same value as for a call nobody receives, but the expectation below has then already
    // failed.
    std::optional<MethodResponse> answer;
    host.callApplication(method, ChannelValue::map({{"x", 0.5}, {"y", 0.5}}),
                         [&](MethodResponse response) { answer = std::move(response); });
    EXPECT_TRUE(pumpEventsUntil([&] { return answer.has_value(); }));
    return answer.value_or(MethodResponse{Unavailable{}});
}

class HomeStartUpTest : public testing::HomeTest {};

TEST_F(HomeStartUpTest, RunsItsStepsInOrderWithTheGeometryReadBeforeAnyLoader) {
    store("projection_geometry.json", R"({"screenDiagonalInches": 120, "shooterDistanceMeters": 7})");
    store("scene_review_marks.json", R"(["saved:Steel Drill"])");
    TrainerHome home(scheduler);
    // Before the start-up nobody receives the host's calls.
    EXPECT_TRUE(std::holds_alternative<Unavailable>(hostCall(host, "laserHit")));

    struct Seen {
        Step step;
        double diagonal;
        // True as soon as the timer store or the zoom load exists or the stage load is under way.
        // Before the start-up _stagesLoaded counts as completed, otherwise this would be true from
        // the first step.
        bool loadersStarted;
        bool commandAudio;
        bool secondStageFavorite;
    };
    std::vector<Seen> seen;
    // The lambda runs inside the signal, so each entry holds the home's state at the end of that
    // step and not after the whole start-up.
    QObject::connect(&home, &TrainerHome::startUpStepDone, [&](Step step) {
        seen.push_back({step, home._screenDiagonalInches,
                        home._timerStore || home._zoomLoaded || !home._stagesLoaded->completed(),
                        home._sceneCommandAudio != nullptr, home._stages[1].favorite});
    });
    // The counter belongs to the class and not to this home, so the test waits for it to grow past
    // its present value instead of expecting a fixed number.
    const std::int64_t activations = LaserTuningStore::activationGeneration();
    home.startUp();
    home.startUp();  // runs once

    const Step order[] = {Step::commandAudio,    Step::sceneReviewMarks, Step::projectionGeometry,
                          Step::hostCallReceiver, Step::listeners,        Step::savedStages,
                          Step::startSequence,    Step::timerSettings,    Step::targetZoom,
                          Step::sessionHistory,   Step::shooterProfiles,  Step::laserAndCamera,
                          Step::displays};
    // Has to hold before the loop and the lines below index into seen. It also shows that the
    // second startUp() added no steps.
    ASSERT_EQ(seen.size(), std::size(order));
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].step, order[i]) << i;
    EXPECT_TRUE(seen[0].commandAudio);
    // The favourite marks are read synchronously, before the stage file's load.
    EXPECT_FALSE(seen[0].secondStageFavorite);
    EXPECT_TRUE(seen[1].secondStageFavorite);
    // The stored geometry is in force before any asynchronous loader starts.
    EXPECT_EQ(seen[2].diagonal, 120);
    // Entry 4 is the listeners step and entry 5 the saved stages, so the stage load is the first
    // loader to start.
    EXPECT_FALSE(seen[4].loadersStarted);
    EXPECT_EQ(home._shooterDistanceMeters, 7);
    EXPECT_TRUE(seen[5].loadersStarted);
    ASSERT_NE(home._trainingStart, nullptr);
    EXPECT_EQ(home._trainingStart->phase(), TimerStartPhase::idle);

    // From step 4 on the host's calls reach the home, whose replies are empty.
    const MethodResponse reached = hostCall(host, "laserHit");
    // An empty value is a real reply, unlike the Unavailable that the same call got before the
    // start-up.
    ASSERT_TRUE(std::holds_alternative<ChannelValue>(reached));
    EXPECT_TRUE(std::get<ChannelValue>(reached).isNull());

    // Chain A: the calibration profile, then the laser tuning of the active stage.
    ASSERT_TRUE(pumpEventsUntil([&] { return LaserTuningStore::activationGeneration() > activations; }));
    EXPECT_EQ(engine->profileLoad(), CameraCalibration::ProfileLoad::finished);
    EXPECT_EQ(LaserTuningStore::activeSceneKey(), QString("legacy:IPSC Short"));
    ASSERT_TRUE(pumpEventsUntil([&] { return home._zoomLoaded->completed(); }));
    // The loaders that ended with an error would have left their own text here.
    EXPECT_EQ(home._statusText, "gotowy");
}

TEST_F(HomeStartUpTest, ChainAActivatesTheStageActiveWhenTheProfileHasLoaded) {
    TrainerHome home(scheduler);
    // Read before startUp(), so the activation that follows the profile load is sure to be counted
    // as new.
    const std::int64_t activations = LaserTuningStore::activationGeneration();
    {
        FileQueueGate gate;  // the profile load waits
        home.startUp();
        // Set after startUp() has returned but before the profile has loaded. The activation must
        // therefore read the index when the load ends; taking it at the start would activate IPSC
        // Short. 1000 is clamped to 18, the last of 19 stages.
        home._selectedStageIndex = 1000;  // clamped to the last stage
        gate.release();
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return LaserTuningStore::activationGeneration() > activations; }));
    EXPECT_EQ(LaserTuningStore::activeSceneKey(), QString("legacy:Vehicle Escape"));
}

TEST_F(HomeStartUpTest, AMissingOrDamagedGeometryFileGivesTheDefaults) {
    for (const char* contents : {"", "{\"screenDiagonalInches\": ", "[1, 2]"}) {
        std::filesystem::remove_all(storedFile("projection_geometry.json"));
        // The empty text stands for no file at all. The other two are cut-off JSON and a list
        // where an object belongs.
        if (*contents) store("projection_geometry.json", contents);
        TrainerHome home(scheduler);
        // A value that is not the default, so that 100 can only come from the read and not from
        // the field's initial value.
        home._screenDiagonalInches = 55;
        home.startUp();
        EXPECT_EQ(home._screenDiagonalInches, 100.0) << contents;
        EXPECT_EQ(home._shooterDistanceMeters, 5.0) << contents;
        // Disposing and draining here handles what this home still had queued while it exists,
        // before the next round puts another file in its place.
        home.dispose();
        drainEvents();
    }
}

TEST_F(HomeStartUpTest, CatalogueFieldsStartAsTheBuiltInLists) {
    TrainerHome home(scheduler);
    ASSERT_EQ(home._distances.size(), 27u);
    EXPECT_EQ(home._distances[0], 5);
    // Entries 0, 10 and 25 fit steps of one metre from 5 m. The last entry, 3 m, breaks that
    // order, so an index must not be turned into metres by adding 5.
    EXPECT_EQ(home._distances[10], 15);
    EXPECT_EQ(home._distances[25], 30);
    EXPECT_EQ(home._distances[26], 3);
    EXPECT_EQ(home._stages.size(), 19u);
    EXPECT_EQ(home._zoomSceneKey(), "legacy:IPSC Short");
    // A negative index counts as 0, as an index past the end counts as the last.
    home._selectedStageIndex = -4;
    EXPECT_EQ(home._zoomSceneKey(), "legacy:IPSC Short");
    // The lists are the home's own: extending them leaves the built-in catalogues alone.
    home._stages.push_back(StageConfiguration{});
    // The entry just added. It has no name, so its key carries the substitute text.
    home._selectedStageIndex = 19;
    EXPECT_EQ(home._zoomSceneKey(), "legacy:Bez nazwy");
    EXPECT_EQ(TrainerHome(scheduler)._stages.size(), 19u);
}

class HomeDisposalTest : public testing::HomeTest {};

TEST_F(HomeDisposalTest, StopsEverythingInOrderAndSendsStopLaserDetectorLast) {
    TrainerHome home(scheduler);
    home.startUp();
    drainEvents();

    // A start sequence in its voice phase, the run's timers and an open tuning panel.
    timerHost.answer("prepare", MethodResponse{ChannelValue{true}});
    // Holds the answer to prepare back, which keeps the start sequence waiting until release()
    // near the end of the test.
    timerHost.setTiming("prepare", FakeHost::Timing::held);
    home._trainingStart->start(TrainingTimerSettings{}, [] {});
    EXPECT_EQ(home._statusText, "STRZELEC GOTÓW?");
    drainEvents();
    std::vector<std::string> fired;
    // The four timers would each leave a text in fired. They are due after 2 s, 80 ms, 2 s and 10
    // s, all within the 30 s that the scheduler is advanced later.
    home._roundBreakTimer = scheduler.singleShot(std::chrono::seconds(2), [&] { fired.push_back("round break"); });
    home._tickTimer = scheduler.periodic(std::chrono::milliseconds(80), [&] { fired.push_back("tick"); });
    home._repeatTimer = scheduler.singleShot(std::chrono::seconds(2), [&] { fired.push_back("repeat"); });
    home._parTimer = scheduler.singleShot(std::chrono::seconds(10), [&] { fired.push_back("par"); });
    // The pointer turns null when the widget is deleted, which lets the test tell hiding from
    // deletion.
    QPointer<QWidget> panel = new QWidget();
    panel->show();
    home._laserTuningOverlay = panel;

    // One log of both channels, in the order the host receives the calls.
    std::vector<std::string> received;
    timerHost.answer("cancel", [&](const MethodCall&) {
        received.push_back("timer cancel");
        return MethodResponse{ChannelValue{}};
    });
    host.answer("stopLaserDetector", [&](const MethodCall& call) {
        received.push_back(call.method);
        return MethodResponse{MethodError{"busy", "detector busy", {}}};  // ignored
    });
    int rebuilds = 0;
    QObject::connect(&home, &TrainerHome::changed, [&] { ++rebuilds; });
    // Kept to show that disposal raises the generation by exactly one, even when dispose() is
    // called twice.
    const auto generation = home._runGeneration;

    home.dispose();
    home.dispose();  // once only
    EXPECT_FALSE(home.mounted());
    EXPECT_EQ(home._runGeneration, generation + 1);
    // The panel is hidden and let go at once, but deleted only when events are handled, so it is
    // checked for null further down.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(home._laserTuningOverlay);
    scheduler.advance(std::chrono::seconds(30));
    EXPECT_TRUE(fired.empty());
    // The call travels through the event loop and has not reached the host when dispose() returns.
    ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("stopLaserDetector").size() == 1; }));
    drainEvents();
    EXPECT_FALSE(panel);
    // The start sequence is cancelled first; the detector's stop is the last call to leave the
    // home.
    EXPECT_EQ(received, (std::vector<std::string>{"timer cancel", "stopLaserDetector"}));
    EXPECT_TRUE(host.callsOf("stopLaserDetector")[0].arguments.isNull());

    // Nothing reaches the disposed home: neither the calibration nor the start controller.
    Q_EMIT engine->changed();
    // Delivers the held answer only now. A start controller still tied to the home would go on
    // with its sequence and change the status text.
    timerHost.release();
    drainEvents();
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(home._statusText, "STRZELEC GOTÓW?");
    // The receiver of host calls stays installed.
    EXPECT_TRUE(std::holds_alternative<ChannelValue>(hostCall(host, "laserHit")));
}

TEST_F(HomeDisposalTest, ALoadThatCompletesAfterDisposalChangesNothing) {
    store("training_timer_settings.json", R"({"voice": false, "sceneRounds": {"legacy:IPSC Short": 6}})");
    TrainerHome home(scheduler);
    home.startUp();
    drainEvents();
    // The start-up may already have taken over the stored settings. Back at the defaults, where
    // voice is on, a late change by the second load would show.
    home._timerSettings = TrainingTimerSettings{};
    home._statusText = "gotowy";
    bool loaded = false;
    {
        FileQueueGate gate;
        // The gate keeps this load from reading the file until the home has been disposed of.
        home._loadTrainingSettings(true, [&] { loaded = true; });
        home.dispose();
    }
    // The callback comes even though the home is gone; only the settings and the round count stay
    // untouched.
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded; }));
    EXPECT_TRUE(home._timerSettings.voice);
    EXPECT_EQ(home._roundCount, 1);
}

class HomeTimerSettingsTest : public testing::HomeTest {
protected:
    void load(TrainerHome& home, bool applySceneRounds) {
        bool loaded = false;
        home._loadTrainingSettings(applySceneRounds, [&] { loaded = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return loaded; }));
    }
};

TEST_F(HomeTimerSettingsTest, SceneRoundsApplyOnlyWhenAskedAndOnlyWithAnEntry) {
    struct Case {
        const char* sceneRounds;
        bool apply;
        // The count changes from 3 only if it was asked for and the file has an entry for the
        // active stage: the second case does not ask, the third names another stage and the last
        // has no entries.
        int expected;
    };
    // The home's stage is "IPSC Short"; its rounds were 3 before the load.
    for (const Case& c : {Case{R"({"legacy:IPSC Short": 6})", true, 6}, Case{R"({"legacy:IPSC Short": 6})", false, 3},
                          Case{R"({"legacy:Steel Challenge": 6})", true, 3}, Case{R"({})", true, 3}}) {
        store("training_timer_settings.json", std::string(R"({"volume": 0.3, "sceneRounds": )") + c.sceneRounds + "}");
        TrainerHome home(scheduler);
        home.startUp();
        drainEvents();
        // Set after the start-up, so that the load under test begins from 3.
        home._roundCount = 3;
        load(home, c.apply);
        EXPECT_EQ(home._roundCount, c.expected) << c.sceneRounds << " apply " << c.apply;
        // The volume is taken over in each case, which shows that the load succeeded even where
        // the rounds stay at 3.
        EXPECT_EQ(home._timerSettings.volume, 0.3);
        home.dispose();
    }
}

TEST_F(HomeTimerSettingsTest, AFailedLoadKeepsThePreviousSettingsAndSaysSo) {
    // Valid JSON with a text where the volume's number belongs.
    store("training_timer_settings.json", R"({"volume": "loud"})");
    TrainerHome home(scheduler);
    home.startUp();
    // The load at start-up fails first. Waiting for its message keeps it from being mistaken for
    // that of the second load, after the status has been set back.
    ASSERT_TRUE(pumpEventsUntil([&] { return home._statusText == TrainerHome::timerSettingsFailureText; }));
    home._timerSettings.volume = 0.25;
    home._statusText = "gotowy";
    load(home, true);
    // The failed load keeps the value in use and does not fall back to the defaults.
    EXPECT_EQ(home._timerSettings.volume, 0.25);
    EXPECT_EQ(home._statusText, "Nie udało się odczytać ustawień timera");
    // The damaged file is still there for the user.
    EXPECT_TRUE(std::filesystem::exists(storedFile("training_timer_settings.json")));
}

TEST_F(HomeTimerSettingsTest, AnUnreadableTargetZoomSaysSoAndStillCompletes) {
    store("target_zoom.json", "{ not json");
    TrainerHome home(scheduler);
    home.startUp();
    // The load counts as completed even when it fails, so nothing that waits for it is held up.
    ASSERT_TRUE(pumpEventsUntil([&] { return home._zoomLoaded->completed(); }));
    EXPECT_EQ(home._statusText, "Nie udało się odczytać skali celów");
}

class AutoCalibrationPromptTest : public testing::HomeTest {
protected:
    static std::vector<CameraDeviceInfo> oneCamera() {
        CameraDeviceInfo camera;
        camera.id = "cam-1";
        return {camera};
    }
};

TEST_F(AutoCalibrationPromptTest, ShowsOnlyWhenSwitchedOnWithACameraAndNoMapping) {
    TrainerHome home(scheduler);
    struct Case {
        bool enabled;
        bool camera;
        bool dismissed;
        bool prompt;
    };
    // The cases lack a camera, lack nothing, were dismissed and are switched off. Only the second
    // shows the prompt.
    for (const Case& c : {Case{true, false, false, false}, Case{true, true, false, true},
                          Case{true, true, true, false}, Case{false, true, false, false}}) {
        home._autoCalibrationEnabled = c.enabled;
        home._cameras = c.camera ? oneCamera() : std::vector<CameraDeviceInfo>{};
        home._autoCalibrationPromptDismissed = c.dismissed;
        EXPECT_EQ(home._showAutoCalibrationPrompt(), c.prompt)
            << c.enabled << c.camera << c.dismissed;
    }
    // A mapping in force hides it.
    home._autoCalibrationEnabled = true;
    home._autoCalibrationPromptDismissed = false;
    home._cameras = oneCamera();
    // The other three conditions are met again by now, so what hides the prompt below is the
    // mapping alone.
    recheckIdentity();
    EXPECT_TRUE(home._cameraCalibrationReady());
    EXPECT_FALSE(home._showAutoCalibrationPrompt());
}

TEST_F(AutoCalibrationPromptTest, ADismissalLastsUntilTheSwitchChanges) {
    TrainerHome home(scheduler);
    home._cameras = oneCamera();
    home._setAutoCalibrationEnabled(true);
    EXPECT_TRUE(home._showAutoCalibrationPrompt());

    // Puts a projection in force, so that the dismissal has something to clear: it must return to
    // the default state together with the status text.
    CalibrationRuntime::projection().setValue({true, 2, false, false});
    home._statusText = "KALIBRACJA";
    home._dismissAutoCalibrationPrompt();
    EXPECT_FALSE(home._showAutoCalibrationPrompt());
    EXPECT_EQ(home._statusText, "gotowy");
    EXPECT_EQ(CalibrationRuntime::projection().value(), CalibrationProjectionState{});

    // Setting the switch to on also lifts the dismissal, so the prompt returns without being
    // switched off in between.
    home._setAutoCalibrationEnabled(true);
    EXPECT_TRUE(home._showAutoCalibrationPrompt());

    CalibrationRuntime::projection().setValue({true, 0, false, false});
    // Switching off clears the projection as a dismissal does, but leaves a status text of its
    // own.
    home._setAutoCalibrationEnabled(false);
    EXPECT_FALSE(home._showAutoCalibrationPrompt());
    EXPECT_EQ(home._statusText, "manualna kalibracja");
    EXPECT_EQ(CalibrationRuntime::projection().value(), CalibrationProjectionState{});
    home._setAutoCalibrationEnabled(true);
    EXPECT_TRUE(home._showAutoCalibrationPrompt());
}

class HomeScreenTest : public testing::HomeTest {};

TEST_F(HomeScreenTest, TheRootStartsTheHomeOnceKeepsItAcrossALanguageSwitchAndDisposesItLast) {
    auto* screen = new TrainerHomeScreen(scheduler);
    TrainerHome* home = &screen->home();
    // Building the screen does not start its home; the root does that when it takes the screen
    // over.
    EXPECT_FALSE(home->mounted());
    auto root = std::make_unique<TarvonaSystemApp>(screen);
    EXPECT_TRUE(home->mounted());
    EXPECT_EQ(root->routes()->top(), screen);
    root->resize(1280, 720);
    root->show();
    drainEvents();
    // A marker: a home built anew would begin with another count, so 7 shows that the language
    // switch kept this one.
    home->_roundCount = 7;
    // The run number of the command audio has to stay the same too, as a second start-up could
    // replace the audio object while the home stayed.
    const std::int64_t run = home->_sceneCommandAudio->currentRun();

    AppLanguage::choose("en");
    drainEvents();
    EXPECT_EQ(root->routes()->depth(), 1);
    EXPECT_EQ(root->routes()->top(), screen);
    EXPECT_EQ(&screen->home(), home);
    EXPECT_EQ(home->_roundCount, 7);
    EXPECT_EQ(home->_sceneCommandAudio->currentRun(), run);

    // The home is never popped.
    root->routes()->pop();
    EXPECT_EQ(root->routes()->top(), screen);
    // Neither the language switch nor the refused pop may dispose of the home, and the call that
    // ends a disposal would show it.
    EXPECT_TRUE(host.callsOf("stopLaserDetector").empty());
    // Takes the screen and its home along, so neither pointer may be used after this. The last
    // call still reaches the host, since it arrives through the events pumped next.
    root.reset();
    ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("stopLaserDetector").size() == 1; }));
}

}  // namespace
}  // namespace tarvona
