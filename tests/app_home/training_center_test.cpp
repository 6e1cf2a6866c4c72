#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollArea>
#include <memory>
#include <set>
#include <utility>

#include "app/l10n/tr_text.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "app/scene/training_center_games.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_center_top_bar.h"
#include "app/main/training_scenario_card.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// A game of the catalogue, registered as a game's own file registers it.
std::optional<TrainingCenterGameContext> openedGame;
StageConfiguration gameRecord() {
    StageConfiguration record;
    record.name = "Gra testowa";
    record.description = "sześć celów";
    record.category = "steel";
    record.builtIn = false;
    return record;
}
const TrainingCenterGameRegistrar testGame({.listPosition = 0,
                                            .record = gameRecord(),
                                            .open = [](const TrainingCenterGameContext& c) { openedGame = c; }});

// The centre of a home in a root, shown as the program opens.
class TrainingCenterTest : public testing::HomeTest {
protected:
    TrainerHomeScreen* screen = new TrainerHomeScreen(scheduler);
    TrainerHome& home = screen->home();
    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>(screen);
    TrainingCenterScreen& centre = screen->centre();

    void SetUp() override {
        testing::HomeTest::SetUp();
        openedGame.reset();
        root->resize(1920, 1080);
        root->show();
        ASSERT_TRUE(pumpEventsUntil([&] { return centre.isVisible(); }));
    }
    void TearDown() override {
        root.reset();
        testing::HomeTest::TearDown();
    }
    const TrainingScenarioCard* cardNamed(const std::string& name) const {
        for (const TrainingScenarioCard* card : centre.cards()) {
            if (card->record().name == name) return card;
        }
        return nullptr;
    }
};

TEST_F(TrainingCenterTest, TheGamesComeFirstThenOneCardPerStageAndOnlyTheActiveStageIsFramed) {
    const auto& cards = centre.cards();
    ASSERT_EQ(cards.size(), trainingCenterGames().size() + home._stages.size());
    EXPECT_EQ(cards.front()->record().name, "Gra testowa");
    for (std::size_t i = 0; i < home._stages.size(); ++i) {
        const TrainingScenarioCard* card = cards[trainingCenterGames().size() + i];
        EXPECT_EQ(card->record().name, home._stages[i].name);
        EXPECT_EQ(card->isSelected(), std::int64_t(i) == home._selectedStageIndex) << i;
    }
    // An index beyond the list frames the last stage.
    TrainingCenterInput input = home._trainingCenterInput();
    input.selectedStageIndex = 999;
    centre.setInput(input);
    EXPECT_TRUE(centre.cards().back()->isSelected());
    EXPECT_FALSE(centre.cards()[trainingCenterGames().size()]->isSelected());
}

TEST_F(TrainingCenterTest, CardsStayWhenOnlyTheStatusesChangeAndFollowTheWindowsWidthInColumns) {
    const std::vector<TrainingScenarioCard*> before = centre.cards();
    home._cameraStatus = QStringLiteral("brak kamer");
    Q_EMIT home.changed();
    EXPECT_EQ(centre.cards(), before);
    EXPECT_EQ(centre.topBar()->cameraPill()->value()->polish(), "brak kamer");

    struct Case {
        QSize window;
        int columns;
    };
    for (const Case& c : {Case{{1920, 1080}, 4}, Case{{1280, 720}, 3}, Case{{900, 700}, 2}, Case{{640, 480}, 1}}) {
        root->resize(c.window);
        ASSERT_TRUE(pumpEventsUntil([&] { return centre.cards()[0]->width() > 0 && centre.size() == c.window; }));
        testing::drainEvents();
        const auto& cards = centre.cards();
        int inFirstRow = 0;
        for (const TrainingScenarioCard* card : cards) inFirstRow += card->y() == cards[0]->y();
        EXPECT_EQ(inFirstRow, c.columns) << c.window.width();
        const double ratio = double(cards[0]->width()) / cards[0]->height();
        EXPECT_NEAR(ratio, c.columns == 1 ? 1.42 : 1.18, 0.02);
        EXPECT_LE(cards[0]->geometry().right(), centre.catalogue()->viewport()->width());
    }
}

TEST_F(TrainingCenterTest, AfterLeavingForAnotherStageAndComingBackEveryCardHasItsOwnPlaceInTheGrid) {
    for (const QSize window : {QSize(1920, 1080), QSize(800, 480)}) {
        root->resize(window);
        ASSERT_TRUE(pumpEventsUntil([&] { return centre.size() == window; }));
        testing::drainEvents();
        // Open a stage other than the selected one by its card, then come back as SCENY does.
        const std::size_t games = trainingCenterGames().size();
        const std::int64_t other = (home._selectedStageIndex + 1) % std::int64_t(home._stages.size());
        centre.cards()[games + std::size_t(other)]->openButton()->click();
        ASSERT_TRUE(pumpEventsUntil([&] { return !centre.isVisible(); }));
        home._openTrainingCenter();
        ASSERT_TRUE(pumpEventsUntil([&] { return centre.isVisible(); }));
        testing::drainEvents();
        ASSERT_EQ(home._selectedStageIndex, other);

        const auto& cards = centre.cards();
        const QSize size = cards[0]->size();
        std::set<std::pair<int, int>> places;
        for (const TrainingScenarioCard* card : cards) {
            EXPECT_EQ(card->size(), size);
            places.insert({card->y(), card->x()});
        }
        EXPECT_EQ(places.size(), cards.size()) << window.width();
        EXPECT_TRUE(cards[games + std::size_t(other)]->isSelected());
        EXPECT_GT(cards.back()->y(), cards.front()->y());
    }
}

TEST_F(TrainingCenterTest, TheTopBarShowsTheStatesAndFoldsIntoTwoRowsBelow1040) {
    TrainingCenterTopBar* bar = centre.topBar();
    for (const auto& [width, wide] : {std::pair{1040, true}, std::pair{1039, false}}) {
        root->resize(width, 720);
        EXPECT_EQ(bar->isWide(), wide) << width;
        EXPECT_EQ(bar->height(), wide ? 78 : 116);
        EXPECT_EQ(bar->cameraPill()->isVisible(), wide);
        EXPECT_EQ(bar->displayPill()->isVisible(), wide);
        EXPECT_TRUE(bar->calibrationPill()->isVisible());
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(bar->button(i)->isVisible());
            EXPECT_LE(bar->button(i)->geometry().right(), width);
        }
    }
    EXPECT_EQ(bar->calibrationPill()->value()->text(), "wymagana");
    EXPECT_EQ(bar->calibrationPill()->iconColour().rgba(), TrainingCenterTopBar::gold);
    recheckIdentity();  // a mapping in force
    Q_EMIT home.changed();
    EXPECT_EQ(bar->calibrationPill()->value()->text(), "gotowa");
    EXPECT_EQ(bar->calibrationPill()->iconColour().rgba(), TrainingCenterTopBar::green);

    AppLanguage::choose("en");
    home._displayStatus = QStringLiteral("Wykryte ekrany: 2");
    home._cameraStatus = QStringLiteral("sprawdzanie kamer");
    Q_EMIT home.changed();
    EXPECT_EQ(bar->displayPill()->value()->text(), "Displays detected: 2");
    EXPECT_EQ(bar->cameraPill()->value()->text(), "checking cameras");
    EXPECT_EQ(bar->calibrationPill()->label()->text(), "CALIBRATION");
    EXPECT_EQ(bar->button(1)->text(), "BUILD");
}

TEST_F(TrainingCenterTest, BuiltInTextsFollowTheLanguageAndTheUsersStayAsStored) {
    StageConfiguration own = home._stages.front();
    own.builtIn = false;
    own.name = "<b>Moja</b> NATURA";
    own.description = "ciemna hala / tarcza 15 m";
    home._stages.push_back(own);
    AppLanguage::choose("en");
    Q_EMIT home.changed();
    const TrainingScenarioCard* builtIn = cardNamed("NATURA");
    const TrainingScenarioCard* users = cardNamed("<b>Moja</b> NATURA");
    ASSERT_TRUE(builtIn && users);
    EXPECT_EQ(builtIn->name()->text(), "NATURE");
    EXPECT_EQ(users->name()->text(), "<b>Moja</b> NATURA");
    EXPECT_EQ(users->description()->text(), "ciemna hala / tarcza 15 m");
    ASSERT_NE(users->category(), nullptr);
    EXPECT_EQ(cardNamed("Gra testowa")->category()->polishWord(), "STEEL");
    EXPECT_EQ(builtIn->category()->shownWord(), "NATURE");
    EXPECT_GE(builtIn->category()->width(),
              QFontMetrics(builtIn->category()->font()).horizontalAdvance("NATURE"));
}

TEST_F(TrainingCenterTest, AGameCardOpensWithTheCalibrationFlagAndTheHomesTimerServices) {
    const TrainingScenarioCard* game = cardNamed("Gra testowa");
    ASSERT_NE(game, nullptr);
    game->openButton()->click();
    ASSERT_TRUE(openedGame.has_value());
    EXPECT_EQ(openedGame->centre, &centre);
    EXPECT_FALSE(openedGame->calibrationReady);
    EXPECT_EQ(openedGame->timerAudio, &home.trainingAudio());
    EXPECT_EQ(openedGame->timerStore, &home.timerStore());
    EXPECT_TRUE(home._trainingCenterVisible);  // the game's screen goes above the home
}

}  // namespace
}  // namespace tarvona
