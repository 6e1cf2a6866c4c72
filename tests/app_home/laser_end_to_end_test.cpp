#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/calibration_app_layer.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/l10n/app_language.h"
#include "app/stage/core/session_record.h"
#include "app/main/projection_stage.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "app/startup/startup_intro.h"
#include "app/training/timer_start.h"
#include "engine/core/storage_paths.h"
#include "tests/app_calibration/calibration_fixture.h"

namespace tarvona {
namespace {

using std::chrono::milliseconds;
using testing::FakeHost;
using testing::pumpEventsUntil;

// The program as the shooter meets it: the home in its root at 1600 × 900 under
// the calibration layer, which shows the boards and feeds the scene-light guard
// with the shown picture; the camera host lists one camera, starts its detector
// and reads the boards of a real calibration; the timer host answers at once
// unless a test holds an answer. Laser hits arrive as the host's "laserHit"
// calls: automatic spots seen by the camera where a point of the picture lies.
class LaserEndToEndTest : public testing::CalibrationFixture {
protected:
    FakeHost timerHost{"tarvona_system/timer"};
    FakeHost controlsHost{CameraHardwareController::channelName};
    SceneLightGuard guard{[this] { return scheduler.now(); }};
    TrainerHomeScreen* screen = nullptr;
    TrainerHome* home = nullptr;
    std::unique_ptr<TarvonaSystemApp> root;

    void SetUp() override {
        std::filesystem::remove_all(storage_paths::storageRoot());
        AppLanguage::choose("pl");
        CameraCalibration::setInstance(engine.get());
        // Each test starts as the program does, before any home receives the host's calls.
        PlatformCameraChannel::instance().setMethodCallHandler({});
        CameraHardwareController::instance().disconnect();
        ASSERT_TRUE(writeFileAtomically(storedFile("training_timer_settings.json"),
                                        R"({"voice": false, "randomDelay": false, "fixedDelay": 0})"));
        for (const char* method : {"prepare", "speakReady", "beep"}) timerHost.answer(method, ChannelValue{true});
        timerHost.answer("cancel", ChannelValue{});
        // The camera has no picture controls to adjust.
        controlsHost.answer("getControls", [](const MethodCall& call) {
            return MethodResponse{ChannelValue::map(
                {{"ok", true}, {"deviceId", *call.arguments.find("deviceId")}, {"controls", ChannelValue::List{}}})};
        });
        host.answer("recordDetectionDecision", ChannelValue{});
        // A diagnostics recording, once started, lasts the whole test.
        host.answer("recordCameraDiagnostics", ChannelValue::map({}));
        host.setTiming("recordCameraDiagnostics", FakeHost::Timing::held);

        screen = new TrainerHomeScreen(scheduler);
        home = &screen->home();
        // The home lies in the first screen as in the program, its start-up film over.
        AppStartupSplashOptions film;
        film.scheduler = &scheduler;
        film.filmShown = false;
        root = std::make_unique<TarvonaSystemApp>(new AppStartupSplash(screen, {}, film));
        root->setCalibrationLayer(new CalibrationAppLayer(root.get(), *engine, guard, scheduler));
        root->resize(1600, 900);
        root->show();
        ASSERT_TRUE(pumpEventsUntil([&] {
            return home->_historyLoaded->completed() && home->_stagesLoaded->completed() &&
                   engine->profileLoad() == CameraCalibration::ProfileLoad::finished &&
                   home->_cameraStatus == "Detektor uruchomiony" && !CameraHardwareController::instance().busy();
        })) << home->_cameraStatus.toStdString();
        ASSERT_EQ(engine->viewport(), QSizeF(1600, 900));
        home->_sceneLightGuard = &guard;

        engine->calibrate();
        ASSERT_TRUE(finishCalibration());
        ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    }
    void TearDown() override {
        root.reset();
        CameraCalibration::setInstance(nullptr);
        testing::drainEvents();
        drainFileTasks();
    }

    static std::filesystem::path storedFile(const std::string& name) {
        return std::filesystem::path(storage_paths::storageRoot()) / name;
    }
    ProjectionStage* stage() const { return qobject_cast<ProjectionStage*>(home->_stageKey.widget()); }

    // The host's call for a spot the camera sees where the root's pixel lies.
    void hitAt(QPointF rootPixel) {
        const NormalisedPoint camera = host.cameraOf({rootPixel.x() / root->width(), rootPixel.y() / root->height()});
        const ChannelValue spot = ChannelValue::map({{"x", camera.x},
                                                     {"y", camera.y},
                                                     {"r", 250},
                                                     {"g", 40},
                                                     {"b", 30},
                                                     {"area", 12},
                                                     {"timestamp", 17.5},
                                                     {"automaticModel", true},
                                                     {"sceneTimestamp", 17.25}});
        std::optional<MethodResponse> reply;
        host.callApplication("laserHit", spot, [&](MethodResponse response) { reply = std::move(response); });
        ASSERT_TRUE(pumpEventsUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(std::holds_alternative<ChannelValue>(*reply));
        ++hitsSent;
    }
    // A point of the stage in the root's pixels.
    QPointF onStage(QPointF stagePixel) const { return QPointF(stage()->mapTo(root.get(), QPoint(0, 0))) + stagePixel; }
    QPointF startStopControl() const {
        QWidget* control = home->_shotControlKey.widget();
        return QPointF(control->mapTo(root.get(), control->rect().center()));
    }

    std::vector<SessionRecord> storedHistory() const {
        const auto text = readWholeFile(storedFile("session_history.json"));
        return text ? decodeSessionHistory(*text).value_or(std::vector<SessionRecord>{}) : std::vector<SessionRecord>{};
    }

    int hitsSent = 0;
};

TEST_F(LaserEndToEndTest, ABillDrillStartedAndShotByLaserOnACalibratedHomeEndsWithOneCompleteStoredRecord) {
    const auto bill = std::find_if(home->_stages.begin(), home->_stages.end(),
                                   [](const StageConfiguration& s) { return s.name == "Bill Drill"; });
    ASSERT_NE(bill, home->_stages.end());
    home->_openScenarioFromCenter(bill - home->_stages.begin());
    // The stage's camera settings are in force once its camera controls are read again.
    const std::size_t controlReads = controlsHost.callsOf("getControls").size();
    ASSERT_TRUE(pumpEventsUntil([&] {
        return stage() && stage()->isVisible() && !home->_trainingCenterVisible &&
               controlsHost.callsOf("getControls").size() > controlReads &&
               !CameraHardwareController::instance().busy();
    }));
    ASSERT_EQ(stage()->size(), QSize(1600, 900));
    engine->recordCameraDiagnostics(false);
    ASSERT_TRUE(engine->diagnosticsRecording());

    // START, with the beep held: the start signal is on.
    timerHost.setTiming("beep", FakeHost::Timing::held);
    hitAt(startStopControl());
    ASSERT_TRUE(pumpEventsUntil([&] {
        scheduler.advance(milliseconds(0));
        return home->_trainingStart->phase() == TimerStartPhase::signaling;
    }));
    const std::int64_t generation = home->_runGeneration;
    scheduler.advance(milliseconds(300));
    hitAt(startStopControl());  // within 800 ms of the press
    scheduler.advance(milliseconds(600));
    hitAt(startStopControl());  // during the start signal
    EXPECT_EQ(home->_runGeneration, generation);
    EXPECT_TRUE(home->_running);
    EXPECT_EQ(home->_trainingStart->phase(), TimerStartPhase::signaling);

    timerHost.release("beep");
    ASSERT_TRUE(pumpEventsUntil([&] {
        scheduler.advance(milliseconds(0));
        return home->_live;
    }));
    scheduler.advance(milliseconds(100));
    hitAt(onStage({800, 900 - 100}));  // over the control bar's margin
    EXPECT_EQ(home->_shotCount, 0);

    const ProjectionStageLayout& layout = stage()->layout();
    ASSERT_EQ(layout.targets().size(), 1u);
    // A group around the centre: the stage draws every hole, and the scene-light guard refuses
    // an automatic hit where the shown picture changed within its 350 ms window, so a second
    // hit into a hole drawn 70 ms earlier would be refused.
    const Rect box = layout.targets()[0].box;
    const Point centre = box.centre();
    const double step = box.width() * 0.18;
    for (int shot = 0; shot < 6; ++shot) {
        scheduler.advance(milliseconds(70));
        hitAt(onStage({centre.x + (shot % 2 == 0 ? -step : step) / 2, centre.y + (shot / 2 - 1) * step}));
    }

    EXPECT_EQ(home->_statusText, "seria zakończona");
    EXPECT_FALSE(home->_running);
    ASSERT_FALSE(home->_sessions.empty());
    ASSERT_EQ(home->_sessions.front().shots.size(), 6u);
    for (const ShotRow& row : home->_sessions.front().shots) {
        EXPECT_TRUE(row.isHit) << row.zone;
        EXPECT_NEAR(row.split, row.number == 1 ? 0.17 : 0.07, 1e-9);
    }

    std::vector<SessionRecord> stored;
    ASSERT_TRUE(pumpEventsUntil([&] {
        stored = storedHistory();
        return !stored.empty() && stored.front().status == "complete";
    }));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().scenarioName, "Bill Drill");
    EXPECT_EQ(stored.front().shots.size(), 6u);

    // Every hit reached the gate while the recording ran.
    ASSERT_TRUE(pumpEventsUntil([&] { return int(host.callsOf("recordDetectionDecision").size()) >= hitsSent; }));
    testing::drainEvents();
    EXPECT_EQ(int(host.callsOf("recordDetectionDecision").size()), hitsSent);
}

}  // namespace
}  // namespace tarvona
