/*
 * Walks through the program as a user would, from the start-up film over calibration, drills and
 * games to the files they store. Each test is a chain of named steps: a step clicks shown widgets,
 * films the screen or shoots, waits by moving the manual clock, and then checks both the screen
 * and the disk. Laser shots travel through the filmed picture and the camera bridge, while mouse
 * shots go straight to a widget. Steps share one HOME and one running program, so a step starts
 * from the screen and the files the one before it left, and a fatal failure skips the rest of the
 * chain.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/animated_drills/drill_model.h"
#include "app/calibration/calibration_setup_card.h"
#include "app/challenges/challenge_model.h"
#include "app/clay_range/clay_model.h"
#include "app/calibration/calibration_status_badge.h"
#include "app/calibration/camera_calibration_panel.h"
#include "app/calibration/camera_card_parts.h"
#include "app/calibration/camera_config_card.h"
#include "app/main/language_settings_card.h"
#include "app/main/session_history_card.h"
#include "app/main/session_history_list.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_section_window.h"
#include "app/main/projection_side_menu.h"
#include "app/main/projection_control_button.h"
#include "app/main/projection_stage.h"
#include "app/main/stage_builder_config.h"
#include "app/main/stage_top_bar.h"
#include "app/main/trainer_home.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_center_top_bar.h"
#include "app/main/scenario_mark_toggle.h"
#include "app/l10n/tr_text.h"
#include "app/main/training_scenario_card.h"
#include "app/qualification/fbi_qualification_screen.h"
#include "app/qualification/qualification_history_dialog.h"
#include "app/qualification/qualification_report.h"
#include "app/qualification/qualification_screen_panels.h"
#include "app/training/distance_calibration.h"
#include "app/scene/arena_history.h"
#include "app/scene/arena_statistics_view.h"
#include "app/scene/game_screen_page.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/scene_bottom_bar.h"
#include "app/scene/scene_layers.h"
#include "app/scene/metric_tile_view.h"
#include "app/scene/scene_session_dialog.h"
#include "app/scene/session_table_view.h"
#include "app/stage/core/session_record.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/startup/startup_film_layer.h"
#include "app/startup/startup_intro.h"
#include "app/training/native_command_audio.h"
#include "app/ui/chrome_button.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/elided_label.h"
#include "app/ui/panel_menu_card.h"
#include "app/ui/route_stack.h"
#include "app/ui/segmented_buttons.h"
#include "app/ui/simple_name_dialog.h"
#include "engine/core/file_store.h"
#include "engine/core/storage_paths.h"
#include "tests/acceptance/road_fixture.h"
#include "tests/support/training_centre_cards.h"

namespace tarvona {
namespace {

using std::chrono::milliseconds;
using testing::pumpEventsUntil;

// Compared with the panel's text as a whole, so a change of this wording in the program must be
// made here too.
constexpr const char* readyStatus = "Położenie ekranu sprawdzone. Filtr czerwonego impulsu jest aktywny.";

// A shot the road fires and what the scoring core says it is worth.
struct PlannedShot {
    // Appears only in failure traces; the checks use the score.
    const char* what;
    NormalisedPoint picture;  // 0..1 of the root
    // Worked out from the layout at planning time, so the targets must not move between planning
    // and firing.
    ShotScoreResult score;
};

// Adds the lookups and checks that the tests share. The lookups are functions and not stored
// pointers, because restartProgram destroys the root with all its screens, and a pointer kept from
// before would dangle.
class ShooterRoadTest : public testing::ShooterRoad {
protected:
    using ShooterRoad::ShooterRoad;

    // Runs one named step of the road unless an earlier one failed; a failure
    // inside names the step.
    bool step(const char* name, const std::function<void()>& body) {
        // HasFatalFailure looks at the whole current test, so one failed ASSERT makes the later
        // steps skip their bodies, while a failed EXPECT does not. An ASSERT leaves just the
        // function it stands in: when it fails inside a helper such as skipTheFilm, the step's
        // body goes on after the call.
        if (HasFatalFailure()) return false;
        SCOPED_TRACE(std::string("road step: ") + name);
        body();
        return !HasFatalFailure();
    }

    TrainingCenterScreen& centre() const { return homeScreen().centre(); }
    ProjectionPanelOverlay& panel() const { return homeScreen().panel(); }
    ProjectionStage& stage() const { return homeScreen().stage(); }
    ProjectionSectionWindow* sectionWindow() const { return panel().sectionWindow(); }
    // Gives the first card of that type in the open section window, or null when no section is
    // open or none of its cards has the type. The test is qobject_cast, so Card must be a class
    // with Q_OBJECT.
    template <typename Card>
    Card* cardOf() const {
        if (!sectionWindow()) return nullptr;
        for (QWidget* card : sectionWindow()->cards()) {
            if (auto* typed = qobject_cast<Card*>(card)) return typed;
        }
        return nullptr;
    }
    // The card of that name under the chosen chip, or else under "WSZYSTKIE", scrolled into view.
    TrainingScenarioCard* centreCard(const QString& name) const {
        return testing::centreCardNamed(centre(), name.toStdString());
    }

    // The first screen: the start-up film, skipped by its own button, leaves the training centre.
    void skipTheFilm() {
        auto* film = root->findChild<StartupFilmLayer*>();
        ASSERT_NE(film, nullptr);
        // The film runs on the manual scheduler, so time passes for it only through runUntil; a
        // plain wait would see no progress.
        ASSERT_TRUE(runUntil([&] { return film->skipButton()->isVisible(); }));
        click(film->skipButton());
        ASSERT_TRUE(runUntil([&] { return !film->isVisible(); }));
        EXPECT_TRUE(centre().isVisible());
    }
    // KALIBRACJA of the centre: the settings section of the panel.
    void openSettings() {
        // Button 2 is the one whose text reads KALIBRACJA, or CALIBRATION in English; it is found
        // by position, so this works in both languages.
        click(centre().topBar()->button(2));
        ASSERT_NE(cardOf<CameraConfigCard>(), nullptr);
    }
    // From the stage to the centre (staying there when it is shown).
    void toCentre() {
        if (centre().isVisible()) return;
        if (panel().isVisible()) click(panel().sideMenu()->closeButton());
        click(homeScreen().topBar().scenesButton());
        ASSERT_TRUE(centre().isVisible());
    }
    CameraCalibrationPanel* calibrationPanel() const {
        // Null unless the open section holds the calibration card, so the settings section must be
        // opened before a caller uses the result.
        auto* card = cardOf<CalibrationSetupCard>();
        return card ? card->panel() : nullptr;
    }

    // What the scoring core gives a point of the stage (its pixels) on the
    // stage's targets as they are laid out now.
    ShotScoreResult scoreAt(QPointF stagePixel) const {
        const QSizeF size = stage().size();
        // The stage takes the point as a fraction of its size: (480, 270) on a stage of 1920 ×
        // 1080 goes in as (0.25, 0.25).
        const ShotInput shot = stage().shotAt({stagePixel.x() / size.width(), stagePixel.y() / size.height()},
                                              {size.width(), size.height()});
        // A point that belongs to no target scores as a miss, so a shot planned beside the target
        // needs no case of its own.
        if (!shot.stageTargetIndex) return ShotScoreResult::miss();
        const ProjectionStageValues& values = stage().input().values;
        const StageTargetInstance& target = values.stageTargets.at(std::size_t(*shot.stageTargetIndex));
        // An index past the end falls back to the last type: index 9 with 5 types reads type 4.
        // The list must not be empty, otherwise at() throws.
        const TargetTypeDefinition& type =
            values.targetTypes.at(std::min<std::size_t>(std::size_t(target.targetTypeIndex), values.targetTypes.size() - 1));
        return TargetScoringEngine::score(type.kind, shot.local, type.customRules,
                                          TargetScoringEngine::imageSource(type.kind, type.imageSource), 0);
    }
    // Points of the first target whose zone is zone everywhere within 10 px,
    // at least 60 px apart, in reading order.
    std::vector<QPointF> pointsInZone(const std::string& zone, std::size_t count) const {
        // Only the first target is searched. The 10 px margin on each side keeps the probe points
        // below inside its box, and the grid step is 12 px.
        const Rect box = stage().layout().targets().at(0).box;
        std::vector<QPointF> found;
        for (double y = box.top + 10; y < box.bottom - 10 && found.size() < count; y += 12) {
            for (double x = box.left + 10; x < box.right - 10 && found.size() < count; x += 12) {
                const QPointF p(x, y);
                bool same = true;
                // The zone is tested at the point itself and 10 px to the right, left, below and
                // above, so a small error in the camera's reading of a pulse does not carry the
                // shot into the next zone.
                for (const QPointF d : {QPointF(0, 0), QPointF(10, 0), QPointF(-10, 0), QPointF(0, 10), QPointF(0, -10)}) {
                    same = same && scoreAt(p + d).name == zone;
                }
                // With no point found yet this is true. After a point at x = 100, the grid points
                // 112 to 148 of the same row are too near, and 160 is the first one far enough.
                const bool apart = std::all_of(found.begin(), found.end(), [&](QPointF q) {
                    return std::hypot(q.x() - p.x(), q.y() - p.y()) >= 60;
                });
                if (same && apart) found.push_back(p);
            }
        }
        // May hold fewer points than asked for, even none; callers check the size before they
        // index it.
        return found;
    }

    // A game's card of the centre opened by its button; the shell once its page has loaded it.
    ReactiveTrainingScreen* openGameCard(const QString& name) {
        // Each way to fail gives null: no such card, another kind of page on top, or a game still
        // loading when the turns run out. The caller must assert on the result before using it.
        TrainingScenarioCard* card = centreCard(name);
        if (!card) return nullptr;
        click(card->openButton());
        auto* page = qobject_cast<GameScreenPage*>(root->routes()->top());
        if (!page || !runUntil([&] { return page->shell() && !page->shell()->controller().loading(); })) return nullptr;
        return page->shell();
    }
    // The run is over with hits hits and its session file is in the scene's
    // folder; the statistics that open then list it under the scene's history
    // and are closed.
    void expectStoredAndListed(ReactiveTrainingScreen& screen, const std::string& storageKey, int hits) {
        const ArenaModel& model = screen.controller().model();
        // The run's end is waited for first, since the count of hits below is compared with the
        // final number.
        ASSERT_TRUE(runUntil([&] { return model.finishedAt.has_value(); }));
        EXPECT_EQ(model.cleared(), hits);
        // A copy, because both the file name and the history entry's object name are built from it
        // further down.
        const std::string id = model.sessionId;
        const std::filesystem::path file = ArenaHistory::localDirectory(storageKey) / (id + ".json");
        ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(file); }));
        ArenaStatisticsDialog* statistics = nullptr;
        // Nothing is clicked to open the dialog: the end of the run has to bring it up. The
        // assignment inside the condition keeps the dialog found by the turn that ends the wait.
        ASSERT_TRUE(runUntil([&] { return (statistics = root->findChild<ArenaStatisticsDialog*>()) != nullptr; }));
        click(statistics->tabs()->segment(QStringLiteral("history")));
        const QString entry = QStringLiteral("history-entry-") + QString::fromStdString(id);
        EXPECT_TRUE(runUntil([&] { return statistics->historyPage()->findChild<QWidget*>(entry) != nullptr; }));
        click(statistics->closeButton());
        // Waits until the dialog is gone from the root and not merely told to close, so the caller
        // goes on with the scene on top.
        ASSERT_TRUE(runUntil([&] { return !root->findChild<ArenaStatisticsDialog*>(); }));
    }
    // The scene's back control, back to the centre.
    void leaveScene(ReactiveTrainingScreen& screen) {
        // A missing button fails inside click, which asserts that the widget is not null before it
        // uses it.
        click(screen.findChild<QToolButton*>(QStringLiteral("scene-back")));
        ASSERT_TRUE(runUntil([&] { return centre().isVisible(); }));
    }

    std::vector<SessionRecord> storedHistory() const {
        // A missing file and one that cannot be decoded both give an empty list, so a caller can
        // poll this while the save is still on its way.
        const auto text = readWholeFile(std::filesystem::path(storage_paths::storageRoot()) / "session_history.json");
        return text ? decodeSessionHistory(*text).value_or(std::vector<SessionRecord>{}) : std::vector<SessionRecord>{};
    }
};

// The order of the steps matters. The restart needs the session stored by the six shots, the later
// re-check needs the profile stored by the first calibration, and several game steps begin by
// leaving the screen that the step before left open.
TEST_F(ShooterRoadTest, FromTheFirstScreenThroughCalibrationToStoredAndReportedSessions) {
    step("first screen → training centre", [&] {
        startProgram();
        skipTheFilm();
        // The host listed the replay camera and the home started it.
        ASSERT_TRUE(runUntil([&] { return *camera->opened != nullptr; }));
        // A picture has to be filmed before frames are asked for, since deliverFrame does nothing
        // until then.
        filmScreen();
        deliverFrames(5);
    });

    step("KALIBRACJA → settings → camera \"Nagranie\" → calibration ready", [&] {
        openSettings();
        QComboBox* list = cardOf<CameraConfigCard>()->cameraList()->dropDown();
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->itemText(0), "Nagranie");
        // The shooter opens the list and takes "Nagranie" with the keyboard.
        list->setFocus();
        list->showPopup();
        settle();
        // The key goes to the popup's list, which holds the choice while it is open, and not to
        // the combo box.
        QTest::keyClick(list->view(), Qt::Key_Return);
        settle();
        deliverFrames(5);
        click(calibrationPanel()->calibrateButton());
        // Checked before runCalibration, which returns at once when nothing is calibrating; the
        // assertion after it would then hold without a calibration having run.
        EXPECT_TRUE(engine->calibrating());
        runCalibration();
        // runCalibration also returns when its turns run out, so the end has to be asserted
        // separately.
        ASSERT_FALSE(engine->calibrating());
        EXPECT_EQ(calibrationPanel()->status()->text(), readyStatus);
        EXPECT_EQ(homeScreen().topBar().badge()->state(), CalibrationStatusBadge::State::ready);
        EXPECT_TRUE(std::filesystem::exists(CameraCalibration::profileFile()));
    });

    step("language: English on the language card and back to Polish", [&] {
        auto* language = cardOf<LanguageSettingsCard>();
        ASSERT_NE(language, nullptr);
        click(language->segment("en"));
        // The wait looks at the centre's top bar, outside the card that was clicked, so it shows
        // that the change reaches other parts of the program.
        ASSERT_TRUE(pumpEventsUntil([&] { return centre().topBar()->button(2)->text() == "CALIBRATION"; }));
        EXPECT_EQ(language->heading(), "Language");
        // Polish must be back before the next steps, which find chips and cards and compare texts
        // by their Polish wording.
        click(cardOf<LanguageSettingsCard>()->segment("pl"));
        ASSERT_TRUE(pumpEventsUntil([&] { return centre().topBar()->button(2)->text() == "KALIBRACJA"; }));
    });

    step("centre: a chip chosen and a star on Bill Drill, kept in the marks file", [&] {
        toCentre();
        // Nothing is marked yet: the favourites chip the centre opens on lists nothing.
        EXPECT_EQ(centre().selectedFilter(), "ULUBIONE");
        EXPECT_TRUE(centre().emptyText()->isVisible());
        // An unmarked card is not listed under ULUBIONE, so the chip that shows every card is
        // chosen before the lookup.
        click(testing::centreChip(centre(), "WSZYSTKIE"));
        TrainingScenarioCard* bill = centreCard("Bill Drill");
        ASSERT_NE(bill, nullptr);
        EXPECT_FALSE(bill->isMarked());
        click(bill->markToggle());
        // click ends with settle, which waits for the file queue, so the file is read here without
        // a wait loop.
        const auto marks = readWholeFile(std::filesystem::path(storage_paths::storageRoot()) / "scene_review_marks.json");
        ASSERT_TRUE(marks.has_value());
        EXPECT_NE(marks->find("saved:Bill Drill"), std::string::npos);
        click(testing::centreChip(centre(), "ULUBIONE"));
        // The same chip listed nothing at the start of the step; the single entry is therefore the
        // star just set.
        ASSERT_EQ(centre().shownEntries().size(), 1u);
        EXPECT_TRUE(centreCard("Bill Drill")->isMarked());
    });

    step("BUDOWANIE → a background → DODAJ CEL → ZAPISZ JAKO NOWY STAGE opens the save dialog", [&] {
        toCentre();
        click(centre().topBar()->button(1));
        auto* builder = cardOf<StageBuilderConfig>();
        ASSERT_NE(builder, nullptr);
        QComboBox* backgrounds = builder->backgroundField()->choice();
        backgrounds->setFocus();
        backgrounds->showPopup();
        settle();
        // Row 2 is the third background, since rows count from 0. Setting the current index only
        // moves the highlight; the Return key after it makes the choice.
        backgrounds->view()->setCurrentIndex(backgrounds->model()->index(2, 0));
        QTest::keyClick(backgrounds->view(), Qt::Key_Return);
        settle();
        // The rows of the list stand in the order of the home's backgrounds, so row 2 must put
        // element 2 on the stage.
        EXPECT_EQ(stage().input().background, homeScreen().home()._backgrounds[2]);
        const std::size_t targets = stage().input().values.stageTargets.size();
        // The card is looked up again for each button, so the test does not rely on the builder
        // card outliving the stage changes its own buttons cause.
        click(cardOf<StageBuilderConfig>()->addTargetButton());
        EXPECT_EQ(stage().input().values.stageTargets.size(), targets + 1);
        click(cardOf<StageBuilderConfig>()->saveButton());
        auto* dialog = qobject_cast<SimpleNameDialog*>(root->dialogs()->top());
        ASSERT_NE(dialog, nullptr);
        // Escape leaves the dialog without confirming a name. The step checks that the dialog
        // opens and goes away, not that a stage is stored.
        QTest::keyClick(dialog->field(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(root->dialogs()->count(), 0);
    });

    // Filled by the next step and fired by the one after it, so it lives outside both lambdas.
    std::vector<PlannedShot> plan;
    step("Bill Drill → START → the start signal", [&] {
        toCentre();
        TrainingScenarioCard* bill = centreCard("Bill Drill");
        ASSERT_NE(bill, nullptr);
        click(bill->openButton());
        ASSERT_TRUE(stage().isVisible());
        // Counted before the click, so that a beep from an earlier start cannot be taken for this
        // one.
        const std::size_t beeps = timerHost.callsOf("beep").size();
        click(stage().shotControl());
        ASSERT_TRUE(runUntil([&] { return timerHost.callsOf("beep").size() > beeps; }));
        // The picture of the running stage is what the camera films from now on.
        filmScreen();
        // 24 frames are 24 / 30 = 0.8 s of camera time with a still picture before the first
        // pulse.
        deliverFrames(24);

        const std::vector<QPointF> a = pointsInZone("A", 4);
        const std::vector<QPointF> c = pointsInZone("C", 1);
        ASSERT_EQ(a.size(), 4u);
        ASSERT_EQ(c.size(), 1u);
        // A point near the left edge at half height; the assertion after it makes sure that it
        // scores as a miss in this layout.
        const QPointF off(stage().width() * 0.12, stage().height() * 0.5);
        ASSERT_FALSE(scoreAt(off).hit);
        // Keeps the same point in two forms: as a fraction of the root's picture, where the camera
        // will see it, and as the score that the core gives its stage pixels.
        const auto planned = [&](const char* what, QPointF p) {
            plan.push_back({what, pictureOf(&stage(), p), scoreAt(p)});
        };
        // The miss stands fifth and the other zone third, so a shot that was lost or numbered
        // wrongly would show up as a wrong zone in the rows. The next step expects the result
        // after the sixth shot with no STOP pressed, so the number of shots counts too.
        planned("A", a[0]);
        planned("A", a[1]);
        planned("C", c[0]);
        planned("A", a[2]);
        planned("off the target", off);
        planned("A", a[3]);
    });

    step("six laser pulses → the live run → the run ends by its own rule → the result dialog", [&] {
        // Spot sizes and pulse lengths vary from shot to shot. Both arrays are indexed together
        // with the plan, so a longer plan needs more entries here.
        const double sigmas[] = {2.0, 2.5, 3.0, 2.0, 2.5, 3.0};
        const int lengths[] = {2, 3, 4, 3, 2, 4};
        for (std::size_t i = 0; i < plan.size(); ++i) {
            SCOPED_TRACE(std::string("shot ") + std::to_string(i + 1) + " " + plan[i].what);
            firePulse(plan[i].picture, sigmas[i], lengths[i], milliseconds(400));
        }
        settle();
        // The dialog is expected without a further wait: firePulse settles after each frame, so
        // the last shot has already been handled.
        auto* dialog = qobject_cast<SceneSessionDialog*>(root->dialogs()->top());
        ASSERT_NE(dialog, nullptr) << "no result dialog";
        const SessionRecord& record = dialog->record();
        ASSERT_EQ(record.shots.size(), plan.size());
        int score = 0, hits = 0;
        for (const ShotRow& row : record.shots) {
            ASSERT_GE(row.number, 1);
            // Rows are matched by their number, which starts at 1, and not by their place in the
            // list: row number 3 is compared with plan[2].
            const PlannedShot& shot = plan[std::size_t(row.number - 1)];
            SCOPED_TRACE(row.number);
            EXPECT_EQ(row.zone, shot.score.name);
            EXPECT_EQ(row.points, shot.score.points);
            EXPECT_EQ(row.isHit, shot.score.hit);
            // Each pulse moves the manual clock on by 400 ms, so every split after the first is
            // 0.4 s; the first shot has none before it and its split is its own time. The camera
            // frames in between run on the other clock and add nothing.
            EXPECT_NEAR(row.split, row.number == 1 ? row.time : 0.4, 1e-6);
            score += shot.score.points;
            hits += shot.score.hit ? 1 : 0;
        }
        EXPECT_EQ(record.score, score);
        EXPECT_EQ(record.status, "complete");
        ASSERT_EQ(dialog->tiles().size(), 6u);
        EXPECT_EQ(dialog->tiles()[1]->label(), QStringLiteral("PUNKTY"));
        EXPECT_EQ(dialog->tiles()[1]->value(), QString::number(score));
        // The third tile shows hits and misses: five hits out of six read "5 / 1".
        EXPECT_EQ(dialog->tiles()[2]->value(), QString("%1 / %2").arg(hits).arg(6 - hits));
        EXPECT_EQ(dialog->table()->rows().size(), 6u);
        click(dialog->closeButton());
    });

    step("the session in the history file; a restarted program lists it in the session card, whose CSV holds its shots",
         [&] {
        std::vector<SessionRecord> stored;
        ASSERT_TRUE(pumpEventsUntil([&] {
            // Read afresh on each try; a file that is missing, or whose first record is not
            // complete yet, keeps the wait going.
            stored = storedHistory();
            return !stored.empty() && stored.front().status == "complete";
        }));
        // The calibration, the builder and the favourites steps must not have left a session, so
        // the run of the six shots stands alone.
        ASSERT_EQ(stored.size(), 1u);
        const SessionRecord run = stored.front();
        EXPECT_EQ(run.scenarioName, "Bill Drill");
        ASSERT_EQ(run.shots.size(), 6u);

        // HOME stays the same while the root, the engine and the bridge are made anew, so what the
        // card lists below can only come from the disk. Widgets found before this line no longer
        // exist.
        restartProgram();
        skipTheFilm();
        click(centre().topBar()->button(3));
        auto* card = cardOf<SessionHistoryCard>();
        ASSERT_NE(card, nullptr);
        // The card loads its history after it is shown; counting the rows earlier could meet a
        // list that is still empty.
        ASSERT_TRUE(runUntil([&] { return !card->state()._loading; }));
        ASSERT_EQ(card->list()->rows().size(), 1u);
        SessionHistoryRow* row = card->list()->rows()[0];
        EXPECT_EQ(row->text(), "Bill Drill");
        EXPECT_EQ(row->entry().shots(), 6);

        click(card->csvButton());
        std::vector<std::string> lines;
        ASSERT_TRUE(runUntil([&] {
            lines.clear();
            // The whole HOME is searched, so the test does not depend on the export's folder. HOME
            // began empty, and lines of a second CSV would be added to the same list and break the
            // count below.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(home->path().toStdString())) {
                if (entry.path().extension() != ".csv") continue;
                const auto text = readWholeFile(entry.path());
                std::string line;
                for (std::istringstream in(text.value_or("")); std::getline(in, line);) lines.push_back(line);
            }
            return !lines.empty();
        }));
        ASSERT_EQ(lines.size(), 1 + run.shots.size());  // the header, then one row per shot
        for (std::size_t i = 0; i < run.shots.size(); ++i) {
            const ShotRow& shot = run.shots[i];
            SCOPED_TRACE(lines[i + 1]);
            // rfind from position 0 can match only at the very start, so this asks whether the
            // line begins with the quoted session id.
            EXPECT_EQ(lines[i + 1].rfind("\"" + run.id + "\"", 0), 0u);
            // Zone and points must be neighbouring quoted fields: zone A with 5 points is looked
            // for as "A","5", in the row of the same shot.
            const std::string zoneAndPoints = "\"" + shot.zone + "\",\"" + std::to_string(shot.points) + "\",";
            EXPECT_NE(lines[i + 1].find(zoneAndPoints), std::string::npos);
        }
    });

    step("after the restart: the stored profile checked again", [&] {
        // The restart cleared the opened camera, so this waits for the one that the new bridge
        // opens.
        ASSERT_TRUE(runUntil([&] { return *camera->opened != nullptr; }));
        // The panel is still open from the session card, so the section is changed through its
        // side menu and not through the centre's top bar.
        click(panel().sideMenu()->button(PanelSectionId::settings));
        filmScreen();
        deliverFrames(5);
        // No new calibration is started: the check uses the profile that the first calibration
        // left on disk before the restart.
        click(calibrationPanel()->recheckButton());
        runCalibration();
        EXPECT_EQ(calibrationPanel()->status()->text(), readyStatus);
    });

    step("steel arena → START → two plates fall → the arena's session stored", [&] {
        toCentre();
        TrainingScenarioCard* arena = centreCard("Steel Arena");
        ASSERT_NE(arena, nullptr);
        click(arena->openButton());
        // This screen lies directly on the route stack, without a GameScreenPage around it, so
        // openGameCard would give null here.
        auto* screen = qobject_cast<ReactiveTrainingScreen*>(root->routes()->top());
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(runUntil([&] { return !screen->controller().loading(); }));
        click(screen->controlsBar()->startButton());
        ASSERT_TRUE(runUntil([&] { return screen->controller().model().ready(); }));
        // Filmed only once the model is ready, so that the camera sees the arena as it will be
        // shot at and not the screen before it.
        filmScreen();
        deliverFrames(24);
        QWidget* scene = screen->controller().sceneKey().widget();
        ASSERT_NE(scene, nullptr);
        const QSizeF size = screen->controller().sceneSize();
        for (int plate : {0, 1}) {
            // center gives pixels of the scene widget; pictureOf then adds the widget's place in
            // the root and turns the sum into a fraction of the picture.
            const Point centre = screen->controller().model().center(plate, Size{size.width(), size.height()});
            firePulse(pictureOf(scene, QPointF(centre.x, centre.y)), 2.0, 3, milliseconds(400));
        }
        const auto& fallen = screen->controller().model().hitTimes;
        EXPECT_TRUE(fallen[0].has_value());
        EXPECT_TRUE(fallen[1].has_value());
        const std::filesystem::path folder = ArenaHistory::localDirectory("steel_arena_sessions");
        // The file is expected after these two plates; the step does not wait for the model to
        // report the end of the run.
        ASSERT_TRUE(runUntil([&] {
            // With the error code, a folder that does not exist yet gives an empty loop in place
            // of an exception, and the wait goes on.
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                if (entry.path().extension() == ".json") return true;
            }
            return false;
        }));
    });

    step("arena's back control → clay range card → START → a mouse shot at a clay in flight → back to the centre", [&] {
        auto* arena = qobject_cast<ReactiveTrainingScreen*>(root->routes()->top());
        ASSERT_NE(arena, nullptr);
        // The step before left the arena open on purpose, so the way back to the centre is tested
        // here.
        click(arena->findChild<QToolButton*>(QStringLiteral("scene-back")));
        ASSERT_TRUE(runUntil([&] { return centre().isVisible(); }));
        TrainingScenarioCard* clays = centreCard("Rzutki — Clay Range");
        ASSERT_NE(clays, nullptr);
        click(clays->openButton());
        auto* page = qobject_cast<GameScreenPage*>(root->routes()->top());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(runUntil([&] { return page->shell() && !page->shell()->controller().loading(); }));
        ReactiveTrainingScreen* screen = page->shell();
        click(screen->controlsBar()->startButton());
        // An unchecked cast: it holds because this card opens the clay game, and another card's
        // model must not be read this way.
        const auto& range = static_cast<const ClayModel&>(screen->controller().model());
        // launched() is tested first, since back() needs a list that is not empty.
        ASSERT_TRUE(runUntil([&] { return range.launched() > 0 && range.clays.back()->active(range.elapsed()); }));
        const QSizeF size = screen->controller().sceneSize();
        // Unlike the arena's center, this position is a fraction of the scene: (0.5, 0.25) on 1920
        // × 1080 is clicked at (960, 270). The manual clock stands still between this line and the
        // click, so the clay is still there.
        const Point at = range.clays.back()->position(Size{size.width(), size.height()}, range.elapsed());
        QTest::mouseClick(screen->targetsLayer(), Qt::LeftButton, {},
                          QPointF(at.x * size.width(), at.y * size.height()).toPoint());
        // The step asks for one recorded shot that came from the mouse; whether the clay broke is
        // not checked.
        ASSERT_EQ(range.shots.size(), 1u);
        EXPECT_EQ(range.shots[0].source, "mouse");
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("scene-back")), Qt::LeftButton);
        ASSERT_TRUE(runUntil([&] { return centre().isVisible(); }));
    });

    step("sport duel card → START → mouse shots down to the golden plate → the duel stored and listed in its history",
         [&] {
        TrainingScenarioCard* duel = centreCard("Pojedynek sportowy");
        ASSERT_NE(duel, nullptr);
        click(duel->openButton());
        auto* page = qobject_cast<GameScreenPage*>(root->routes()->top());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(runUntil([&] { return page->shell() && !page->shell()->controller().loading(); }));
        ReactiveTrainingScreen* screen = page->shell();
        click(screen->controlsBar()->startButton());
        const ArenaModel& model = screen->controller().model();
        ASSERT_TRUE(runUntil([&] { return model.ready(); }));
        const QSizeF size = screen->controller().sceneSize();
        // All six shots fall at the same manual time, in the order of the plates' indices; the
        // golden one has to be the last to fall.
        for (int plate = 0; plate < 6; ++plate) {
            const Point at = model.center(plate, Size{size.width(), size.height()});
            QTest::mouseClick(screen->targetsLayer(), Qt::LeftButton, {}, QPointF(at.x, at.y).toPoint());
        }
        ASSERT_EQ(model.cleared(), 6) << "the golden plate falls last";
        const std::string run = model.sessionId;
        const std::filesystem::path stored = ArenaHistory::localDirectory("sport_duel_sessions") / (run + ".json");
        ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(stored); }));
        QToolButton* history = nullptr;
        // The button is found by its Polish tooltip, so this needs the language set back by the
        // earlier step.
        for (QToolButton* button : screen->findChildren<QToolButton*>()) {
            if (button->toolTip() == QStringLiteral("Historia treningów")) history = button;
        }
        ASSERT_NE(history, nullptr);
        click(history);
        // The entry is looked for under the root, because the history opens outside the game's
        // screen. It is left open, and the next step closes it.
        ASSERT_TRUE(runUntil([&] {
            return root->findChild<QWidget*>(QStringLiteral("history-entry-") + QString::fromStdString(run));
        }));
    });

    step("duel's history closed and its back control → qualification card → START with the distance measured → "
         "mouse shots through stage 1 → NEXT → PRZERWIJ PRZEBIEG: the report, the run stored and listed in the "
         "course's history", [&] {
        while (root->dialogs()->count() > 0) root->dialogs()->closeTop();
        settle();
        auto* duel = qobject_cast<GameScreenPage*>(root->routes()->top());
        ASSERT_NE(duel, nullptr);
        click(duel->shell()->findChild<QToolButton*>(QStringLiteral("scene-back")));
        ASSERT_TRUE(runUntil([&] { return centre().isVisible(); }));
        TrainingScenarioCard* card = centreCard("FBI Qualification — 2019");
        ASSERT_NE(card, nullptr);
        click(card->openButton());
        auto* course = qobject_cast<FbiQualificationScreen*>(root->routes()->top());
        ASSERT_NE(course, nullptr);
        ASSERT_TRUE(runUntil([&] { return !course->loading(); }));
        click(course->controlPanel()->startButton());
        // The dialog is filled in when it comes up and passed over when it does not, so the step
        // works with or without a stored distance.
        if (auto* distance = qobject_cast<DistanceCalibrationDialog*>(root->dialogs()->top())) {
            distance->distanceField()->setText(QStringLiteral("3"));
            distance->widthField()->setText(QStringLiteral("3"));
            click(distance->applyButton());
        }
        // Turns of 20 ms find the start of the running phase closely, so little of the stage's
        // time is gone before the first shot. The limit is then 400 × 20 ms = 8 s.
        ASSERT_TRUE(runUntil([&] { return course->model()->phase() == QualificationPhase::running; },
                             std::chrono::milliseconds(20)));
        // The number of shots comes from the stage itself; the shots are 300 ms apart on the
        // manual clock.
        for (int shot = 0; shot < course->model()->stage().rounds; ++shot) {
            QTest::mouseClick(course->boardLayer(), Qt::LeftButton, {}, course->boardRect().center().toPoint());
            scheduler.advance(std::chrono::milliseconds(300));
        }
        // The sum of all rounds of the first stage at the centre of the board. The same 12 returns
        // in the history row at the end of the step.
        EXPECT_EQ(course->model()->totalPoints(), 12);
        ASSERT_TRUE(runUntil([&] { return course->model()->phase() == QualificationPhase::review; }));
        click(course->controlPanel()->nextButton());
        // The second stage must have come to rest before the run is stopped, so the interruption
        // falls into a stage that has been reached and not into the change between stages.
        ASSERT_TRUE(runUntil([&] { return !course->moving(); }));
        click(course->controlPanel()->stopButton());
        auto* report = qobject_cast<QualificationReport*>(root->dialogs()->top());
        ASSERT_NE(report, nullptr);
        // A run stopped by hand is marked as interrupted, yet the checks below expect it on disk
        // and in the history like any other.
        EXPECT_EQ(report->session().status(), "interrupted");
        click(report->closeButton());
        const std::filesystem::path folder = ArenaHistory::localDirectory(FbiQualificationScreen::storageKey);
        ASSERT_TRUE(runUntil([&] {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                if (entry.path().extension() == ".json") return true;
            }
            return false;
        }));
        click(course->topBar()->historyButton());
        auto* listed = qobject_cast<QualificationHistoryDialog*>(root->dialogs()->top());
        ASSERT_NE(listed, nullptr);
        ASSERT_EQ(listed->rows().size(), 1u);
        EXPECT_EQ(listed->rows()[0]->text(), QStringLiteral("12/100 pkt • Pełny przebieg 2019"));
        click(listed->closeButton());
        click(course->topBar()->backButton());
        ASSERT_TRUE(runUntil([&] { return centre().isVisible(); }));
    });

    step("\"Kolor i komenda\" card → START → each command heard → the commanded panel shot → stored and "
         "listed", [&] {
        // Set up before the game opens, so that the first command already finds a host that
        // answers. It lives for this step only.
        testing::FakeHost voice(NativeCommandAudio::channelName);
        voice.answer("play", ChannelValue(true));
        voice.answer("cancel", ChannelValue());
        ReactiveTrainingScreen* screen = openGameCard("Kolor i komenda");
        ASSERT_NE(screen, nullptr);
        click(screen->controlsBar()->startButton());
        const auto& drill = static_cast<const DrillModel&>(screen->controller().model());
        const QSizeF size = screen->controller().sceneSize();
        for (int round = 1; round <= drill.settings.rounds; ++round) {
            SCOPED_TRACE(round);
            // The model counts rounds from 0 and the loop from 1: the third pass waits for
            // drill.round == 2.
            ASSERT_TRUE(runUntil([&] { return drill.round + 1 == round && drill.accepting(); }));
            // One command for each round so far: in round 3 exactly three calls, so both a command
            // left out and one played twice would fail.
            EXPECT_EQ(voice.callsOf("play").size(), std::size_t(round));
            // The panel to shoot is read only once the round accepts shots, because commandSlot
            // belongs to the current round.
            const Point panel = drill.center(drill.commandSlot, Size{size.width(), size.height()});
            QTest::mouseClick(screen->targetsLayer(), Qt::LeftButton, {}, QPointF(panel.x, panel.y).toPoint());
            settle();
        }
        // Each round was answered with a shot at its commanded panel, so the hits must equal the
        // rounds.
        expectStoredAndListed(*screen, "drill_command_sessions", drill.settings.rounds);
        leaveScene(*screen);
    });

    step("\"Kaskada stalowa\" card → START → each rising plate shot → stored and listed", [&] {
        ReactiveTrainingScreen* screen = openGameCard("Kaskada stalowa");
        ASSERT_NE(screen, nullptr);
        click(screen->controlsBar()->startButton());
        const auto& cascade = static_cast<const ChallengeModel&>(screen->controller().model());
        const QSizeF size = screen->controller().sceneSize();
        const Size scene{size.width(), size.height()};
        for (int plate = 0; plate < ArenaModel::plateCount; ++plate) {
            SCOPED_TRACE(plate);
            // The next plate has risen far enough that a shot at its centre hits it.
            ASSERT_TRUE(runUntil([&] {
                const std::optional<int> next = cascade.nextInOrder();
                // The model's own hit test decides when to shoot. An empty next, with no plate
                // due, keeps the wait going and is not compared.
                return next && cascade.targetAt(cascade.center(*next, scene), scene) == next;
            }, milliseconds(50)));
            // The clock has not moved since the wait ended, so the plate and its centre are the
            // ones just tested and the optional holds a value.
            const Point centre = cascade.center(*cascade.nextInOrder(), scene);
            QTest::mouseClick(screen->targetsLayer(), Qt::LeftButton, {}, QPointF(centre.x, centre.y).toPoint());
            settle();
            // Checked after each shot, so a shot that felled nothing is reported at its own plate
            // and not at the end.
            EXPECT_EQ(cascade.cleared(), plate + 1);
        }
        expectStoredAndListed(*screen, "challenge_cascade_sessions", ArenaModel::plateCount);
        leaveScene(*screen);
    });
}

// A calibration whose board the camera cannot see for a whole attempt (a hand
// over the lens) ends with the host's failure text; the profile stored by the
// calibration before it stays on disk, untouched, and its re-check brings that
// calibration back into force.
TEST_F(ShooterRoadTest, ACalibrationThatCannotSeeItsBoardFailsAndKeepsTheStoredProfile) {
    step("a first calibration", [&] {
        startProgram();
        skipTheFilm();
        ASSERT_TRUE(runUntil([&] { return *camera->opened != nullptr; }));
        openSettings();
        filmScreen();
        deliverFrames(5);
        click(calibrationPanel()->calibrateButton());
        runCalibration();
        ASSERT_EQ(calibrationPanel()->status()->text(), readyStatus);
    });
    // Read before the second calibration and compared after it, in the same step.
    std::optional<std::string> profile;
    step("a second calibration filmed through a covered lens", [&] {
        profile = readWholeFile(CameraCalibration::profileFile());
        ASSERT_TRUE(profile.has_value());
        filmed.setCovered(true);
        click(calibrationPanel()->calibrateButton());
        // The board is shown and asked for; the host sees black frames until its time limit.
        ASSERT_TRUE(runUntil([&] {
            // Each turn delivers one black frame and skips 15 more, so the camera clock gains 16 /
            // 30, about 0.53 s, while the manual clock gains 0.1 s. The host's time limit is
            // reached long before the 400 turns are used up.
            deliverFrame();
            passCameraTime(0.5);
            return !engine->calibrating();
        }));
        // Only the beginning is compared, so the list of points may go on after the third.
        EXPECT_TRUE(calibrationPanel()->status()->text().startsWith("Brak stabilnego odczytu punktów: 1, 2, 3"))
            << calibrationPanel()->status()->text().toStdString();
        // The stored profile alone does not make the badge ready: after the failure it has to be
        // checked again first.
        EXPECT_NE(homeScreen().topBar().badge()->state(), CalibrationStatusBadge::State::ready);
        // The whole content is compared, so rewriting the file with other values would fail as
        // well.
        EXPECT_EQ(readWholeFile(CameraCalibration::profileFile()), profile);
    });
    step("the stored profile checked again", [&] {
        // The lens must be clear before the check, which films the board again.
        filmed.setCovered(false);
        click(calibrationPanel()->recheckButton());
        runCalibration();
        EXPECT_EQ(calibrationPanel()->status()->text(), readyStatus);
        EXPECT_EQ(homeScreen().topBar().badge()->state(), CalibrationStatusBadge::State::ready);
    });
}

// The host lists no camera: the program opens, the camera card and the badge
// say so, nothing waits for a camera, and a mouse shot still scores.
class NoCameraRoadTest : public ShooterRoadTest {
protected:
    // Leaves camera null, so deliverFrame does nothing here and steps must not read
    // camera->opened.
    NoCameraRoadTest() : ShooterRoadTest(Camera::none) {}
};

TEST_F(NoCameraRoadTest, TheProgramOpensSaysThereIsNoCameraAndScoresAMouseShot) {
    step("first screen → training centre", [&] {
        startProgram();
        skipTheFilm();
    });
    step("the camera card and the badge", [&] {
        openSettings();
        auto* card = cardOf<CameraConfigCard>();
        ASSERT_TRUE(runUntil([&] { return card->statusRow()->shownValue() == "brak wykrytej kamery"; }))
            << card->statusRow()->shownValue().toStdString();
        // With nothing to choose from, the list is hidden and not shown empty.
        EXPECT_FALSE(card->cameraList()->dropDown()->isVisible());
        CalibrationStatusBadge* badge = homeScreen().topBar().badge();
        EXPECT_EQ(badge->state(), CalibrationStatusBadge::State::missing);
        EXPECT_EQ(badge->text(), "BRAK KALIBRACJI");
        // A calibration started anyway ends at the host's time limit with its text.
        click(calibrationPanel()->calibrateButton());
        ASSERT_TRUE(runUntil([&] {
            // No frame is delivered; the camera clock alone moves, 30 frames or 1 s a turn, until
            // the host gives up.
            passCameraTime(1);
            return !engine->calibrating();
        }));
        // Only the presence of a failure text is checked, not its wording.
        EXPECT_FALSE(calibrationPanel()->status()->text().isEmpty());
        EXPECT_EQ(badge->state(), CalibrationStatusBadge::State::missing);
    });
    step("Bill Drill → START → a mouse shot scores", [&] {
        toCentre();
        click(centreCard("Bill Drill")->openButton());
        const std::size_t beeps = timerHost.callsOf("beep").size();
        click(stage().shotControl());
        ASSERT_TRUE(runUntil([&] { return timerHost.callsOf("beep").size() > beeps; }));
        const std::vector<QPointF> a = pointsInZone("A", 1);
        ASSERT_EQ(a.size(), 1u);
        // Puts half a second of the run's time before the shot.
        scheduler.advance(milliseconds(500));
        // Clicked in the stage's own pixels, the same units that pointsInZone gives, so no
        // conversion to the root's picture is needed.
        QTest::mouseClick(&stage(), Qt::LeftButton, {}, a[0].toPoint());
        settle();
        click(stage().shotControl());  // STOP: the result of the run
        auto* dialog = qobject_cast<SceneSessionDialog*>(root->dialogs()->top());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->record().shots.size(), 1u);
        EXPECT_EQ(dialog->record().shots[0].zone, "A");
        // The run holds this one shot, so its score must equal what the scoring core gives the
        // clicked point.
        EXPECT_EQ(dialog->record().score, scoreAt(a[0]).points);
    });
}

}  // namespace
}  // namespace tarvona
