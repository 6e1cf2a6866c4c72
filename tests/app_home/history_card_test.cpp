#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/main/session_history_card.h"
#include "app/main/session_history_list.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_scenario_card.h"
#include "app/scene/arena_history.h"
#include "app/scene/arena_model.h"
#include "app/scene/reactive_training_screen.h"
#include "app/ui/route_stack.h"
#include "tests/app_home/home_fixture.h"

namespace fs = std::filesystem;

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// A home in the root, its timer host answering at once, the start signal without delay.
class HistoryCardHomeTest : public testing::HomeTest {
protected:
    TrainerHomeScreen* screen = new TrainerHomeScreen(scheduler);
    TrainerHome& home = screen->home();
    std::unique_ptr<TarvonaSystemApp> root;

    void SetUp() override {
        HomeTest::SetUp();
        store("training_timer_settings.json", R"({"voice": false, "randomDelay": false, "fixedDelay": 0})");
        for (const char* method : {"prepare", "speakReady", "beep"}) timerHost.answer(method, ChannelValue{true});
        timerHost.answer("cancel", ChannelValue{});
        root = std::make_unique<TarvonaSystemApp>(screen);
        root->resize(1920, 1080);
        root->show();
        ASSERT_TRUE(pumpEventsUntil([&] { return home._historyLoaded->completed() && home._stagesLoaded->completed(); }));
        testing::waitForFileQueue();
    }
    void TearDown() override {
        root.reset();
        HomeTest::TearDown();
    }

    // The centre's card of a game or stage by its name.
    const TrainingScenarioCard* centreCard(const std::string& name) const {
        for (const TrainingScenarioCard* card : screen->centre().cards()) {
            if (card->record().name == name) return card;
        }
        return nullptr;
    }
};

TEST_F(HistoryCardHomeTest, ASteelArenaRunAppearsInTheHistoryOnceTheArenaIsClosed) {
    const TrainingScenarioCard* arenaCard = centreCard("Steel Arena");
    ASSERT_NE(arenaCard, nullptr);
    arenaCard->openButton()->click();
    auto* arena = qobject_cast<ReactiveTrainingScreen*>(root->routes()->top());
    ASSERT_NE(arena, nullptr);
    ReactiveSceneController& controller = arena->controller();
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller.loading() && controller.history().loaded(); }));
    controller.pressStart();
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller.model().awaitSignal; }));
    const QSizeF scene = controller.sceneSize();
    const Point plate = controller.model().center(0, Size{scene.width(), scene.height()});
    controller.pressAt(QPointF(plate.x, plate.y));

    // Leaving saves the started run.
    const QPointer<ReactiveTrainingScreen> shown(arena);
    QTest::keyClick(arena, Qt::Key_Escape);
    ASSERT_TRUE(pumpEventsUntil([&] { return !shown; }));
    const fs::path folder = ArenaHistory::localDirectory();
    ASSERT_TRUE(pumpEventsUntil([&] { return fs::exists(folder) && !fs::is_empty(folder); }));

    auto* card = new SessionHistoryCard({}, {}, {}, screen);
    card->show();
    ASSERT_TRUE(pumpEventsUntil([&] { return !card->state()._loading; }));
    ASSERT_EQ(card->list()->rows().size(), 1u);
    EXPECT_EQ(card->list()->rows()[0]->text(), "Steel Arena");
    EXPECT_EQ(card->list()->rows()[0]->entry().shots(), 1);
}

}  // namespace
}  // namespace tarvona
