/*
 * Checks which parts of the home screen are on show after each way of moving between the training
 * centre, the stage and the projection panel, and what such a move does to a run in progress.
 * Tests act through buttons, navigation callbacks or the home's own methods, then compare a Shown
 * snapshot with the expected one. Opening the centre or the panel ends a live run and freezes its
 * clock, and a pending round break is dropped. Where a test writes the home's fields itself, the
 * changed signal brings the widgets into line. The last tests cover the calibration offer laid
 * over the stage.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <optional>

#include "app/calibration/auto_calibration_prompt.h"
#include "app/calibration/calibration_projection_overlay.h"
#include "app/calibration/calibration_setup_card.h"
#include "app/calibration/calibration_status_badge.h"
#include "app/calibration/camera_calibration_panel.h"
#include "app/ui/chrome_button.h"
#include "app/main/projection_control_button.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_stage.h"
#include "app/main/score_overlay.h"
#include "app/main/stage_top_bar.h"
#include "app/ui/scrolling_dialog.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_center_top_bar.h"
#include "app/main/training_scenario_card.h"
#include "tests/support/training_centre_cards.h"
#include "tests/app_home/live_run_fixture.h"

namespace tarvona {
namespace {

using std::chrono::seconds;
using testing::pumpEventsUntil;

using testing::Shown;

class NavigationTest : public testing::LiveRunTest {
protected:
    // The four values stand for the centre on show, the panel open, the section open in it, if
    // any, and that section's window folded away.
    Shown shown() const { return testing::shownOf(home); }
    ProjectionStage& stage() { return screen->stage(); }
    TrainingCenterScreen& centre() { return screen->centre(); }
    // Looks the stage up by name, so a test does not depend on its place in the list. ASSERT
    // cannot be used in a function that returns a value, so an unknown name records a failure and
    // the test goes on with stage 0.
    std::int64_t stageIndexNamed(const std::string& name) const {
        for (std::size_t i = 0; i < home._stages.size(); ++i) {
            if (home._stages[i].name == name) return std::int64_t(i);
        }
        ADD_FAILURE() << "no stage " << name;
        return 0;
    }
    // The flag is written directly, so the signal has to be sent by hand for the screen to follow.
    void showCentre() {
        home._trainingCenterVisible = true;
        Q_EMIT home.changed();
    }
};

TEST_F(NavigationTest, PanelDuringARunStopsItUnfinishedWithoutASummaryAndFreezesItsTime) {
    home._parTimeSeconds = 0;
    startLive();
    scheduler.advance(std::chrono::milliseconds(1500));
    takeShot();
    stage().input().navigation.openProjectionPanel();

    EXPECT_EQ(shown(), (Shown{false, true, std::nullopt, false}));
    EXPECT_EQ(home._statusText, "stop");
    EXPECT_FALSE(home._running);
    EXPECT_FALSE(home._tickTimer.has_value());
    ASSERT_FALSE(home._sessions.empty());
    EXPECT_EQ(home._sessions.front().status, "interrupted");
    EXPECT_EQ(root->dialogs()->count(), 0);  // no summary
    // The clock stood at 1500 ms when the panel opened; the five seconds that follow must add
    // nothing.
    EXPECT_DOUBLE_EQ(home._elapsed(), 1.5);
    scheduler.advance(seconds(5));
    EXPECT_DOUBLE_EQ(home._elapsed(), 1.5);
    // Open, the panel takes no shot and shows no control bar; PANEL again closes it, the run as it was.
    EXPECT_TRUE(stage().input().values.panelOpen);
    stage().input().navigation.closeProjectionPanel();
    EXPECT_EQ(shown(), (Shown{false, false, std::nullopt, false}));
    EXPECT_EQ(home._statusText, "stop");
    EXPECT_EQ(home._shots.size(), 1u);
}

TEST_F(NavigationTest, ScenyInARoundBreakEndsTheSeriesAndKeepsTheRunsResults) {
    // A second round is needed for a break to follow the first. The par time ends round 1 at 5 s
    // and the break would last until 15 s, well within the 30 s advanced at the end.
    home._roundCount = 2;
    home._parTimeSeconds = 5;
    home._repeatBreakSeconds = 10;
    startLive();
    takeShot();
    home._score = 7;
    scheduler.advance(seconds(5));  // the par time ends round 1
    ASSERT_TRUE(home._roundBreakTimer.has_value());
    const QString status = home._statusText;
    const std::int64_t generation = home._runGeneration;

    stage().input().navigation.openTrainingCenter();
    EXPECT_EQ(shown(), (Shown{true, false, std::nullopt, false}));
    EXPECT_FALSE(home._roundBreakTimer.has_value());
    EXPECT_EQ(home._roundNumber, 1);
    EXPECT_GT(home._runGeneration, generation);
    EXPECT_EQ(home._shots.size(), 1u);
    EXPECT_EQ(home._score, 7);
    EXPECT_EQ(home._statusText, status);
    EXPECT_DOUBLE_EQ(home._elapsedBeforeClock, 5.0);
    scheduler.advance(seconds(30));
    EXPECT_FALSE(home._running);  // the next round never starts
    EXPECT_TRUE(centre().isVisible());
}

TEST_F(NavigationTest, ScenyDuringARunSavesItAndFreezesItsTimeInTheCentre) {
    home._parTimeSeconds = 0;
    startLive();
    scheduler.advance(std::chrono::milliseconds(2250));
    takeShot();
    const QString status = home._statusText;
    home._openTrainingCenter();
    EXPECT_FALSE(home._running);
    EXPECT_FALSE(home._live);
    EXPECT_FALSE(home._clockStartedAt.has_value());
    // The 2250 ms on the clock must survive as 2.25 s, and the newest saved session must carry
    // this run's id.
    EXPECT_DOUBLE_EQ(home._elapsed(), 2.25);
    ASSERT_FALSE(home._sessions.empty());
    EXPECT_EQ(home._sessions.front().id, home._sessionId);
    EXPECT_EQ(home._statusText, status);  // no status of its own
}

TEST_F(NavigationTest, TheCentresButtonsOpenThePanelOnTheirSectionsAndReturningShowsTheMenuAlone) {
    struct Case {
        int button;
        std::optional<PanelSectionId> section;
    };
    for (const Case& c : {Case{0, std::nullopt}, Case{1, PanelSectionId::builder},
                          Case{2, PanelSectionId::settings}, Case{3, PanelSectionId::history}}) {
        // The click in the previous pass left the centre, so each pass goes back to it first.
        showCentre();
        ASSERT_TRUE(pumpEventsUntil([&] { return centre().isVisible(); }));
        centre().topBar()->button(c.button)->click();
        EXPECT_EQ(shown(), (Shown{false, true, c.section, false})) << c.button;
        EXPECT_TRUE(stage().isVisible());
    }
    // SCENY with a section open, then the centre's PANEL: the side menu alone.
    home._openProjectionPanelSection(PanelSectionId::savedStages);
    // The centre must forget the open section; otherwise its first button would bring back the
    // saved stages instead of the bare menu.
    home._openTrainingCenter();
    EXPECT_EQ(shown(), (Shown{true, false, std::nullopt, false}));
    centre().topBar()->button(0)->click();
    EXPECT_EQ(shown(), (Shown{false, true, std::nullopt, false}));
}

TEST_F(NavigationTest, ABuilderWindowFoldsAwayBehindItsMarkerAndComesBackWithoutItsVeil) {
    const QWidget* panel = &screen->panel();
    const QWidget* scoreOverlay = &screen->scoreOverlay();
    home._openPanelFromCenter(PanelSectionId::builder);
    ASSERT_NE(stage().sectionDimming(), nullptr);
    // The dimming starts 86 pixels down and fills the remaining 634 of the 720, leaving the strip
    // above it clear.
    EXPECT_EQ(stage().sectionDimming()->geometry(), QRect(0, 86, 1280, 720 - 86));
    // It lies under the panel's windows and over the rest of the stage.
    const QObjectList& layers = stage().children();
    // Qt stacks sibling widgets in the order of their parent's children, later ones on top, so a
    // larger index here means nearer the viewer.
    EXPECT_GT(layers.indexOf(stage().sectionDimming()), layers.indexOf(scoreOverlay));
    EXPECT_LT(layers.indexOf(stage().sectionDimming()), layers.indexOf(panel));
    const StageNavigation& navigation = stage().input().navigation;

    navigation.hideProjectionSectionWindow();
    // Folding keeps the section open: only the last value changes, so showing the window again
    // needs no section to be named.
    EXPECT_EQ(shown(), (Shown{false, true, PanelSectionId::builder, true}));
    EXPECT_EQ(stage().sectionDimming(), nullptr);
    EXPECT_TRUE(stage().input().sectionWindowHidden);

    stage().input().navigation.showProjectionSectionWindow();
    EXPECT_EQ(shown(), (Shown{false, true, PanelSectionId::builder, false}));
    EXPECT_NE(stage().sectionDimming(), nullptr);

    stage().input().navigation.hideProjectionSectionWindow();
    stage().input().navigation.backToProjectionPanelMenu();  // WYJDŹ, from a folded window too
    EXPECT_EQ(shown(), (Shown{false, true, std::nullopt, false}));
    EXPECT_EQ(stage().sectionDimming(), nullptr);

    // Opened after a section was left while folded, this one must come up unfolded: the folded
    // state does not carry over.
    stage().input().navigation.openProjectionPanelSection(PanelSectionId::manual);
    EXPECT_EQ(shown(), (Shown{false, true, PanelSectionId::manual, false}));
    stage().input().navigation.closeProjectionPanel();
    EXPECT_EQ(shown(), (Shown{false, false, std::nullopt, false}));
    EXPECT_EQ(stage().sectionDimming(), nullptr);
}

TEST_F(NavigationTest, TheStageTopBarsScenyAndPanelReachTheCentreAndThePanel) {
    home._openScenarioFromCenter(stageIndexNamed("Bill Drill"));
    ASSERT_EQ(shown(), (Shown{false, false, std::nullopt, false}));
    screen->topBar().panelButton()->click();
    EXPECT_EQ(shown(), (Shown{false, true, std::nullopt, false}));
    home._closeProjectionPanel();
    screen->topBar().scenesButton()->click();
    EXPECT_EQ(shown(), (Shown{true, false, std::nullopt, false}));
}

TEST_F(NavigationTest, TheCalibrationBadgeOpensThePanelOnTheSettingsThatHoldTheCalibration) {
    home._openScenarioFromCenter(stageIndexNamed("Bill Drill"));
    home._parTimeSeconds = 0;
    CalibrationStatusBadge* badge = screen->topBar().badge();
    ASSERT_TRUE(pumpEventsUntil([&] { return badge->isVisible(); }));
    // Only a left click that ends on the badge opens anything.
    QTest::mouseClick(badge, Qt::RightButton);
    // The release at (-5, -5) lies outside the badge's rectangle, so press and release together
    // are no click.
    QTest::mousePress(badge, Qt::LeftButton);
    QTest::mouseRelease(badge, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(shown(), (Shown{false, false, std::nullopt, false}));

    startLive();  // a run in progress ends as the panel opens
    QTest::mouseClick(badge, Qt::LeftButton);
    EXPECT_EQ(shown(), (Shown{false, true, PanelSectionId::settings, false}));
    EXPECT_FALSE(home._running);
    // The section being set does not yet prove that its cards are on show, so events are pumped
    // until the calibration card is visible.
    ASSERT_TRUE(pumpEventsUntil([&] {
        const auto cards = stage().panel()->findChildren<CalibrationSetupCard*>();
        return !cards.isEmpty() && cards.front()->isVisible();
    }));
}

TEST_F(NavigationTest, AStageChosenWithASectionOpenClosesThePanel) {
    home._openPanelFromCenter(PanelSectionId::settings);
    const std::int64_t chosen = stageIndexNamed("Bill Drill");
    stage().input().navigation.openScenarioFromCenter(chosen);
    EXPECT_EQ(shown(), (Shown{false, false, std::nullopt, false}));
    EXPECT_EQ(home._selectedStageIndex, chosen);
}

TEST_F(NavigationTest, TheCentreOpensAStageOfItsCardButLeavesAParkingStageToItsOwnScreen) {
    showCentre();
    const std::int64_t parking = stageIndexNamed("Auto Sytuacyjne");
    const std::int64_t before = home._selectedStageIndex;
    // Calls the centre's own callback with the parking stage: neither the view nor the selection
    // may change.
    centre().input().openStage(parking);
    EXPECT_EQ(shown(), (Shown{true, false, std::nullopt, false}));
    EXPECT_EQ(home._selectedStageIndex, before);

    const std::int64_t chosen = stageIndexNamed("Bill Drill");
    TrainingScenarioCard* card = testing::centreCardNamed(centre(), "Bill Drill");
    ASSERT_NE(card, nullptr);
    card->openButton()->click();
    EXPECT_EQ(shown(), (Shown{false, false, std::nullopt, false}));
    EXPECT_EQ(home._selectedStageIndex, chosen);
}

// Starts each test with one authorised camera and the calibration offer on the stage. The camera
// and its permission are set before the offer is switched on, so the offer finds them in place.
class CalibrationPromptOnStageTest : public testing::LiveRunTest {
protected:
    void SetUp() override {
        testing::LiveRunTest::SetUp();
        CameraDeviceInfo camera;
        camera.id = "cam-1";
        home._cameras = {camera};
        home._cameraPermission = QStringLiteral("authorized");
        home._setAutoCalibrationEnabled(true);
    }
    // Asked for afresh at each use: the result is null once the offer is dismissed, and a change
    // of the home may replace it.
    AutoCalibrationPrompt* prompt() { return screen->stage().calibrationPrompt(); }
};

TEST_F(CalibrationPromptOnStageTest, ThePromptCoversTheStageAndStartsOnlyWithAUsableCamera) {
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->geometry(), screen->stage().rect());
    EXPECT_TRUE(prompt()->startButton()->isEnabled());
    EXPECT_EQ(screen->stage().calibrationProjection()->geometry(), screen->stage().rect());
    // The offer's button is the one action: the run's START is out of sight until it goes.
    EXPECT_EQ(prompt()->startButton()->text(), "KALIBRUJ");
    EXPECT_FALSE(screen->stage().shotControl()->isVisible());

    // Losing the permission leaves the offer in place with its start button disabled; the cancel
    // button still dismisses it.
    home._cameraPermission = QStringLiteral("denied");
    Q_EMIT home.changed();
    ASSERT_NE(prompt(), nullptr);
    EXPECT_FALSE(prompt()->startButton()->isEnabled());
    EXPECT_EQ(prompt()->line()->text(), "Wybierz kamerę");

    prompt()->cancelButton()->click();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(home._autoCalibrationPromptDismissed);
    EXPECT_TRUE(screen->stage().shotControl()->isVisible());
}

TEST_F(CalibrationPromptOnStageTest, StartEndsTheRunAndOpensTheCalibrationPanelInAScrollingDialog) {
    home._parTimeSeconds = 30;
    home._repeatBreakSeconds = 5;
    // The offer hides START, so it is dismissed before the run begins; switching auto calibration
    // on again below brings it back over the live run.
    home._dismissAutoCalibrationPrompt();
    startLive();
    scheduler.advance(seconds(2));
    takeShot();
    home._setAutoCalibrationEnabled(true);
    const std::int64_t generation = home._runGeneration;
    ASSERT_NE(prompt(), nullptr);

    prompt()->startButton()->click();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(home._autoCalibrationPromptDismissed);
    EXPECT_FALSE(home._running);
    // Unlike the panel, which freezes the time, starting a calibration sets the clock to zero; the
    // run's two seconds live on in the saved session.
    EXPECT_DOUBLE_EQ(home._elapsed(), 0.0);
    EXPECT_GT(home._runGeneration, generation);
    EXPECT_FALSE(home._parTimer.has_value());
    EXPECT_FALSE(home._tickTimer.has_value());
    ASSERT_FALSE(home._sessions.empty());
    EXPECT_EQ(home._sessions.front().status, "interrupted");
    EXPECT_DOUBLE_EQ(home._sessions.front().totalTime, 2.0);

    auto* dialog = qobject_cast<ScrollingDialog*>(root->dialogs()->top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(qobject_cast<CameraCalibrationPanel*>(dialog->widget()), nullptr);
    // Longer than the 30 s par time and the 5 s break together.
    scheduler.advance(seconds(60));  // neither the par time nor any break starts anything
    EXPECT_FALSE(home._running);
    // A click beside it closes it.
    QTest::mouseClick(root->dialogs()->top()->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(root->dialogs()->count(), 0);
}

}  // namespace
}  // namespace tarvona
