/*
 * Drives a game page through loading, failure and the loaded scene, with loads that end when the
 * test says so. push() puts a page on the root and keeps the completion of each load in `loads`;
 * succeed() and fail() call one of them by its index, counted from 0. A success gives the page its
 * shell, and from then on sceneController() can serve the base fixture's helpers, so a test must
 * not use those helpers earlier. Closing the page destroys it, which the tests see by `page`
 * turning null.
 */
#include "app/scene/game_screen_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <vector>

#include "app/l10n/app_language.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/scene_laser_slot.h"
#include "app/steel_arena/steel_arena_screen.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_steel_arena/scene_fixture.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;
using testing::steelArenaKey;

using LoadDone = std::function<void(std::optional<GameSceneLoaded>)>;

// The steel arena behind a page whose loads the test ends by hand, on a root
// 1000 × 800 above a first screen.
class GameScreenPageTest : public testing::SceneFixture {
public:
    // The page texts in push() are written in Polish, so with this choice they show as given. The
    // choice is static and outlasts a test, hence it is made anew for each one.
    GameScreenPageTest() {
        AppLanguage::choose("pl");
        root->resize(1000, 800);
        root->show();
    }
    // Destroys the root and the page on it while `loads` and `page` still exist. Left to the
    // members' reverse order of destruction, the root would go after both of them.
    ~GameScreenPageTest() override { root.reset(); }

    // Needs a page with a shell: before a load has succeeded, or after the page has closed, this
    // would go through a null pointer.
    ReactiveSceneController& sceneController() const override { return page->shell()->controller(); }

    // Leaves the page in its loading state with one pending completion. The settings file is
    // written first, so that it is in place when the scene reads it.
    void push() {
        writeSettings(oneSecondStart());
        // The definition is null because it comes later, together with the history, in the
        // GameSceneLoaded of a successful load.
        page = new GameScreenPage({.title = QStringLiteral("STEEL ARENA"),
                                   .failure = QStringLiteral("Nie udało się wczytać sceny lub ustawień."),
                                   .retry = QStringLiteral("PONÓW")},
                                  [this](LoadDone done) { loads.push_back(std::move(done)); },
                                  ReactiveSceneInputs{.definition = nullptr,
                                                      .calibrationReady = true,
                                                      .audio = &audio,
                                                      .timerStore = &store,
                                                      .scheduler = &scheduler,
                                                      .frameSource = frameSource()});
        root->routes()->push(page);
    }
    // at() throws for an attempt that was not made, so a missing load shows as a test failure. A
    // completion stays in the list after use and can be called again, even once its page is gone.
    void succeed(std::size_t attempt) { loads.at(attempt)(GameSceneLoaded{steelArenaDefinition(), history}); }
    void fail(std::size_t attempt) { loads.at(attempt)(std::nullopt); }
    // The arena loaded, its run started.
    void openRunning() {
        push();
        succeed(0);
        ASSERT_TRUE(page->shell());
        // The settings are read asynchronously after the shell appears, and START is refused until
        // then, so startRun() has to wait for the end of loading.
        ASSERT_TRUE(pumpEventsUntil([&] { return !page->shell()->controller().loading(); }));
        startRun();
    }
    // isVisibleTo(page) tells whether the widget would show if the page did, so the answer does
    // not depend on the page being on screen yet. A widget that does not exist counts as not
    // shown.
    bool shown(const char* name) const {
        const QWidget* widget = page->findChild<QWidget*>(QString::fromLatin1(name));
        return widget && widget->isVisibleTo(page);
    }
    QPushButton* retryButton() const { return page->findChild<QPushButton*>(QStringLiteral("game-page-retry")); }

    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>();
    // Turns null by itself when the page is deleted; a raw pointer would dangle after the route is
    // popped.
    QPointer<GameScreenPage> page;
    std::vector<LoadDone> loads;
};

TEST_F(GameScreenPageTest, ShowsProgressThenTheShellWithTheGivenHistory) {
    push();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(page->state(), GameScreenPage::State::loading);
    EXPECT_TRUE(shown("game-page-progress"));
    EXPECT_TRUE(shown("game-page-back"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-title"))->text(), QStringLiteral("STEEL ARENA"));
    EXPECT_FALSE(page->shell());

    succeed(0);
    EXPECT_EQ(page->state(), GameScreenPage::State::shown);
    ASSERT_TRUE(page->shell());
    // Compares addresses: the controller has to work on the very history object that the load
    // delivered, not on a copy.
    EXPECT_EQ(&page->shell()->controller().history(), history.get());
    EXPECT_EQ(page->shell()->controller().definition().storageKey(), steelArenaKey);
    EXPECT_FALSE(shown("game-page-progress"));
    EXPECT_FALSE(shown("game-page-back"));
    // The shell gets its final size through the event loop, so the sizes are compared until they
    // agree.
    EXPECT_TRUE(pumpEventsUntil([&] { return page->shell()->size() == page->size(); }));
}

TEST_F(GameScreenPageTest, AFailureShowsItsTextUntilTheRetryEnds) {
    push();
    fail(0);
    EXPECT_EQ(page->state(), GameScreenPage::State::failed);
    EXPECT_TRUE(shown("game-page-failure"));
    ASSERT_TRUE(retryButton());
    EXPECT_TRUE(retryButton()->isEnabled());

    QTest::mouseClick(retryButton(), Qt::LeftButton);
    ASSERT_EQ(loads.size(), 2u);  // the whole load again
    EXPECT_TRUE(shown("game-page-failure"));
    EXPECT_FALSE(shown("game-page-progress"));
    EXPECT_FALSE(retryButton()->isEnabled());  // one attempt at a time

    // The second attempt fails too, which shows that the button comes back after each failure. The
    // click that follows makes attempt 2, and a success there removes the failure text.
    fail(1);
    EXPECT_TRUE(retryButton()->isEnabled());
    QTest::mouseClick(retryButton(), Qt::LeftButton);
    ASSERT_EQ(loads.size(), 3u);
    succeed(2);
    EXPECT_EQ(page->state(), GameScreenPage::State::shown);
    EXPECT_FALSE(shown("game-page-failure"));
    ASSERT_TRUE(page->shell());
}

// The same Polish title is given twice: marked as translated it shows in English, otherwise it
// stays as written. The load fails inside the call that starts it, so a completion that arrives at
// once is covered as well.
TEST_F(GameScreenPageTest, UnderAnEnglishRootItsTextsAreTranslatedAndANameStaysAsWritten) {
    struct Case {
        bool titleTranslated;
        QString title;
    };
    AppLanguage::choose("en");
    for (const Case& c : {Case{true, QStringLiteral("Popper and pendulum")}, Case{false, QStringLiteral("Popper i wahadło")}}) {
        SCOPED_TRACE(c.title.toStdString());
        // Made before it lies under the root, as every game's page is.
        page = new GameScreenPage({.title = QStringLiteral("Popper i wahadło"),
                                   .failure = QStringLiteral("Nie udało się wczytać sceny."),
                                   .retry = QStringLiteral("PONÓW"),
                                   .titleTranslated = c.titleTranslated},
                                  [this](LoadDone done) { done(std::nullopt); }, ReactiveSceneInputs{});
        root->routes()->push(page);
        ASSERT_TRUE(pumpEventsUntil([&] { return page->isVisible(); }));
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-title"))->text(), c.title);
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-failure"))->text(),
                  QStringLiteral("Could not load the scene."));
        EXPECT_EQ(retryButton()->text(), QStringLiteral("RETRY"));
        // The page of this case must be gone before `page` is pointed at the next one.
        root->routes()->pop();
        ASSERT_TRUE(pumpEventsUntil([&] { return !page; }));
    }
    AppLanguage::choose("pl");
}

// The test still holds the completion after the page is destroyed, as a slow load would. Calling
// it must neither reach the page nor change the routes; depth 1 is the first screen alone.
TEST_F(GameScreenPageTest, ALoadEndingAfterThePageClosedDoesNothing) {
    push();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("game-page-back")), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return !page; }));
    EXPECT_EQ(root->routes()->depth(), 1);
    succeed(0);  // under ASan: touches nothing of the page
    fail(0);
    EXPECT_EQ(root->routes()->depth(), 1);
}

TEST_F(GameScreenPageTest, TheShellInItsPageTakesLaserShots) {
    openRunning();
    const QPointF target = plate(2);
    // Laser points are fractions of the scene, so the pixel position is divided by the size the
    // shell really got: x = 250 on a width of 1000 would be 0.25.
    const QSizeF size = page->shell()->controller().sceneSize();
    ASSERT_TRUE(activeSceneLaserHandler());
    activeSceneLaserHandler()(NormalisedPoint{target.x() / size.width(), target.y() / size.height()});
    ASSERT_EQ(model().shots.size(), 1u);
    EXPECT_EQ(model().shots[0].target, 2);
    EXPECT_EQ(model().shots[0].source, "laser");
}

TEST_F(GameScreenPageTest, TheShellsBackControlAndEscapeClosePage) {
    struct Case {
        const char* how;
        std::function<void(ReactiveTrainingScreen&)> leave;
    };
    const Case cases[] = {
        {"back control",
         [](ReactiveTrainingScreen& shell) {
             QTest::mouseClick(shell.findChild<QToolButton*>(QStringLiteral("scene-back")), Qt::LeftButton);
         }},
        {"Escape", [](ReactiveTrainingScreen& shell) { QTest::keyClick(&shell, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // openRunning() ends load 0. Without the clearing, index 0 in the second case would still
        // be the completion of the page closed before, and the new page would stay loading.
        loads.clear();
        openRunning();
        c.leave(*page->shell());
        EXPECT_TRUE(pumpEventsUntil([&] { return !page; }));
        EXPECT_EQ(root->routes()->depth(), 1);
    }
}

}  // namespace
}  // namespace tarvona
