/*
 * Drives the complete qualification screen with simulated mouse taps, laser hits and a stepped
 * clock, then checks the run model, the panel, the open dialogs and the stored runs. A typical
 * test opens the screen, starts a stage, moves time with advance() and reads the result through
 * model(). The elapsed times matter: delays, gates and stage limits are crossed by a few
 * milliseconds on purpose. Some reactions arrive only through the event loop, so tests drain or
 * pump events before they look. Tests that open the screen more than once pop its route and wait
 * until the screen pointer is null before going on.
 */
#include "app/qualification/fbi_qualification_screen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "app/calibration/calibration_status_badge.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/qualification/qualification_history_dialog.h"
#include "app/qualification/qualification_report.h"
#include "app/training/distance_calibration.h"
#include "app/training/start_signal_flash.h"
#include "app/training/target_zoom_dialog.h"
#include "app/training/timer_settings_view.h"
#include "app/training/timer_start.h"
#include "app/ui/training_hud.h"
#include "tests/app_qualification/qualification_screen_fixture.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;
using testing::drainEvents;
using testing::pumpEventsUntil;

// Stage 3 of the course: 3 rounds in 2 seconds, the quickest to shoot.
constexpr int quickStage = 2;

// Adds the steps that several tests share to the common fixture, which supplies the screen, the
// clock and the input helpers.
class FbiQualificationScreenTest : public testing::QualificationScreenFixture {
public:
    // Shoots the current stage with a mouse shot at the board's centre per round, then lets its time run out.
    void shootStageThrough() {
        startStage();
        for (int i = 0; i < model().stage().rounds; ++i) {
            // Time moves before each tap, so the shots get different times. In the quick stage the
            // three taps take 3 × 160 = 480 ms, well inside its 2 seconds.
            advance(160ms);
            tap(boardCentre());
        }
        // The limit is in seconds. The full limit is added on top of the time the taps used, so
        // the quick stage reaches 480 + 2000 = 2480 ms and is sure to have run out.
        advance(std::chrono::milliseconds(model().stage().limit * 1000));
    }
    void closeTopDialog() {
        QWidget* top = dialogs().top();
        // A failed assertion here leaves only this helper; the calling test carries on and fails
        // at its own next check.
        ASSERT_TRUE(top);
        dialogs().close(top);
        // Work queued by the closing runs here, so callers see the state after the dialog has
        // gone.
        drainEvents();
    }
    std::string statusText() const { return panel().statusLabel()->text().toStdString(); }
};

TEST_F(FbiQualificationScreenTest, WithoutCameraCalibrationLaserHitsAreIgnoredWhileTapsStillShoot) {
    // Opens with a valid measurement but without the camera calibration, so only the laser has a
    // reason to be refused.
    open(measured(), false);
    startStage();
    laser(boardCentre());
    EXPECT_TRUE(model().shots().empty());
    tap(boardCentre());
    // Exactly one shot, with the source "mouse", also proves that the earlier laser hit was
    // dropped and not merely delayed.
    ASSERT_EQ(model().shots().size(), 1u);
    EXPECT_EQ(model().shots()[0].source, "mouse");
    EXPECT_EQ(model().shots()[0].points, 2);
    // The sound follows the shot through the event loop, so the test waits for it instead of
    // reading the counter at once.
    EXPECT_TRUE(pumpEventsUntil([&] { return shotSounds() == 1; }));
}

TEST_F(FbiQualificationScreenTest, AnUnmeasuredDistanceRefusesTheLaserStartButThePanelsStartAsksForItAndThenStarts) {
    open(measured().copyWith({.distanceCalibrated = false}));
    laser(centreOf(panel().startButton()));
    // Other tests reach the running phase one second after a start, so two seconds would expose a
    // laser start that had slipped through.
    advance(2s);
    EXPECT_EQ(model().phase(), QualificationPhase::briefing);
    EXPECT_TRUE(model().shots().empty());
    EXPECT_EQ(dialogs().count(), 0);

    // The id is copied now because saving the measurement replaces the model, after which the old
    // id can no longer be read from it.
    const std::string before = model().id();
    QTest::mouseClick(panel().startButton(), Qt::LeftButton);
    auto* dialog = topDialog<DistanceCalibrationDialog>();
    ASSERT_TRUE(dialog);
    dialog->distanceField()->setText(QStringLiteral("3"));
    dialog->widthField()->setText(QStringLiteral("3"));
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    // The dialog closes through the event loop; the settings and the new model are checked only
    // after that.
    ASSERT_TRUE(pumpEventsUntil([&] { return !screen->dialogOpen(); }));
    EXPECT_TRUE(screen->settings().distanceCalibrated);
    EXPECT_NE(model().id(), before) << "the measured settings make a new run";
    // Start was clicked only once. A busy signal at this point means the saved measurement itself
    // continued the start that was asked for.
    EXPECT_TRUE(screen->busySignal()) << "the start follows the saved measurement";
    advance(1s);
    EXPECT_EQ(model().phase(), QualificationPhase::running);
}

TEST_F(FbiQualificationScreenTest, UnreadableSettingsAreReportedUntilAMeasurementIsSavedAndTheStageStarts) {
    // The JSON breaks off after a key, so it cannot be parsed. The temporary stream is destroyed
    // at the end of this statement, which flushes and closes the file before the screen reads it.
    std::ofstream(settingsFile, std::ios::binary) << "{\"voice\": ";
    openOnWrittenSettings();
    EXPECT_EQ(screen->error(), FbiQualificationScreen::settingsReadFailureText);
    ASSERT_TRUE(screen->model()) << "the course is shown with the default settings";
    const std::vector<QString> notes = panel().shownNotes();
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        QString::fromUtf8(FbiQualificationScreen::settingsReadFailureText)),
              notes.end());
    QTest::mouseClick(panel().startButton(), Qt::LeftButton);
    auto* dialog = topDialog<DistanceCalibrationDialog>();
    ASSERT_TRUE(dialog) << "the defaults have no measurement";
    // Apply is pressed without filling in a field, so the values the dialog opens with must be
    // enough for a measurement.
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return !screen->dialogOpen(); }));
    // The saved measurement clears the read error, and the start requested before the dialog goes
    // on without another click.
    EXPECT_EQ(screen->error(), std::nullopt);
    EXPECT_TRUE(screen->busySignal());
}

TEST_F(FbiQualificationScreenTest, WithoutSoundTheStageStartsOnASignalShownOverTheScene) {
    // Set before the screen opens, so the start sequence meets the failing sound from its
    // beginning.
    audio.soundWorks = false;
    open();
    // The flash exists from the opening and is merely hidden, so the test compares its visibility
    // before and after the start, not its presence.
    auto* flash = screen->findChild<StartSignalFlash*>();
    ASSERT_TRUE(flash);
    EXPECT_FALSE(flash->isVisible());
    startStage();
    EXPECT_TRUE(flash->isVisible());
}

TEST_F(FbiQualificationScreenTest, ALaserPressIsSwallowedForEightHundredMillisecondsAndNotScored) {
    // The fixed half-second delay makes the stage run before the 800 ms gate has ended, which is
    // the overlap this test needs.
    open(measured().copyWith({.fixedDelay = 0.5}));
    const QPointF start = centreOf(panel().startButton());
    laser(start);
    EXPECT_TRUE(screen->busySignal());
    // At 600 ms the 500 ms delay is over but the gate is still closed, so the next hit meets a
    // running stage and must still be swallowed.
    advance(600ms);
    ASSERT_EQ(model().phase(), QualificationPhase::running);
    laser(start);
    EXPECT_TRUE(model().shots().empty()) << "the gate took the second press";
    // Now 600 + 300 = 900 ms have passed since the first press. The hit swallowed at 600 ms did
    // not prolong the gate, or this one would be lost too.
    advance(300ms);
    laser(start);
    ASSERT_EQ(model().shots().size(), 1u) << "after 800 ms the same point is a shot";
    EXPECT_EQ(model().shots()[0].source, "laser");
    // The Start button lies off the scoring zone, so the hit is kept as a shot but earns nothing.
    EXPECT_EQ(model().shots()[0].points, 0);
}

TEST_F(FbiQualificationScreenTest, AShotBeforeTheSignalIsRefusedSilentlyAndNothingIsStored) {
    open();
    QTest::mouseClick(panel().startButton(), Qt::LeftButton);
    advance(500ms);
    // Guards the precondition: if the signal had already sounded after 500 ms, the tap below would
    // be an ordinary shot and the test would prove nothing.
    ASSERT_TRUE(screen->busySignal());
    tap(boardCentre());
    EXPECT_TRUE(model().shots().empty());
    // A shot's sound arrives through the event loop, so the queue is emptied before the counter is
    // expected to be zero.
    drainEvents();
    EXPECT_EQ(shotSounds(), 0u);
    EXPECT_TRUE(storedRuns().empty());
}

TEST_F(FbiQualificationScreenTest, ClosingMidStageStoresTheRunInterruptedWithItsClockAtTheClosingMoment) {
    open();
    startStage();
    advance(500ms);
    tap(boardCentre());
    advance(1200ms + 8ms);  // the last frame lies 8 ms before the close
    root->routes()->pop();
    // The run is read back only after the screen is destroyed, so everything it does on closing
    // has happened.
    ASSERT_TRUE(pumpEventsUntil([&] { return !screen; }));
    const std::vector<Json> runs = storedRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].at("status"), "interrupted");
    const Json& stage = runs[0].at("course").at("stages").at(0);
    EXPECT_EQ(stage.at("interrupted"), true);
    // The clock is brought up to the moment of closing and does not stop at the last frame: 500 +
    // 1200 + 8 ms make 1.708 s. The tolerance allows for floating-point sums.
    EXPECT_NEAR(stage.at("duration").get<double>(), 1.708, 1e-6);
    EXPECT_EQ(stage.at("shots").size(), 1u);
    EXPECT_EQ(LaserTuningStore::activeSceneKey(), std::nullopt) << "the previous tuning key is back";
}

TEST_F(FbiQualificationScreenTest, ResizingDuringALockedRunStopsItWithTheMessageAndItsReportHasNoConfirmation) {
    open();
    startStage();
    tap(boardCentre());
    root->resize(1100, 800);
    drainEvents();
    // One more 16 ms frame passes after the resize before the stop is checked.
    advance(16ms);
    EXPECT_EQ(model().phase(), QualificationPhase::interrupted);
    EXPECT_EQ(screen->error(), FbiQualificationScreen::resizeStopText);
    const std::vector<QString> notes = panel().shownNotes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), QString::fromUtf8(FbiQualificationScreen::resizeStopText)),
              notes.end());
    auto* report = topDialog<QualificationReport>();
    ASSERT_TRUE(report);
    // The stop must open a single report. It has no confirmation box, because an interrupted run
    // has no completed course to confirm.
    EXPECT_EQ(dialogs().count(), 1);
    EXPECT_EQ(report->confirmBox(), nullptr);
    EXPECT_EQ(report->session().status(), "interrupted");
}

TEST_F(FbiQualificationScreenTest, WithThreeRoundsTheNextRoundStartsTwoSecondsAfterTheReportClosesUnlessADialogOpens) {
    for (const bool dialogInBetween : {false, true}) {
        SCOPED_TRACE(dialogInBetween);
        if (screen) root->routes()->pop();
        // On the first pass there is no screen and this returns at once. On the second it waits
        // until the popped screen is destroyed, so that open() starts afresh.
        pumpEventsUntil([&] { return !screen; });
        open(measured(3));
        QComboBox* practice = screen->briefingCard()->practiceChoice();
        practice->setCurrentIndex(quickStage + 1);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the signal is emitted by hand. Entry 3 of the list stands for stage index 2, which is
        // why one is added.
        Q_EMIT practice->activated(quickStage + 1);
        shootStageThrough();
        ASSERT_EQ(model().phase(), QualificationPhase::complete);
        ASSERT_TRUE(topDialog<QualificationReport>());
        // Copied before the report closes, because the next round brings a new model with another
        // id.
        const std::string first = model().id();
        closeTopDialog();
        advance(1s);
        if (dialogInBetween) QTest::mouseClick(screen->topBar()->zoomButton(), Qt::LeftButton);
        // Together with the second before it this makes 2.1 s, just past the two-second pause. In
        // the second pass the zoom dialog opened after 1 s, in the middle of the pause.
        advance(1100ms);
        if (dialogInBetween) {
            // The dialog stops the automatic start for good: the round number, the run and the
            // idle state all stay as they were.
            EXPECT_EQ(screen->round(), 1);
            EXPECT_EQ(model().id(), first);
            EXPECT_FALSE(screen->busySignal());
            continue;
        }
        EXPECT_EQ(screen->round(), 2);
        EXPECT_NE(model().id(), first);
        EXPECT_EQ(model().practiceStage(), quickStage) << "the next round keeps the practice choice";
        EXPECT_TRUE(screen->busySignal());
        EXPECT_EQ(screen->topBar()->roundLabel()->text(), QStringLiteral("RUNDA 2/3"));
        advance(1s);
        EXPECT_EQ(model().phase(), QualificationPhase::running);
    }
}

TEST_F(FbiQualificationScreenTest, AChangeOfPracticeDuringAStartedRunStoresItInterruptedAndStartsTheChosenStage) {
    open();
    startStage();
    tap(boardCentre());
    const std::string first = model().id();
    // The practice choice changes while the run is locked by its signal, so the old run must be
    // ended and stored before a new model takes its place.
    screen->choosePractice(4);
    EXPECT_NE(model().id(), first);
    EXPECT_EQ(model().practiceStage(), 4);
    EXPECT_EQ(model().phase(), QualificationPhase::briefing);
    const std::vector<Json> runs = storedRuns();
    ASSERT_EQ(runs.size(), 1u);
    // The stored run carries the old id; the new one is still in its briefing and has nothing to
    // store.
    EXPECT_EQ(runs[0].at("id"), first);
    EXPECT_EQ(runs[0].at("status"), "interrupted");
}

TEST_F(FbiQualificationScreenTest, ZoomSettingsAndCalibrationCancelAStartUnderWayAndReplaceTheRun) {
    struct Case {
        const char* name;
        // Holds a pointer to a member function of the top bar. std::function lets it be called
        // with the bar as its argument, so each case names its button before any screen exists.
        std::function<QToolButton*(QualificationTopBar&)> button;
        std::function<void(QWidget* dialog)> apply;
    };
    const Case cases[] = {
        {"zoom", &QualificationTopBar::zoomButton,
         [](QWidget* dialog) {
             auto* zoom = qobject_cast<TargetZoomDialog*>(dialog);
             ASSERT_TRUE(zoom);
             // Differs from the unchanged scale of 1, so applying it is a real change.
             zoom->setScale(1.1);
             zoom->apply();
         }},
        {"settings", &QualificationTopBar::settingsButton,
         [](QWidget* dialog) {
             auto* settings = qobject_cast<TimerSettingsDialog*>(dialog);
             ASSERT_TRUE(settings);
             // Saved without an edit. The loop still expects a new run id, so saving alone
             // replaces the run, whether or not a value changed.
             settings->save();
         }},
        {"calibration", &QualificationTopBar::calibrateButton,
         [](QWidget* dialog) {
             auto* distance = qobject_cast<DistanceCalibrationDialog*>(dialog);
             ASSERT_TRUE(distance);
             distance->widthField()->setText(QStringLiteral("2.5"));
             QTest::mouseClick(distance->applyButton(), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (screen) root->routes()->pop();
        pumpEventsUntil([&] { return !screen; });
        open();
        QTest::mouseClick(panel().startButton(), Qt::LeftButton);
        ASSERT_TRUE(screen->busySignal());
        const std::string before = model().id();
        QTest::mouseClick(c.button(*screen->topBar()), Qt::LeftButton);
        EXPECT_FALSE(screen->busySignal()) << "the start is cancelled";
        // Opening the dialog has already cancelled the start; confirming it then replaces the run.
        // The two effects are checked separately.
        c.apply(dialogs().top());
        ASSERT_TRUE(pumpEventsUntil([&] { return !screen->dialogOpen(); }));
        EXPECT_NE(model().id(), before);
        // Long enough for the cancelled start to have sounded its signal, had it survived or
        // passed over to the new run.
        advance(2s);
        EXPECT_EQ(model().phase(), QualificationPhase::briefing) << "no signal starts the new run";
        EXPECT_TRUE(storedRuns().empty()) << "a run without a signal is never stored";
    }
}

// A start signal whose beep the test lets through: the end beep of a stage stays under way until then.
class HeldBeepAudio : public TimerAudio {
public:
    // Preparation and the spoken command finish at once, so the beep is the only step that can
    // hold a start or a stage's end.
    void prepare(std::int64_t, const TrainingTimerSettings&, Completion done) override { done(std::nullopt); }
    void speakReady(std::int64_t, double, Completion done) override { done(std::nullopt); }
    void beep(std::int64_t, Completion done) override { _held.push_back(std::move(done)); }
    // Does nothing, so a cancelled beep keeps its completion in the list and a later release()
    // would still call it.
    void cancel(std::int64_t) override {}
    void release() {
        // The list is moved out before the calls, so a completion that asks for another beep adds
        // to the emptied member and not to the vector being walked. The clear() is needed because
        // a moved-from vector has no guaranteed content.
        std::vector<Completion> held = std::move(_held);
        _held.clear();
        for (const Completion& done : held) done(std::nullopt);
    }

private:
    std::vector<Completion> _held;
};

TEST_F(FbiQualificationScreenTest, DuringTheEndBeepThePanelsNextCancelsItWhileALaserNextIsRefused) {
    for (const bool byLaser : {true, false}) {
        SCOPED_TRACE(byLaser);
        if (screen) root->routes()->pop();
        pumpEventsUntil([&] { return !screen; });
        // Lives for one pass while the screen keeps its address, so the pass must end with the
        // screen destroyed. That is the reason for the pop and the wait at the bottom of the loop.
        HeldBeepAudio beeps;
        writeSettings(measured());
        // Built by hand instead of through open(), because the held beep has to be passed in as
        // the audio.
        screen = new FbiQualificationScreen(QualificationScreenInputs{
            .calibrationReady = true, .audio = &beeps, .timerStore = &store, .scheduler = &scheduler});
        root->routes()->push(screen);
        // Shares ownership of the history, so it outlives the screen that created it.
        history = screen->history().shared_from_this();
        ASSERT_TRUE(pumpEventsUntil([&] { return !screen->loading(); }));
        QTest::mouseClick(panel().startButton(), Qt::LeftButton);
        advance(1s);
        // The first release lets the start signal through and the stage runs. No release follows,
        // so the beep at the stage's end stays pending.
        beeps.release();
        ASSERT_EQ(model().phase(), QualificationPhase::running);
        // The first stage lasts 6 s, so this advances 6020 ms. The extra 20 ms is more than one 16
        // ms frame.
        advance(std::chrono::milliseconds(model().stage().limit * 1000 + 20));
        ASSERT_EQ(model().phase(), QualificationPhase::review);
        ASSERT_TRUE(screen->busySignal()) << "the end beep is under way";
        ASSERT_TRUE(panel().nextButton()->isVisible());
        if (byLaser) {
            // The laser hits a button that is visible, yet nothing may move: the phase, the stage
            // and the pending beep all stay.
            laser(centreOf(panel().nextButton()));
            EXPECT_EQ(model().phase(), QualificationPhase::review);
            EXPECT_EQ(model().stageIndex(), 0);
            EXPECT_TRUE(screen->busySignal());
        } else {
            // The same button clicked on the panel cancels the beep and goes on to the next stage,
            // without waiting for a completion.
            QTest::mouseClick(panel().nextButton(), Qt::LeftButton);
            EXPECT_FALSE(screen->busySignal());
            EXPECT_EQ(model().stageIndex(), 1);
            EXPECT_EQ(model().phase(), QualificationPhase::briefing);
        }
        root->routes()->pop();
        ASSERT_TRUE(pumpEventsUntil([&] { return !screen; }));
    }
}

TEST_F(FbiQualificationScreenTest, AClosedReportStaysClosedOverTheNextFramesAndAStopOpensExactlyOne) {
    open();
    screen->choosePractice(quickStage);
    shootStageThrough();
    ASSERT_TRUE(topDialog<QualificationReport>());
    EXPECT_TRUE(topDialog<QualificationReport>()->confirmBox() == nullptr) << "a practice run has no confirmation";
    closeTopDialog();
    // A hundred frames, or 1.6 s, pass over the finished run. A report opened by every frame that
    // finds the run ended would come back here.
    advance(100 * 16ms);
    EXPECT_EQ(dialogs().count(), 0);

    QTest::mouseClick(panel().newRunButton(), Qt::LeftButton);
    startStage();
    tap(boardCentre());
    QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
    EXPECT_EQ(model().phase(), QualificationPhase::interrupted);
    // Exactly one dialog: the stop and the frames after it must not each open a report of their
    // own.
    EXPECT_EQ(dialogs().count(), 1);
    closeTopDialog();
    advance(100 * 16ms);
    EXPECT_EQ(dialogs().count(), 0);
    EXPECT_TRUE(panel().summaryButton()->isVisible());
    EXPECT_EQ(panel().newRunButton()->text(), QStringLiteral("POWTÓRZ SERIĘ"));
}

TEST_F(FbiQualificationScreenTest, TheTopBarShowsTheLaserTuningAndTheBadgeByTheBodysWidth) {
    struct Case {
        int width;
        bool laserText;
        bool badge;
    };
    open();
    // The widths lie on both sides of each threshold: the text button appears from 1000 and the
    // badge from 1050, so 999 and 1049 are the last widths without them.
    for (const Case& c : {Case{999, false, false}, Case{1000, true, false}, Case{1049, true, false},
                          Case{1050, true, true}}) {
        SCOPED_TRACE(c.width);
        root->resize(c.width, 800);
        drainEvents();
        QualificationTopBar& bar = *screen->topBar();
        // The text button and the icon stand in for each other, so exactly one of them exists at
        // any tested width.
        EXPECT_EQ(bar.laserTextButton() != nullptr, c.laserText);
        EXPECT_EQ(bar.laserIconButton() != nullptr, !c.laserText);
        if (bar.laserIconButton()) {
            EXPECT_EQ(bar.laserIconButton()->toolTip(), QStringLiteral("LASER — strojenie detekcji"));
        }
        EXPECT_EQ(bar.badge() != nullptr, c.badge);
    }
}

TEST_F(FbiQualificationScreenTest, TheResultPanelFollowsTheLayoutAndThePracticeChoiceHidesWhileBusyOrLocked) {
    open(measured().copyWith({.hud = TrainingHudLayout::hidden}));
    EXPECT_EQ(screen->hud(), nullptr);
    root->routes()->pop();
    ASSERT_TRUE(pumpEventsUntil([&] { return !screen; }));

    open(measured().copyWith({.hud = TrainingHudLayout::bottom}));
    ASSERT_TRUE(screen->hud());
    // QRect::bottom() is one less than the true lower edge, hence the + 1. The result panel ends
    // 125 px above the screen's bottom; on a screen 800 high that is at 675.
    EXPECT_EQ(screen->hud()->geometry().bottom() + 1, screen->height() - 125);
    QComboBox* practice = screen->briefingCard()->practiceChoice();
    EXPECT_TRUE(practice->isVisible());
    QTest::mouseClick(panel().startButton(), Qt::LeftButton);
    EXPECT_FALSE(practice->isVisible()) << "during the start sequence";
    advance(1s);
    EXPECT_FALSE(practice->isVisible()) << "while the run is locked";
    QTest::mouseClick(panel().stopButton(), Qt::LeftButton);
    // The stop has opened the report, so it is closed before the practice choice is expected back.
    closeTopDialog();
    EXPECT_TRUE(practice->isVisible()) << "after the run was interrupted";
}

TEST_F(FbiQualificationScreenTest, ForTheSecondAfterNextTheBoardMovesAndStartWaits) {
    open();
    startStage();
    advance(std::chrono::milliseconds(model().stage().limit * 1000 + 20));
    ASSERT_EQ(model().phase(), QualificationPhase::review);
    // Kept as a copy of the board at 3 yd, to compare with its size during and after the move.
    const QRectF near = screen->boardRect();
    QTest::mouseClick(panel().nextButton(), Qt::LeftButton);
    advance(500ms);
    EXPECT_EQ(statusText(), "ZMIANA DYSTANSU…");
    EXPECT_FALSE(panel().startButton()->isEnabled());
    // A click on the disabled button must have no effect either, so the busy signal is checked as
    // well as the enabled state.
    QTest::mouseClick(panel().startButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->busySignal());
    const QRectF halfway = screen->boardRect();
    EXPECT_LT(halfway.width(), near.width());
    // 500 + 650 = 1150 ms, past the one-second move. The next distance is 5 yd and size falls with
    // distance, so the board ends at about 3/5 of its first width, with the halfway size in
    // between.
    advance(650ms);
    EXPECT_TRUE(panel().startButton()->isEnabled());
    EXPECT_EQ(statusText(), "PRZYGOTUJ SIĘ • 5 yd / 4.57 m");
    EXPECT_GT(halfway.width(), screen->boardRect().width()) << "the board shrank on to the farther distance";
}

TEST_F(FbiQualificationScreenTest, TheLaserTuningPanelIsClampedBetween280And440Wide) {
    for (const auto& [windowWidth, panelWidth] : {std::pair{300, 280}, std::pair{2000, 440}}) {
        SCOPED_TRACE(windowWidth);
        // Opened only in the first pass; the second reuses the same screen and just resizes the
        // window.
        if (!screen) open();
        root->resize(windowWidth, 900);
        drainEvents();
        // A narrow bar has the icon and a wide one the text button. Their pointer types differ, so
        // one branch is cast to the common base to give the conditional expression a single type.
        QTest::mouseClick(screen->topBar()->laserIconButton() ? static_cast<QAbstractButton*>(
                                                                    screen->topBar()->laserIconButton())
                                                              : screen->topBar()->laserTextButton(),
                          Qt::LeftButton);
        ASSERT_TRUE(screen->tuningOverlay());
        EXPECT_EQ(screen->tuningOverlay()->width(), panelWidth);
        // Closes the panel again, so the next pass's click opens it and does not close it.
        screen->_toggleLaserTuning();
        EXPECT_FALSE(screen->tuningOverlay());
    }
}

TEST_F(FbiQualificationScreenTest, AWholeCourseShotWithTheMouseIsStoredOnceWithFullPointsAndTheConfirmation) {
    open();
    for (int stage = 0; stage < 10; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(model().stageIndex(), stage);
        shootStageThrough();
        if (stage < 9) {
            ASSERT_EQ(model().phase(), QualificationPhase::review);
            QTest::mouseClick(panel().nextButton(), Qt::LeftButton);
            // Longer than the one-second board move after Next, during which Start is disabled and
            // the next stage could not begin.
            advance(1200ms);
        }
    }
    ASSERT_EQ(model().phase(), QualificationPhase::complete);
    auto* report = topDialog<QualificationReport>();
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->confirmBox());
    // Confirmed after the course is complete. The single stored run below must already contain
    // this, so the confirmation updates the run and adds no second one.
    report->confirmBox()->click();
    EXPECT_EQ(report->verdictText(), QStringLiteral("PRÓG 90% OSIĄGNIĘTY"));
    closeTopDialog();

    const std::vector<Json> runs = storedRuns();
    ASSERT_EQ(runs.size(), 1u);
    const ArenaSession stored = ArenaSession::fromJson(runs[0]);
    EXPECT_EQ(stored.status(), "complete");
    // All 50 rounds hit the centre for 2 points each, which gives the full 100.
    EXPECT_EQ(stored.totalPoints(), 100);
    EXPECT_EQ(stored.shots().size(), 50u);
    EXPECT_EQ(stored.course()->at("proceduresConfirmed"), true);
    EXPECT_EQ(stored.course()->at("outcome"), "PRÓG 90% OSIĄGNIĘTY");
    EXPECT_EQ(runs[0].at("course").at("stages").size(), 10u);
}

TEST_F(FbiQualificationScreenTest, TheHistoryListsTheStoredRunsAndARowOpensItsReportWithoutConfirmation) {
    open();
    QTest::mouseClick(screen->topBar()->historyButton(), Qt::LeftButton);
    // The history opens through the event loop, so the test waits until it is the top dialog.
    ASSERT_TRUE(pumpEventsUntil([&] { return topDialog<QualificationHistoryDialog>(); }));
    EXPECT_TRUE(topDialog<QualificationHistoryDialog>()->emptyNote());
    closeTopDialog();

    screen->choosePractice(quickStage);
    shootStageThrough();
    // Closes the report that opened when the stage ended, leaving the top bar free for the
    // history.
    closeTopDialog();
    QTest::mouseClick(screen->topBar()->historyButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return topDialog<QualificationHistoryDialog>(); }));
    auto* list = topDialog<QualificationHistoryDialog>();
    ASSERT_EQ(list->rows().size(), 1u);
    // Three hits of 2 points make 6 of 6, and stage index 2 is shown to the user as series 3.
    EXPECT_EQ(list->rows()[0]->text(), QStringLiteral("6/6 pkt • Trening serii 3"));
    EXPECT_TRUE(list->rows()[0]->subtitle().endsWith(QStringLiteral(" • ukończony")));
    QTest::mouseClick(list->rows()[0], Qt::LeftButton);
    auto* report = topDialog<QualificationReport>();
    ASSERT_TRUE(report);
    // The report opens over the history without replacing it, so both are counted.
    EXPECT_EQ(dialogs().count(), 2) << "above the history";
    EXPECT_EQ(report->confirmBox(), nullptr);
}

}  // namespace
}  // namespace tarvona
