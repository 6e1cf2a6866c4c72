/*
 * Follows runs into the history card of the training centre and from its rows into their dialogs.
 * One test shoots a Steel Arena run, which the arena stores in its own folder on closing; the
 * other puts a record straight into the home's sessions and also uses the exports. The card shows
 * both sources in one list. It reads the scene folders after it is opened, so an arena run must be
 * on disk before HISTORIA is clicked.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <chrono>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <filesystem>

#include "app/main/arena_session_dialog.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_section_window.h"
#include "app/main/session_history_card.h"
#include "app/main/session_history_list.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_center_top_bar.h"
#include "app/main/training_scenario_card.h"
#include "app/scene/arena_history.h"
#include "app/scene/arena_model.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/scene_session_dialog.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/route_stack.h"
#include "tests/support/training_centre_cards.h"
#include "tests/app_home/live_run_fixture.h"

namespace fs = std::filesystem;

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// The training centre of a started home whose timer host answers at once, the
// start signal without a pause.
class HistoryCardHomeTest : public testing::LiveRunTest {
protected:
    void SetUp() override {
        LiveRunTest::SetUp();
        // The flag alone shows nothing; the signal brings up the centre, whose buttons must be
        // visible before click() accepts them.
        home._trainingCenterVisible = true;
        Q_EMIT home.changed();
        testing::drainEvents();
    }

    // The centre's card of a game or stage by its name.
    const TrainingScenarioCard* centreCard(const std::string& name) const {
        return testing::centreCardNamed(screen->centre(), name);
    }
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        testing::drainEvents();
    }
    // HISTORIA in the training centre, then the history card once it has read the scene folders.
    SessionHistoryCard* openHistoryFromTheCentre() {
        click(screen->centre().topBar()->button(3));
        ProjectionSectionWindow* window = screen->panel().sectionWindow();
        if (!window || window->cards().empty()) return nullptr;
        auto* card = qobject_cast<SessionHistoryCard*>(window->cards().front());
        // A timeout is not reported here: the card is returned all the same, and the caller's
        // check of its rows fails instead.
        if (card) pumpEventsUntil([&] { return !card->state()._loading; });
        return card;
    }
    template <typename Dialog>
    Dialog* shownDialog() const {
        // Null for a dialog of another class too, so a caller's null check also proves that the
        // row opened the right kind.
        return qobject_cast<Dialog*>(root->dialogs()->top());
    }
    // Waits until the dialog stack is empty, so it suits only a dialog with no other beneath it.
    void closeDialog(QAbstractButton* close) {
        click(close);
        ASSERT_TRUE(pumpEventsUntil([&] { return root->dialogs()->top() == nullptr; }));
    }
};

TEST_F(HistoryCardHomeTest, ASteelArenaRunAppearsInTheHistoryOnceTheArenaIsClosed) {
    const TrainingScenarioCard* arenaCard = centreCard("Steel Arena");
    ASSERT_NE(arenaCard, nullptr);
    arenaCard->openButton()->click();
    auto* arena = qobject_cast<ReactiveTrainingScreen*>(root->routes()->top());
    ASSERT_NE(arena, nullptr);
    ReactiveSceneController& controller = arena->controller();
    // Starting waits for the arena's stored history as well as its scene, so the new run is added
    // to a list already read.
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller.loading() && controller.history().loaded(); }));
    controller.pressStart();
    // The arena runs on the home's clock, which moves only by hand here.
    ASSERT_TRUE(pumpEventsUntil([&] {
        scheduler.advance(std::chrono::milliseconds(50));
        return !controller.model().awaitSignal;
    }));
    const QSizeF scene = controller.sceneSize();
    // The plate's centre is worked out for the current scene size, so the press lands on plate 0
    // whatever the window measures.
    const Point plate = controller.model().center(0, Size{scene.width(), scene.height()});
    controller.pressAt(QPointF(plate.x, plate.y));

    // Leaving saves the started run.
    const QPointer<ReactiveTrainingScreen> shown(arena);
    // The guarded pointer turns null when the screen is destroyed. From then on arena and
    // controller refer to a dead object and must not be used.
    QTest::keyClick(arena, Qt::Key_Escape);
    ASSERT_TRUE(pumpEventsUntil([&] { return !shown; }));
    const fs::path folder = ArenaHistory::localDirectory();
    // Existence is tested first because is_empty throws on a missing path. The wait is needed
    // since the file may appear after the screen has gone.
    ASSERT_TRUE(pumpEventsUntil([&] { return fs::exists(folder) && !fs::is_empty(folder); }));

    SessionHistoryCard* card = openHistoryFromTheCentre();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->list()->rows().size(), 1u);
    SessionHistoryRow* row = card->list()->rows()[0];
    EXPECT_EQ(row->text(), "Steel Arena");
    // One press was made on the plate, so the stored run has one shot.
    EXPECT_EQ(row->entry().shots(), 1);
    click(row);
    auto* details = shownDialog<ArenaSessionDialog>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->titleText(), "Steel Arena");
    closeDialog(details->closeButton());
}

TEST_F(HistoryCardHomeTest, HistoriaInTheCentreLeadsByClicksToARunsResultAndItsExports) {
    SessionRecord run;
    run.id = "2026-03-05T10:00:00.000";
    run.scenarioName = "Bill Drill";
    run.finishedAt = *readRecordTime("2026-03-05T10:01:00.000");
    run.totalTime = 4;
    run.score = 10;
    // A first shot's split is counted from the start and so equals its time, 2.5; its 10 points
    // make up the whole score.
    run.shots = {ShotRow{.number = 1, .time = 2.5, .split = 2.5, .points = 10, .zone = "A", .isHit = true}};
    home._sessions = {run};
    Q_EMIT home.changed();

    SessionHistoryCard* card = openHistoryFromTheCentre();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->list()->rows().size(), 1u);
    click(card->list()->rows()[0]);
    // A run from the home's sessions opens in this dialog, while the arena run above opens in
    // ArenaSessionDialog.
    auto* result = shownDialog<SceneSessionDialog>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->record().id, run.id);
    closeDialog(result->closeButton());

    click(card->csvButton());
    // Both exports report through the same status text, so the CSV one must be seen before the
    // report replaces it.
    ASSERT_TRUE(pumpEventsUntil([&] { return home._statusText == "eksport CSV"; }));
    click(card->reportButton());
    ASSERT_TRUE(pumpEventsUntil([&] { return home._statusText == "raport zapisany"; }));
    // A change of the home's runs keeps the card, its scene sessions and its day.
    home._sessions.push_back(run);
    // The copy gets an id of its own, so the list holds two distinct runs.
    home._sessions.back().id = "older";
    Q_EMIT home.changed();
    testing::drainEvents();
    // Compares addresses: the same card object must still be in the window, updated in place and
    // not built anew.
    EXPECT_EQ(screen->panel().sectionWindow()->cards().front(), card);
    EXPECT_EQ(card->list()->rows().size(), 2u);
}

}  // namespace
}  // namespace tarvona
