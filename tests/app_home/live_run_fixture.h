#pragma once

#include <QAbstractButton>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/dialog_overlay.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "app/training/distance_calibration.h"
#include "app/training/timer_start.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona::testing {

// The mode and panel state of the home in one value.
struct Shown {
    bool centre;
    bool panelOpen;
    std::optional<PanelSectionId> section;
    bool windowHidden;
    friend bool operator==(const Shown&, const Shown&) = default;
};

inline Shown shownOf(const TrainerHome& home) {
    return {home._trainingCenterVisible, home._panelOpen, home._panelSection, home._sectionWindowHidden};
}

// A started home in a root, shown on the projection stage, whose timer host
// answers at once; the start sequence has no spoken call and no pause.
class LiveRunTest : public testing::HomeTest {
protected:
    TrainerHomeScreen* screen = new TrainerHomeScreen(scheduler);
    TrainerHome& home = screen->home();
    std::unique_ptr<TarvonaSystemApp> root;
    int systemBeeps = 0;

    void SetUp() override {
        testing::HomeTest::SetUp();
        mountHome();
    }
    // Puts the home into its root and waits for its start-up loads.
    void mountHome() {
        storeTimerSettings(R"("distanceCalibrated": false)");
        for (const char* method : {"prepare", "speakReady", "beep"}) timerHost.answer(method, ChannelValue{true});
        timerHost.answer("cancel", ChannelValue{});
        root = std::make_unique<TarvonaSystemApp>(screen);
        root->resize(1280, 720);
        root->show();
        ASSERT_TRUE(pumpEventsUntil([&] { return home._historyLoaded->completed() && home._zoomLoaded->completed(); }));
        testing::waitForFileQueue();
        home._trainingCenterVisible = false;
        home._systemAlertSound = [this] { ++systemBeeps; };
    }
    void TearDown() override {
        root.reset();
        testing::HomeTest::TearDown();
    }

    // The timer settings file with one more member.
    static void storeTimerSettings(const std::string& member) {
        store("training_timer_settings.json",
              R"({"voice": false, "randomDelay": false, "fixedDelay": 0, )" + member + "}");
    }
    // Runs the start sequence's pause (none) until the run is live.
    void goLive() {
        ASSERT_TRUE(pumpEventsUntil([&] {
            scheduler.advance(std::chrono::milliseconds(0));
            return home._live;
        }));
    }
    void startLive() {
        home._startTraining();
        goLive();
    }
    // A start that ends before arming the run leaves this status.
    void expectRefusedWith(const char* status) {
        ASSERT_TRUE(pumpEventsUntil([&] { return home._statusText == QString::fromUtf8(status); }));
        EXPECT_FALSE(home._running);
        EXPECT_EQ(home._trainingStart->phase(), TimerStartPhase::idle);  // no start sequence
    }
    // A shot of the run, as the shot intake records it.
    void takeShot() {
        home._shots.insert(home._shots.begin(), ShotRow{.number = int(home._shots.size()) + 1, .time = home._elapsed()});
        ++home._shotCount;
    }
    DistanceCalibrationDialog* distanceDialog() {
        return qobject_cast<DistanceCalibrationDialog*>(root->dialogs()->top());
    }
};

}  // namespace tarvona::testing
