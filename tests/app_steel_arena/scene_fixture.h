#pragma once

#include <gtest/gtest.h>

#include <QPointF>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/scene/arena_history.h"
#include "app/scene/reactive_scene_controller.h"
#include "app/scene/scene_frame_source.h"
#include "app/training/timer_settings.h"
#include "engine/core/json.h"
#include "engine/core/scheduler.h"
#include "tests/support/fake_host.h"
#include "tests/support/instant_timer_audio.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// The storage key of the steel arena, under which the tests' scenes keep their
// rounds and sessions.
inline constexpr const char* steelArenaKey = "steel_arena_sessions";

// What a scene runs on in a test: a timer settings file and a session history
// in a temporary folder, a camera host that plays every sound, the instant
// start signal, a manual clock and frames stepped by the test. A test gives
// its scene the inputs of frameSource() and tells the fixture which controller
// runs through sceneController(). Public members: tables of cases act on the
// fixture through a reference.
class SceneFixture : public ::testing::Test {
public:
    SceneFixture() { camera.answer("playTrainingSound", MethodResponse(ChannelValue(true))); }
    ~SceneFixture() override {
        // The test's scene is gone; its last sessions are written and its
        // sounds reach this test's host.
        pumpEventsUntil([&] { return !history->saving(); });
        drainEvents();
    }

    // Settings whose start signal sounds one second after START, without a
    // voice, with the rounds of the steel arena.
    static TrainingTimerSettings oneSecondStart(TrainingHudLayout hud = TrainingHudLayout::overlay, int rounds = 1) {
        return TrainingTimerSettings{}
            .copyWith({.voice = false, .randomDelay = false, .fixedDelay = 1, .hud = hud})
            .withSceneRounds(steelArenaKey, rounds);
    }
    void writeSettings(const TrainingTimerSettings& settings) { writeSettingsText(compactJson(settings.toJson())); }
    void writeSettingsText(const std::string& text) { std::ofstream(settingsFile, std::ios::binary) << text; }

    // The frame source of the next scene: its frames come when the test steps them.
    std::function<std::unique_ptr<SceneFrameSource>()> frameSource() {
        return [this] {
            auto source = std::make_unique<SteppedFrameSource>();
            frames = source.get();
            return source;
        };
    }

    virtual ReactiveSceneController& sceneController() const = 0;
    ArenaModel& model() const { return sceneController().model(); }
    // The centre of a plate in the scene's pixels.
    QPointF plate(int index) const {
        const QSizeF size = sceneController().sceneSize();
        const Point centre = model().center(index, Size{size.width(), size.height()});
        return {centre.x, centre.y};
    }
    // START, the one-second start signal, and the plates up and ready.
    void startRun() {
        sceneController().pressStart();
        scheduler.advance(std::chrono::seconds(1));
        ASSERT_EQ(sceneController().startController().phase(), TimerStartPhase::running);
        frames->step(std::chrono::milliseconds(1600));
        ASSERT_TRUE(model().ready());
    }

    QTemporaryDir temporary;
    std::string settingsFile = temporary.path().toStdString() + "/training_timer_settings.json";
    FakeHost camera{"tarvona_system/camera"};
    InstantTimerAudio audio;
    ManualScheduler scheduler;
    TimerSettingsStore store{settingsFile};
    std::shared_ptr<ArenaHistory> history =
        std::make_shared<ArenaHistory>(std::filesystem::path(temporary.path().toStdString()) / steelArenaKey);
    SteppedFrameSource* frames = nullptr;
};

}  // namespace tarvona::testing
