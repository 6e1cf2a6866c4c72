#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/l10n/app_language.h"
#include "app/qualification/fbi_qualification_screen.h"
#include "app/qualification/qualification_screen_panels.h"
#include "app/scene/arena_history.h"
#include "app/scene/scene_laser_slot.h"
#include "app/training/timer_settings.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/json.h"
#include "engine/core/scheduler.h"
#include "tests/support/fake_host.h"
#include "tests/support/instant_timer_audio.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// The course screen pushed on a root of the chosen size over a home screen,
// with a timer settings file in a temporary folder, a camera host that plays
// every sound, the instant start signal and a manual clock whose every 16 ms
// is a frame. The course's history folder is emptied first and its writes are
// waited for at the end.
class QualificationScreenFixture : public ::testing::Test {
public:
    QualificationScreenFixture() {
        AppLanguage::choose("pl");
        camera.answer("playTrainingSound", MethodResponse(ChannelValue(true)));
        std::filesystem::remove_all(ArenaHistory::localDirectory(FbiQualificationScreen::storageKey));
        root->routes()->push(new QWidget());
        root->resize(1280, 800);
        root->show();
    }
    ~QualificationScreenFixture() override {
        root.reset();
        if (history) pumpEventsUntil([&] { return !history->saving(); });
        drainEvents();
    }

    // The start signal one second after START, without a voice, the distance measured.
    static TrainingTimerSettings measured(int rounds = 1) {
        return TrainingTimerSettings{}
            .copyWith({.distanceCalibrated = true, .voice = false, .randomDelay = false, .fixedDelay = 1})
            .withSceneRounds(FbiQualificationScreen::storageKey, rounds);
    }
    void writeSettings(const TrainingTimerSettings& settings) {
        std::ofstream(settingsFile, std::ios::binary) << compactJson(settings.toJson());
    }

    void open(const TrainingTimerSettings& settings = measured(), bool calibrationReady = true) {
        writeSettings(settings);
        openOnWrittenSettings(calibrationReady);
    }
    // The screen on whatever the settings file holds now.
    void openOnWrittenSettings(bool calibrationReady = true) {
        screen = new FbiQualificationScreen(QualificationScreenInputs{.calibrationReady = calibrationReady,
                                                                      .audio = &audio,
                                                                      .timerStore = &store,
                                                                      .scheduler = &scheduler});
        root->routes()->push(screen);
        history = screen->history().shared_from_this();
        ASSERT_TRUE(pumpEventsUntil([&] { return !screen->loading() && history->loaded(); }));
    }

    QualificationModel& model() const { return *screen->model(); }
    QualificationControlPanel& panel() const { return *screen->controlPanel(); }
    void advance(std::chrono::milliseconds step) { scheduler.advance(step); }
    // START on the panel, then the one-second start signal.
    void startStage() {
        QTest::mouseClick(panel().startButton(), Qt::LeftButton);
        advance(std::chrono::seconds(1));
        ASSERT_EQ(model().phase(), QualificationPhase::running);
    }
    QPointF boardCentre() const { return screen->boardRect().center(); }
    // A mouse press at a point of the body.
    void tap(QPointF point) const {
        QTest::mousePress(screen->boardLayer(), Qt::LeftButton, {}, point.toPoint());
        QTest::mouseRelease(screen->boardLayer(), Qt::LeftButton, {}, point.toPoint());
    }
    // A laser hit at a point of the body, as the laser road hands it over.
    void laser(QPointF point) const {
        ASSERT_TRUE(activeSceneLaserHandler());
        activeSceneLaserHandler()({point.x() / screen->width(), point.y() / screen->height()});
    }
    QPointF centreOf(const QWidget* widget) const {
        return widget->mapTo(screen.data(), QPointF(widget->rect().center()));
    }
    std::size_t shotSounds() const { return camera.callsOf("playTrainingSound").size(); }
    DialogOverlay& dialogs() const { return *root->dialogs(); }
    template <typename Dialog>
    Dialog* topDialog() const {
        return qobject_cast<Dialog*>(dialogs().top());
    }
    // The runs in the history folder, as stored.
    std::vector<Json> storedRuns() const {
        pumpEventsUntil([&] { return !history || !history->saving(); });
        std::vector<Json> runs;
        const auto folder = ArenaHistory::localDirectory(FbiQualificationScreen::storageKey);
        if (!std::filesystem::exists(folder)) return runs;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            runs.push_back(Json::parse(in));
        }
        return runs;
    }

    FakeHost camera{"tarvona_system/camera"};
    QTemporaryDir temporary;
    std::string settingsFile = temporary.path().toStdString() + "/training_timer_settings.json";
    TimerSettingsStore store{settingsFile};
    InstantTimerAudio audio;
    ManualScheduler scheduler;
    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>();
    QPointer<FbiQualificationScreen> screen;
    std::shared_ptr<ArenaHistory> history;
};

}  // namespace tarvona::testing
