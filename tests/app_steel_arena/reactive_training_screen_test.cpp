/*
 * Drives a whole training screen inside a real window and checks what it shows and how its run
 * reacts, with time, sound and frames under the test's control. A test opens a scene through the
 * fixture, which writes the timer settings, pushes the screen on the window's route stack and
 * waits until the settings are loaded. Two clocks then move by hand: the scheduler brings the
 * start signal and the next round, and stepped frames move the run's own time. Shots go in through
 * the controller, and results are read back from the model and the widgets. The last test compares
 * partial repaints with full ones, pixel by pixel.
 */
#include "app/scene/reactive_training_screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/laser_tuning_panel.h"
#include "app/l10n/app_language.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/notification_bar.h"
#include "app/training/start_signal_flash.h"
#include "app/ui/panel_layer.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/scene/scene_bottom_bar.h"
#include "app/scene/scene_chrome.h"
#include "app/scene/scene_layers.h"
#include "app/scene/scene_shell_texts.h"
#include "app/steel_arena/steel_arena_screen.h"
#include "app/training/scene_briefing.h"
#include "app/training/target_zoom_dialog.h"
#include "app/ui/training_hud.h"
#include "engine/core/json.h"
#include "tests/app_steel_arena/scene_fixture.h"
#include "tests/support/fake_host.h"
#include "tests/support/image_difference.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace tarvona {
namespace {

using namespace std::chrono_literals;
using testing::firstDifferingPixel;
using testing::pumpEventsUntil;

using testing::steelArenaKey;

// A model of another scene: its scoring mode and goal count as given.
class OtherSceneModel : public ArenaModel {
public:
    OtherSceneModel(std::string mode, int goal) : _mode(std::move(mode)), _goal(goal) {}
    std::string scoringMode() const override { return _mode; }
    int goalCount() const override { return _goal; }

private:
    std::string _mode;
    int _goal;
};

// Passing these options at all builds the general screen from a definition, even when each field
// keeps its default. Without them the fixture opens the steel arena's own screen.
struct SceneOptions {
    bool modeToggle = true;
    std::string scoringMode = "hit";
    int goalCount = 6;
    std::function<void(QWidget*, std::function<void(SceneSettingsApply)>)> openSettings{};
};

// The steel arena, or another scene, pushed on a root 1280 × 800.
class ReactiveTrainingScreenTest : public testing::SceneFixture {
public:
    // The language is chosen before any scene is built, because the tests compare Polish texts.
    ReactiveTrainingScreenTest() {
        AppLanguage::choose("pl");
        root->resize(1280, 800);
        root->show();
    }
    // The window and its scene go before the base class's destructor waits for the history's last
    // saves. The scene also holds pointers to the base's audio, store and scheduler, so it must
    // not outlive them. A test that has already reset the window is fine, as a second reset does
    // nothing.
    ~ReactiveTrainingScreenTest() override { root.reset(); }

    ReactiveSceneController& sceneController() const override { return screen->controller(); }

    // Pushes the steel arena, or a scene of the options, and waits for its settings.
    ReactiveTrainingScreen& open(const TrainingTimerSettings& settings, std::optional<SceneOptions> other = {}) {
        // The file must be written before the screen exists, since the screen loads its settings
        // from there.
        writeSettings(settings);
        return openAsStored(std::move(other));
    }
    ReactiveTrainingScreen& openAsStored(std::optional<SceneOptions> other = {}) {
        // The inputs point at the fixture's own members, and frameSource() sets the fixture's
        // frames pointer once the scene asks for its source. Each newly opened scene therefore
        // takes over the frames that a test steps.
        ReactiveSceneInputs inputs{.calibrationReady = true,
                                   .history = history,
                                   .audio = &audio,
                                   .timerStore = &store,
                                   .scheduler = &scheduler,
                                   .frameSource = frameSource()};
        if (other) {
            auto fields = ReactiveSceneDefinition::Fields{};
            fields.openSettings = other->openSettings;
            fields.modeToggle = other->modeToggle;
            fields.staticLabel = "STATYCZNE";
            fields.title = "TEST";
            // The arena's key is reused so that the rounds set by oneSecondStart() apply to this
            // scene too.
            fields.storageKey = steelArenaKey;
            fields.motionLabel = "RUCH";
            // The options are captured by value, so the model can still be made after this
            // function has returned.
            fields.createModel = [other] { return std::make_unique<OtherSceneModel>(other->scoringMode, other->goalCount); };
            inputs.definition = std::make_shared<const ReactiveSceneDefinition>(fields);
            screen = new ReactiveTrainingScreen(std::move(inputs));
        } else {
            screen = new SteelArenaScreen(std::move(inputs));
        }
        root->routes()->push(screen);
        // EXPECT is used because this function returns a reference, and a fatal ASSERT needs a
        // function returning void.
        EXPECT_TRUE(pumpEventsUntil([&] { return !screen->controller().loading(); }));
        return *screen;
    }
    void resizeTo(int width, int height) {
        root->resize(width, height);
        // The screen follows the window's size through events, so geometry may be checked only
        // after this wait. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(pumpEventsUntil([&] { return screen->size() == QSize(width, height); }));
    }
    template <typename T>
    T* named(const char* name) const {
        // Gives null when no such child exists, which the tests use to check that a part was not
        // built at all.
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    // Null counts as not shown. Visibility is asked relative to the screen, so the answer does not
    // depend on the state of the window around it.
    bool shown(const QWidget* widget) const { return widget && widget->isVisibleTo(screen); }

    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>();
    // Not owned here. The pointer is stale once the route is popped, until the next open call sets
    // it again.
    ReactiveTrainingScreen* screen = nullptr;
};

// The widths 899 and 900 lie on either side of the limit. The narrow form leaves out the product,
// label and category, and swaps the status block for a message line and a start line in the
// controls bar.
TEST_F(ReactiveTrainingScreenTest, NarrowBelow900PxWide) {
    std::ofstream(settingsFile) << "{ broken";  // a message to show
    // open() would overwrite the broken file with valid settings, so the scene is opened on the
    // file as it stands.
    openAsStored();
    ASSERT_TRUE(screen->controller().message().has_value());
    struct Case {
        int width;
        bool narrow;
    };
    for (const Case c : {Case{899, true}, Case{900, false}}) {
        SCOPED_TRACE(c.width);
        resizeTo(c.width, 800);
        EXPECT_EQ(screen->narrow(), c.narrow);
        EXPECT_EQ(named<QLabel>("scene-product") != nullptr, !c.narrow);
        EXPECT_EQ(named<QLabel>("scene-label") != nullptr, !c.narrow);
        EXPECT_EQ(named<QLabel>("scene-category") != nullptr, !c.narrow);
        // Looked up as a plain QWidget because its class depends on the width: it is a QToolButton
        // only in the narrow form.
        QWidget* laser = named<QWidget>("scene-laser");
        ASSERT_TRUE(laser);
        EXPECT_EQ(qobject_cast<QToolButton*>(laser) != nullptr, c.narrow);
        EXPECT_EQ(shown(screen->statusBlock()), !c.narrow);
        EXPECT_EQ(shown(screen->messageLine()), c.narrow);
        ASSERT_TRUE(screen->controlsBar());
        EXPECT_EQ(shown(screen->controlsBar()->startLine()), c.narrow);
        EXPECT_TRUE(shown(screen->controlsBar()->messageLabel()));
    }
}

// The bottom layout puts everything into the dashboard, so the separate result panel and controls
// bar do not exist at either width. The motion switch stays in both.
TEST_F(ReactiveTrainingScreenTest, DashboardDropsTheLastSplitAndHistoryWhenNarrow) {
    open(oneSecondStart(TrainingHudLayout::bottom));
    for (const int width : {899, 900}) {
        SCOPED_TRACE(width);
        resizeTo(width, 800);
        ASSERT_TRUE(screen->dashboard());
        EXPECT_EQ(screen->dashboard()->metricCaptions().contains("OSTATNI SPLIT"), width == 900);
        EXPECT_EQ(screen->dashboard()->historyButton() != nullptr, width == 900);
        EXPECT_TRUE(screen->dashboard()->motionSwitch());
        EXPECT_FALSE(screen->hud());
        EXPECT_FALSE(screen->controlsBar());
    }
}

// The width stays at 1200, clear of the narrow limit, so only the height decides. At 799 the panel
// is compact with 574 pixels available, at 800 it is full with 575.
TEST_F(ReactiveTrainingScreenTest, CompactResultPanelBelow800PxHigh) {
    open(oneSecondStart(TrainingHudLayout::overlay));
    for (const auto& [height, compact] : {std::pair{799, true}, std::pair{800, false}}) {
        SCOPED_TRACE(height);
        resizeTo(1200, height);
        ASSERT_TRUE(screen->hud());
        EXPECT_EQ(screen->hud()->fields().compact, compact);
        EXPECT_EQ(*screen->hud()->fields().availableHeight, height - 225);
        EXPECT_EQ(screen->hud()->geometry().top(), 86);
        // QRect::right() is the last column inside the rectangle, so one is added to get the edge:
        // 1170, which is 30 pixels from the window's right side.
        EXPECT_EQ(screen->hud()->geometry().right() + 1, 1200 - 30);
    }
}

TEST_F(ReactiveTrainingScreenTest, HiddenResultPanelPutsTheStatusBlockByTheScoringMode) {
    // The second number is the distance from the window's bottom to the status block's lower edge.
    // With a height of 800 the edge lies at 682 for "hit" and at 580 for "clays".
    for (const auto& [mode, above] : {std::pair{"hit", 118}, std::pair{"clays", 220}}) {
        SCOPED_TRACE(mode);
        open(oneSecondStart(TrainingHudLayout::hidden), SceneOptions{.scoringMode = mode});
        resizeTo(1200, 800);
        EXPECT_FALSE(screen->hud());
        ASSERT_TRUE(screen->controlsBar());
        EXPECT_EQ(screen->controlsBar()->geometry().bottom() + 1, 800 - 22);
        ASSERT_TRUE(screen->statusBlock());
        EXPECT_EQ(screen->statusBlock()->geometry().bottom() + 1, 800 - above);
        // The old scene is popped and its pending events are handled before the next case opens
        // another one on the same fixture.
        root->routes()->pop();
        testing::drainEvents();
    }
}

// Targets count from zero, so target 2 reads "CEL 3". A shot without a split is the first and
// shows START in its place. A shot without a target is a miss, unless it struck a no-shoot: that
// one carries the penalty and is not marked as a miss. The splits are the gaps between the times,
// such as 1.25 − 0.4 = 0.85.
TEST_F(ReactiveTrainingScreenTest, ShotCardsNameTheResultAndTheSplit) {
    struct Case {
        ArenaShot shot;
        ShotCardTexts texts;
    };
    const Case cases[] = {
        {{.number = 1, .time = 0.4, .target = 2}, {"#1", "CEL 3", false, "0.40 s  /  START"}},
        {{.number = 2, .time = 1.25, .split = 0.85}, {"#2", "MISS", true, "1.25 s  /  +0.85"}},
        {{.noShoot = true, .number = 3, .time = 2, .split = 0.75}, {"#3", "NO-SHOOT −10", false, "2.00 s  /  +0.75"}},
    };
    for (const Case& c : cases) {
        const ShotCardTexts texts = shotCardTexts(nullptr, c.shot);
        EXPECT_EQ(texts.number, c.texts.number);
        EXPECT_EQ(texts.result, c.texts.result);
        EXPECT_EQ(texts.miss, c.texts.miss);
        EXPECT_EQ(texts.timing, c.texts.timing);
    }
}

// A machine without sound: the arena's run starts on a signal shown over the
// scene for the beep's length, the shooter is told once why, and shots count.
TEST_F(ReactiveTrainingScreenTest, WithoutSoundTheRunStartsOnAShownSignalWithOneNoticeAndCountsItsShots) {
    audio.soundWorks = false;
    open(oneSecondStart());
    NotificationBar* notices = root->notifications();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // This advances the scheduler by just the one second up to the signal. The frames stepped
        // afterwards do not move the scheduler, so the shown signal still has its whole length
        // ahead.
        startRun();
        EXPECT_FALSE(sceneController().startController().message().has_value());
        EXPECT_TRUE(shown(screen->startSignal()));
        EXPECT_EQ(screen->startSignal()->geometry(), screen->rect());
        EXPECT_EQ(notices->text().isEmpty(), run > 0);  // said once only
        // Cleared so that an empty text in the second run proves that no new notice came.
        notices->dismiss();
        // Counted right before the shot, so the check holds whatever the previous run left in the
        // list. The shot is fired while the signal still covers the scene.
        const std::size_t before = model().shots.size();
        screen->controller().pressAt(plate(0));
        EXPECT_EQ(model().shots.size(), before + 1);
        scheduler.advance(std::chrono::milliseconds(500));  // the beep's length
        EXPECT_FALSE(shown(screen->startSignal()));
    }
}

// startRun() steps 1600 ms of frames, so the first shot falls at 1.60 s. Another 500 ms puts the
// second at 2.10 s with a split of 0.50, and one hit out of two gives 50.
TEST_F(ReactiveTrainingScreenTest, DashboardAndRibbonBeforeAndAfterTheFirstShots) {
    open(oneSecondStart(TrainingHudLayout::bottom));
    resizeTo(1280, 800);
    SceneDashboard* dashboard = screen->dashboard();
    ASSERT_TRUE(dashboard && dashboard->ribbon());
    EXPECT_EQ(dashboard->metricValue(2), QStringLiteral("—"));
    EXPECT_EQ(dashboard->metricValue(3), QStringLiteral("—"));
    EXPECT_TRUE(shown(dashboard->ribbon()->placeholder()));
    EXPECT_TRUE(dashboard->ribbon()->cardTexts().isEmpty());

    startRun();
    screen->controller().pressAt(plate(0));
    frames->step(500ms);
    screen->controller().pressAt(QPointF(30, 300));  // beside every plate
    // Asked for again, so that the checks look at the dashboard the screen has now and not at one
    // fetched before the run.
    dashboard = screen->dashboard();
    EXPECT_EQ(dashboard->metricValue(2), "50");
    EXPECT_EQ(dashboard->metricValue(3), "0.50");
    EXPECT_FALSE(shown(dashboard->ribbon()->placeholder()));
    EXPECT_EQ(dashboard->ribbon()->cardTexts(),
              QStringList({"#1 CEL 1 1.60 s  /  START", "#2 MISS 2.10 s  /  +0.50"}));
}

// The label is followed through three states: before the first run, after a round finished by
// hitting each plate, and in the demonstration, where it is hidden.
TEST_F(ReactiveTrainingScreenTest, RoundLabelCountsRoundsOfATrainingRunOnly) {
    open(oneSecondStart(TrainingHudLayout::overlay, 3));
    SceneControlsBar* bar = screen->controlsBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->roundLabel()->text(), "RUNDA 1/3");
    EXPECT_TRUE(shown(bar->roundLabel()));
    startRun();
    for (int i = 0; i < ArenaModel::plateCount; ++i) screen->controller().pressAt(plate(i));
    ASSERT_TRUE(model().finishedAt);
    scheduler.advance(2s);  // the next round is armed
    bar = screen->controlsBar();
    EXPECT_EQ(bar->roundLabel()->text(), "RUNDA 2/3");

    bar->modeSwitch()->click();  // "Włącz pokaz"
    EXPECT_TRUE(model().demonstration);
    EXPECT_FALSE(shown(screen->controlsBar()->roundLabel()));
}

TEST_F(ReactiveTrainingScreenTest, StartButtonIsLabelledByTheState) {
    open(oneSecondStart(TrainingHudLayout::overlay));
    // Reads the Polish text from the button's property, whatever the button displays. The last
    // check of this test compares the displayed text as well.
    const auto label = [&] { return screen->controlsBar()->startButton()->property("polish").toString(); };
    EXPECT_EQ(label(), "START SERII");  // waiting for START
    // START is pressed directly instead of through startRun(), because the label between START and
    // the signal would otherwise be passed over.
    screen->controller().pressStart();
    EXPECT_EQ(label(), QStringLiteral("PONÓW START"));  // the start signal is on its way
    scheduler.advance(1s);
    frames->step(100ms);
    EXPECT_EQ(label(), "NOWA SERIA");  // running
    screen->controlsBar()->modeSwitch()->click();
    EXPECT_EQ(label(), "START SERII");  // demonstration
    EXPECT_EQ(screen->controlsBar()->startButton()->text(), "START SERII");
}

// Opening the guide pauses the run and closing it does not resume it: the shooter has to do that.
// The target size dialog differs, as cancelling it resumes the run.
TEST_F(ReactiveTrainingScreenTest, GuideClosesWithTheSceneStillPaused) {
    open(oneSecondStart(TrainingHudLayout::overlay));
    startRun();
    screen->controller().showGuide();
    ASSERT_TRUE(shown(screen->guide()));
    EXPECT_TRUE(model().paused);
    named<QPushButton>("scene-guide-back")->click();
    EXPECT_FALSE(screen->guide());
    EXPECT_TRUE(model().paused);
    screen->controller()._togglePause();
    EXPECT_FALSE(model().paused);
}

TEST_F(ReactiveTrainingScreenTest, TargetSizeDialogResumesWhenCancelledAndRestartsWithANewSize) {
    open(oneSecondStart(TrainingHudLayout::overlay));
    startRun();
    screen->controller().pressAt(plate(0));
    // A copy of the session's id tells later whether the run went on or a new one began:
    // cancelling keeps it and applying a size changes it.
    const std::string run = model().sessionId;

    screen->controller()._showTargetScale();
    auto* dialog = qobject_cast<TargetZoomDialog*>(root->dialogs()->top());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(model().paused);
    dialog->cancelButton()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return root->dialogs()->count() == 0; }));
    EXPECT_FALSE(model().paused);
    EXPECT_EQ(model().sessionId, run);

    screen->controller()._showTargetScale();
    // The first dialog has closed, so the pointer must be fetched anew before it is used.
    dialog = qobject_cast<TargetZoomDialog*>(root->dialogs()->top());
    ASSERT_TRUE(dialog);
    dialog->setScale(1.25);
    dialog->apply();
    ASSERT_TRUE(pumpEventsUntil([&] { return root->dialogs()->count() == 0; }));
    EXPECT_NE(model().sessionId, run);
    EXPECT_DOUBLE_EQ(model().targetScale, 1.25);
    // The new run waits for START and nothing is counting down, so a changed size never starts a
    // series by itself.
    EXPECT_TRUE(model().awaitSignal);
    EXPECT_EQ(screen->controller().startController().phase(), TimerStartPhase::idle);
}

TEST_F(ReactiveTrainingScreenTest, AppliedSceneSettingsStartAgainFromRoundOneWithoutArming) {
    int applied = 0;
    open(oneSecondStart(TrainingHudLayout::overlay, 3),
         SceneOptions{.openSettings = [&applied](QWidget*, std::function<void(SceneSettingsApply)> done) {
             done([&applied] { ++applied; });
         }});
    startRun();
    for (int i = 0; i < ArenaModel::plateCount; ++i) screen->controller().pressAt(plate(i));
    scheduler.advance(2s);
    // Without round 2 reached here, the later check for round 1 would prove nothing.
    ASSERT_EQ(screen->controller().round(), 2);

    screen->controller()._showSceneSettings();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(screen->controller().round(), 1);
    EXPECT_EQ(screen->controlsBar()->roundLabel()->text(), "RUNDA 1/3");
    EXPECT_TRUE(model().awaitSignal);
    EXPECT_FALSE(model().demonstration);
    EXPECT_FALSE(startSequenceArming(screen->controller()));
}

// The toggle decides only about the two mode buttons in the controls bar. Each case opens the
// scene twice, since the motion switch sits in the dashboard, which needs the bottom layout.
TEST_F(ReactiveTrainingScreenTest, ModeButtonsOnlyWithTheToggleWhileTheMotionSwitchStays) {
    for (const bool toggle : {true, false}) {
        SCOPED_TRACE(toggle);
        open(oneSecondStart(TrainingHudLayout::overlay), SceneOptions{.modeToggle = toggle});
        EXPECT_EQ(screen->controlsBar()->motionButton() != nullptr, toggle);
        EXPECT_EQ(screen->controlsBar()->staticButton() != nullptr, toggle);
        store.save(oneSecondStart(TrainingHudLayout::bottom));
        root->routes()->pop();
        testing::drainEvents();
        open(oneSecondStart(TrainingHudLayout::bottom), SceneOptions{.modeToggle = toggle});
        QToolButton* motion = screen->dashboard()->motionSwitch();
        ASSERT_TRUE(motion);
        motion->click();
        EXPECT_TRUE(model().motion);
        root->routes()->pop();
        testing::drainEvents();
    }
}

TEST_F(ReactiveTrainingScreenTest, EightGoalsInTheHitModeLightAtMostTheSixPlates) {
    open(oneSecondStart(TrainingHudLayout::bottom), SceneOptions{.goalCount = 8});
    // The hit times are set straight in the model, so no shots are needed. The call after this
    // makes the screen read them.
    for (auto& time : model().hitTimes) time = 1.0;
    model().beginOnSignal();  // a notification
    const std::vector<bool> segments = screen->dashboard()->strip()->segments();
    // The strip has one segment for each goal, eight here, but only six plates can supply a hit
    // time. The last two segments therefore stay dark.
    ASSERT_EQ(segments.size(), 8u);
    EXPECT_EQ(std::count(segments.begin(), segments.end(), true), 6);
    EXPECT_FALSE(segments[6]);
    EXPECT_FALSE(segments[7]);
}

TEST_F(ReactiveTrainingScreenTest, StatusBlockFollowsTheRunInBothLanguages) {
    open(oneSecondStart(TrainingHudLayout::overlay));
    // The block is fetched on each call, since it can be replaced or absent. Without one the list
    // is empty, and value() then yields an empty string instead of reading past the end.
    const auto lines = [&] {
        SceneStatusBlock* status = screen->statusBlock();
        return status ? QStringList{status->headline()->text(), status->detail()->text()} : QStringList{};
    };
    EXPECT_EQ(lines(), QStringList({QStringLiteral("GOTOWY DO STARTU"),
                                    QStringLiteral("Czas serii ruszy wraz z sygnałem timera")}));
    startRun();
    EXPECT_EQ(lines(), QStringList({QStringLiteral("TRAF WSZYSTKIE CELE"),
                                    QStringLiteral("Klikaj w cele lub użyj skalibrowanego lasera")}));
    for (int i = 0; i < ArenaModel::plateCount; ++i) screen->controller().pressAt(plate(i));
    EXPECT_EQ(lines().value(0), QStringLiteral("SERIA UKOŃCZONA"));
    // Six shots on six plates with no miss make 100%.
    EXPECT_TRUE(lines().value(1).endsWith(QStringLiteral("100% celności")));

    AppLanguage::choose("en");
    // The new language reaches the widgets through events, hence the wait.
    ASSERT_TRUE(pumpEventsUntil([&] { return screen->statusBlock() && screen->statusBlock()->detail()->text().endsWith("accuracy"); }));
    // The language is not tied to this window, so Polish is put back. If the wait above fails, the
    // next fixture's constructor chooses it anyway.
    AppLanguage::choose("pl");
}

TEST_F(ReactiveTrainingScreenTest, SpacePausesRStartsAgainUnarmedAndEscapeLeaves) {
    open(oneSecondStart(TrainingHudLayout::overlay));
    startRun();
    screen->controller().pressAt(plate(0));
    const std::string run = model().sessionId;
    // No button of the chrome takes the keys from the screen: Space would press it.
    for (const QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    }
    QTest::keyClick(screen, Qt::Key_Space);
    EXPECT_TRUE(model().paused);
    QTest::keyClick(screen, Qt::Key_Space);
    EXPECT_FALSE(model().paused);
    QTest::keyClick(screen, Qt::Key_R);
    EXPECT_NE(model().sessionId, run);
    EXPECT_TRUE(model().awaitSignal);
    EXPECT_EQ(screen->controller().startController().phase(), TimerStartPhase::idle);
    // A QPointer turns null when its object is deleted, which is how the test sees that Escape
    // really removed the screen. The plain pointer would just go stale.
    const QPointer<ReactiveTrainingScreen> shownScreen(screen);
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(pumpEventsUntil([&] { return !shownScreen; }));
    EXPECT_EQ(root->routes()->depth(), 1);
}

TEST_F(ReactiveTrainingScreenTest, TheWindowClosesWithTheLaserPanelOpenAndTakesThePanelAlong) {
    open(oneSecondStart(TrainingHudLayout::overlay));
    startRun();
    screen->controller()._toggleLaserTuning();
    // Watches the panel past the window's end, where a raw pointer could no longer be checked.
    const QPointer<LaserTuningPanel> panel = screen->laserTuningPanel();
    ASSERT_TRUE(panel);
    root.reset();  // the scene shuts down while the window's widgets go
    EXPECT_FALSE(panel);
    // The screen went with the window, so the fixture must not keep its address.
    screen = nullptr;
}

TEST_F(ReactiveTrainingScreenTest, LaserTuningPanelLiesAtTheWindowsRightEdge) {
    open(oneSecondStart(TrainingHudLayout::overlay));
    // The panel is 440 wide where there is room. At 400 it shrinks to 364, leaving 18 pixels on
    // both sides. At 300 that rule would give 264, so the lower limit of 280 applies and the left
    // edge lies at 2.
    for (const auto& [width, panelWidth] : {std::pair{1280, 440}, std::pair{400, 364}, std::pair{300, 280}}) {
        SCOPED_TRACE(width);
        resizeTo(width, 800);
        screen->controller()._toggleLaserTuning();
        ASSERT_TRUE(screen->laserTuningPanel());
        EXPECT_EQ(screen->laserTuningPanel()->geometry(), QRect(width - 18 - panelWidth, 82, panelWidth, 800 - 82 - 18));
        EXPECT_TRUE(root->panels()->contains(screen->laserTuningPanel()));
        // Closed again within each case, so that the next toggle opens the panel at the new width.
        screen->controller()._toggleLaserTuning();
        EXPECT_FALSE(screen->laserTuningPanel());
    }
}

// The area of the regions that a widget was asked to paint.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
    // Returns the sum since the last call and starts again from zero.
    std::int64_t take() { return std::exchange(_pixels, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The rectangles of a QRegion do not overlap, so their areas add up to the area of the
            // region. An area painted in two events counts twice.
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) {
                _pixels += std::int64_t(part.width()) * part.height();
            }
        }
        // The event is passed on, so the watched widget still paints as usual.
        return false;
    }

private:
    std::int64_t _pixels = 0;
};

// The window's own picture, after what it was asked to repaint has been painted.
QImage windowPicture(QWidget& window) {
    // Pending updates are carried out first. The picture is then grabbed from the screen and not
    // rendered from the widgets, because rendering would paint them afresh and hide a part that a
    // frame failed to repaint.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Puts a camera mapping in force for the test's life, so that the scenes are
// shown through the projection colour filter; the mapping goes with it.
class ColourFilterOn {
public:
    ColourFilterOn() {
        CameraCalibration::instance().putMappingInForce(ScreenMapping{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 16.0 / 9});
    }
    // The calibration is a single shared instance that outlives the test, so the mapping has to be
    // withdrawn here or later tests would run under it.
    ~ColourFilterOn() { CameraCalibration::instance().invalidate({}); }
};

// Every frame repaints only what changed (the plates that move, the effects,
// the run time's line), and the window then shows the same pixels as a full
// repaint of the same moment: the targets and the backdrop painted anew from
// nothing, and the whole window composed again.
TEST_F(ReactiveTrainingScreenTest, FramesRepaintedInPartsShowWhatAFullRepaintShows) {
    // The cases without the filter rely on this, so a mapping still in force ends the test here.
    ASSERT_TRUE(CameraCalibration::instance().neutralProjection());
    struct Case {
        const char* name;
        bool motion;
        TrainingHudLayout hud;
        bool colourFilter;
    };
    for (const Case c : {Case{"static, result panel", false, TrainingHudLayout::overlay, false},
                         Case{"swaying, dashboard", true, TrainingHudLayout::bottom, false},
                         Case{"swaying, result panel, colour filter", true, TrainingHudLayout::overlay, true}}) {
        SCOPED_TRACE(c.name);
        // Set before the scene opens and declared inside the loop, so the filter lasts until after
        // the scene is popped and ends with its case.
        std::optional<ColourFilterOn> filter;
        if (c.colourFilter) filter.emplace();
        open(oneSecondStart(c.hud));
        // Sets the motion without arming the start signal, which startRun() then brings as usual.
        screen->controller()._reset({.arm = false, .motion = c.motion});
        startRun();
        SceneTargetsLayer& targets = *screen->targetsLayer();
        PaintedArea backdropPaints(screen->backdropLayer());
        const auto fullRepaint = [&] {
            windowPicture(*root);  // what was asked before is painted first
            targets.repaintAll();
            // A language change drops the backdrop's kept picture. The result
            // panel keeps its own: two paints of its glyph outlines may differ
            // by a colour level, so its picture is compared as kept.
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(screen->backdropLayer(), &change);
            root->repaint();
            // The paints of the full repaint are thrown away, so that the next frame's sum holds
            // only its own.
            backdropPaints.take();
            return windowPicture(*root);
        };
        const int facePaints = screen->backdropLayer()->facePaints();
        fullRepaint();
        // Exactly one more painting of the face shows that the language event did drop the kept
        // picture, so the comparison is not made against an old one.
        EXPECT_EQ(screen->backdropLayer()->facePaints(), facePaints + 1);
        const std::int64_t window = std::int64_t(root->width()) * root->height();
        // A hit, a miss and another hit in the first frames; after a second
        // every effect and fall is over.
        for (int frame = 1; frame <= 24; ++frame) {
            SCOPED_TRACE(frame);
            // The layer's counter only adds up, so one frame's share is the difference from this
            // value.
            const std::uint64_t repaintedBefore = targets.repaintedPixels();
            // Ordinary frames last a sixtieth of a second. Frame 20 jumps a full second, past the
            // effects of the last hit at frame 12.
            frames->step(frame == 20 ? 1s : 16667us);
            // The shots come after the step and before the picture, so the same frame has to show
            // their first effects.
            if (frame == 4) screen->controller().pressAt(plate(1));
            if (frame == 9) screen->controller().pressAt({200, 300});
            if (frame == 12) screen->controller().pressAt(plate(4));
            // The bottom bar shows the history's saves; they end before the picture.
            ASSERT_TRUE(pumpEventsUntil([&] { return !history->saving(); }));
            const QImage parts = windowPicture(*root);
            // Must be taken before fullRepaint(), which clears the sum.
            const std::int64_t composed = backdropPaints.take();
            const auto repainted = std::int64_t(targets.repaintedPixels() - repaintedBefore);
            // The window has 1280 × 800 = 1,024,000 pixels, so a frame may compose fewer than
            // 341,333 of them.
            EXPECT_LT(composed, window / 3);
            EXPECT_LE(repainted, composed);
            // Standing plates without effects: only the run time's line.
            if (!c.motion && frame > 20) {
                EXPECT_EQ(repainted, 0);
                EXPECT_LT(composed, TrainingHud::fullWidth * 80);
            }
            const QImage whole = fullRepaint();
            // Stops at the first frame that differs, as the frames after it would add no new
            // information.
            ASSERT_EQ(firstDifferingPixel(parts, whole, QRegion()), "");
        }
        root->routes()->pop();
        // The next case uses the same history, so its saves end before another scene opens.
        pumpEventsUntil([&] { return !history->saving(); });
    }
}

}  // namespace
}  // namespace tarvona
