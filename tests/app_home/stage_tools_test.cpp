/*
 * Covers the tools around the projection stage: laser tuning, timer settings, target zoom,
 * results, history and the control bar. They are reached through their buttons or through the
 * home's own methods, often in a live run with two shots, to see which of them leave the run
 * going, stop it or clear its shots. Dialogs open in root->dialogs() and the tuning panel lies in
 * root->panels(). Some dialogs appear only after events have been handled, hence waitForDialog().
 */
#include <gtest/gtest.h>

#include <QTest>
#include <map>

#include "app/calibration/laser_tuning_panel.h"
#include "app/l10n/tr_text.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/panel_layer.h"
#include "app/main/home_tool_button.h"
#include "app/main/portable_scene_control_bar.h"
#include "app/main/projection_control_button.h"
#include "app/scene/scene_session_dialog.h"
#include "app/main/stage_history_dialog.h"
#include "app/main/stage_top_bar.h"
#include "app/main/projection_stage.h"
#include "app/training/target_zoom.h"
#include "app/training/target_zoom_dialog.h"
#include "app/training/timer_settings_view.h"
#include "tests/app_home/live_run_fixture.h"

namespace tarvona {
namespace {

using testing::LiveRunTest;
using testing::drainEvents;
using testing::pumpEventsUntil;

class StageToolsTest : public LiveRunTest {
protected:
    template <typename Dialog>
    Dialog* waitForDialog() {
        Dialog* dialog = nullptr;
        // The condition also stores its result. The cast gives null when no dialog is open or the
        // top one is of another type, so null is returned if the wanted dialog never reaches the
        // top.
        pumpEventsUntil([&] { return (dialog = qobject_cast<Dialog*>(root->dialogs()->top())) != nullptr; });
        return dialog;
    }
    // A run that is live and holds two shots.
    void runWithShots() {
        startLive();
        takeShot();
        takeShot();
    }
    int openTuningPanels() const {
        int open = 0;
        // Counts visible panels only, so a closed panel that still exists as a child of the root
        // does not matter.
        for (auto* panel : root->findChildren<LaserTuningPanel*>()) open += panel->isVisible() ? 1 : 0;
        return open;
    }
};

TEST_F(StageToolsTest, OneLaserTuningPanelIsToggledFromTheTopBarAndTheHome) {
    auto* bar = new StageTopBar(screen);
    bar->show();
    runWithShots();

    bar->laserButton()->click();
    ASSERT_NE(home._laserTuningOverlay, nullptr);
    EXPECT_EQ(openTuningPanels(), 1);
    EXPECT_TRUE(home._running);  // the run goes on
    auto* panel = qobject_cast<LaserTuningPanel*>(home._laserTuningOverlay.data());
    ASSERT_NE(panel, nullptr);
    // The panel tunes the scene under the same key that the zoom store uses.
    EXPECT_EQ(panel->sceneKey(), QString::fromStdString(home._zoomSceneKey()));
    EXPECT_EQ(panel->width(), 440);
    // QRect::right() is left plus width minus one, hence the extra 1 for a margin of 18. The same
    // holds for bottom() below.
    EXPECT_EQ(panel->geometry().right(), root->width() - 18 - 1);
    EXPECT_EQ(panel->geometry().top(), 82);
    EXPECT_EQ(panel->geometry().bottom(), root->height() - 18 - 1);

    bar->laserButton()->click();
    EXPECT_EQ(home._laserTuningOverlay, nullptr);
    EXPECT_EQ(openTuningPanels(), 0);
    bar->laserButton()->click();
    EXPECT_EQ(openTuningPanels(), 1);
    // The home's method closes the panel that the bar's button opened: both work on the one
    // overlay.
    home._toggleLaserTuning();
    EXPECT_EQ(openTuningPanels(), 0);
}

TEST_F(StageToolsTest, TheLaserTuningPanelLiesInThePanelLayerUnderTheDialogsAndNarrowsInASmallWindow) {
    home._toggleLaserTuning();
    auto* panel = qobject_cast<LaserTuningPanel*>(home._laserTuningOverlay.data());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(root->panels()->contains(panel));
    root->resize(400, 600);
    // The usual width of 440 does not fit into 400, so the panel takes what the two margins of 18
    // leave, 364. Its height is 600 - 82 - 18 = 500.
    EXPECT_EQ(panel->geometry(), QRect(18, 82, 400 - 36, 600 - 82 - 18));

    // A dialog opens above it; closing the panel takes it out of the layer.
    root->dialogs()->open(new QWidget());
    const QPoint onPanel = panel->mapTo(root.get(), panel->rect().center());
    // childAt() gives the topmost child at the point. With nothing above the panel that would be
    // the panel or one of its children, so both have to be ruled out.
    EXPECT_NE(root->childAt(onPanel), panel);
    EXPECT_FALSE(panel->isAncestorOf(root->childAt(onPanel)));
    root->dialogs()->closeTop();
    home._closeLaserTuning();
    EXPECT_EQ(root->panels()->count(), 0);
    EXPECT_EQ(openTuningPanels(), 0);
}

TEST_F(StageToolsTest, TheTimerDialogStopsTheRunAndOpensWithTheStagesRoundCount) {
    const std::string key = home._zoomSceneKey();
    // The stored count of 5 differs from the home's 3 on purpose: the dialog has to open with the
    // count in use, not the stored one.
    storeTimerSettings(R"("sceneRounds": {")" + key + R"(": 5})");
    home._roundCount = 3;
    runWithShots();

    auto* bar = new StageTopBar(screen);
    bar->show();
    bar->timerButton()->click();
    EXPECT_FALSE(home._running);
    auto* dialog = waitForDialog<TimerSettingsDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->value().roundsFor(key), 3);

    // Taken from the dialog before it is closed, and used for the second dialog, which finishes
    // with it.
    TrainingTimerSettings changed = dialog->value().withSceneRounds(key, 4);
    changed.recentShots = false;
    root->dialogs()->close(dialog);  // cancelled: nothing changes and the run stays stopped
    EXPECT_EQ(home._roundCount, 3);
    EXPECT_FALSE(home._running);

    home._openTimerSettings();
    dialog = waitForDialog<TimerSettingsDialog>();
    ASSERT_NE(dialog, nullptr);
    // finish() closes the dialog with a result, and the home takes over both the round count of
    // the active stage and the other settings.
    root->dialogs()->finish(dialog, changed);
    EXPECT_EQ(home._roundCount, 4);
    EXPECT_FALSE(home._timerSettings.recentShots);
}

TEST_F(StageToolsTest, OnlyAChangedTargetScaleResetsTheRun) {
    runWithShots();
    home._openTargetZoom();
    EXPECT_FALSE(home._running);
    auto* dialog = waitForDialog<TargetZoomDialog>();
    ASSERT_NE(dialog, nullptr);
    const double current = dialog->scale();
    dialog->apply();  // the same percentage
    ASSERT_TRUE(pumpEventsUntil([&] { return root->dialogs()->count() == 0; }));
    // Opening the dialog stopped the run, but applying an unchanged scale keeps its shots.
    EXPECT_EQ(home._shots.size(), 2u);

    home._openTargetZoom();
    dialog = waitForDialog<TargetZoomDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->setScale(current + 0.1);
    dialog->apply();
    ASSERT_TRUE(pumpEventsUntil([&] { return root->dialogs()->count() == 0; }));
    EXPECT_TRUE(home._shots.empty());
    // The new scale is stored under the key of the active scene.
    EXPECT_DOUBLE_EQ(home.zoomStore().value(home._zoomSceneKey()), current + 0.1);
}

TEST_F(StageToolsTest, ResultsStopALiveRunAndTheCurrentRunShowsItsRecordAtOnce) {
    runWithShots();
    auto* bar = new PortableSceneControlBar(nullptr, screen);
    bar->show();
    bar->runTimesButton()->click();
    EXPECT_FALSE(home._running);
    // Taken straight after the click, without pumping events: the result has to be open by the
    // time the click returns.
    auto* result = qobject_cast<SceneSessionDialog*>(root->dialogs()->top());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->record().id, home._sessionId);
    EXPECT_EQ(result->record().shots.size(), 2u);
    // The run was ended by opening the results, and its record says so.
    EXPECT_EQ(result->record().status, "interrupted");
    // Closed first, because waitForDialog() looks only at the top dialog.
    root->dialogs()->closeTop();

    auto* top = new StageTopBar(screen);
    top->show();
    top->historyButton()->click();
    auto* history = waitForDialog<StageHistoryDialog>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->headerText(), QStringLiteral("HISTORIA • ") + QString::fromStdString(home._activeScenario().name));
    // The interrupted run is the single entry.
    EXPECT_EQ(history->entryCount(), 1);
}

TEST_F(StageToolsTest, WithoutRecordsTheHistorySaysSoAndARunWithoutShotsOpensTheList) {
    startLive();
    // Without shots there is no record to show, so the call falls back to the history, which is
    // empty here.
    home._openCurrentRunResults();
    EXPECT_FALSE(home._running);
    auto* history = waitForDialog<StageHistoryDialog>();
    ASSERT_NE(history, nullptr);
    ASSERT_NE(history->emptyText(), nullptr);
    EXPECT_EQ(history->emptyText()->text(), QStringLiteral("Brak zapisanych sesji"));
}

TEST_F(StageToolsTest, StopWithItsSummaryShowsTheStoppedRun) {
    runWithShots();
    // The second argument asks for the summary; the plain _stopTraining() further down leaves it
    // out.
    home._stopTraining(QStringLiteral("stop"), true);
    auto* result = waitForDialog<SceneSessionDialog>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->record().id, home._sessionId);

    // A stop without its summary shows nothing.
    root->dialogs()->closeTop();
    runWithShots();
    home._stopTraining();
    // Gives a summary the chance to open. Without this the count could be 0 merely because it was
    // read too early.
    drainEvents();
    EXPECT_EQ(root->dialogs()->count(), 0);
}

TEST_F(StageToolsTest, ResetInARunEndsItWithoutASummaryAndTheControlReadsStart) {
    auto* bar = new PortableSceneControlBar(nullptr, screen);
    bar->show();
    // Passes the home's state and actions to the bar anew at each changed signal, which is how the
    // control learns that the run has started or ended. The call by hand after the connection
    // supplies the first state.
    const auto update = [&] {
        bar->setInput({.running = home._running,
                       .onStart = [&] { home._startTraining(); },
                       .onStop = [&] { home._stopTraining(QStringLiteral("stop"), true); },
                       .onReset = [&] { home._resetTraining(); }});
    };
    QObject::connect(&home, &TrainerHome::changed, bar, update);
    update();
    EXPECT_EQ(home._shotControlKey.widget(), bar->control());

    runWithShots();
    EXPECT_TRUE(bar->control()->running());
    bar->resetButton()->click();
    EXPECT_FALSE(home._running);
    EXPECT_FALSE(bar->control()->running());
    drainEvents();
    EXPECT_EQ(root->dialogs()->count(), 0);
}

TEST_F(StageToolsTest, TheStageHoldsTheChromeAndThePanelHidesTheControlBarWithItsControl) {
    Q_EMIT home.changed();
    PortableSceneControlBar& bar = screen->controlBar();
    EXPECT_EQ(screen->stage().controlBar(), &bar);
    EXPECT_EQ(home._shotControlKey.widget(), bar.control());
    EXPECT_EQ(bar.control()->parentWidget()->parentWidget(), &bar);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.runTimesButton()->isEnabled());  // the home is above it

    // Setting the field announces nothing by itself, so the signal has to be sent for the screen
    // to follow.
    home._panelOpen = true;
    Q_EMIT home.changed();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(bar.control()->isVisible());
}

// Every tool of the stage is offered in one place: the top bar holds the four,
// and neither the result card nor the control bar repeats them.
TEST_F(StageToolsTest, EachToolOfTheStageIsShownOnce) {
    Q_EMIT home.changed();
    drainEvents();
    std::map<HomeTool, int> shown;
    for (HomeToolButton* button : screen->findChildren<HomeToolButton*>()) {
        // Asks whether the button would show if the screen did, so the answer does not depend on
        // the window being visible.
        if (button->isVisibleTo(screen)) ++shown[button->tool()];
    }
    const std::map<HomeTool, int> once{{HomeTool::targetZoom, 1},
                                       {HomeTool::timerSettings, 1},
                                       {HomeTool::laserTuning, 1},
                                       {HomeTool::results, 1},
                                       {HomeTool::currentRun, 1}};
    // A tool that is not offered has no entry and one offered twice counts 2, so this one
    // comparison catches both.
    EXPECT_EQ(shown, once);
}

}  // namespace
}  // namespace tarvona
