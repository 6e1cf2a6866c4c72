/*
 * Tests the assembled application's first screen: the root builds a splash as its top route with
 * the trainer home as its content. The film plays over a home that is already there, and once it
 * ends the same splash stays as the route. The home's WatchIntro button reaches back to that
 * splash to replay the film. A manual clock drives the fades, and the language is set back around
 * each test because it is global.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>

#include "app/l10n/app_language.h"
#include "app/main/application_root.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "app/main/training_center_screen.h"
#include "app/startup/startup_film_layer.h"
#include "app/startup/startup_intro.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;
using testing::pumpEventsUntil;

class StartupRoot : public ::testing::Test {
protected:
    // The splash is null if the top route is of another type, so the tests that need it to be
    // there assert it first.
    void show(StartupFilm film) {
        root.reset(makeApplicationRoot(clock, film));
        root->resize(1280, 720);
        root->show();
        splash = qobject_cast<AppStartupSplash*>(root->routes()->top());
        home = root->findChild<TrainerHomeScreen*>();
    }
    void SetUp() override { AppLanguage::choose("pl"); }
    void TearDown() override {
        // The root goes before the language is reset, so no widget of this test is left to take
        // the change.
        root.reset();
        AppLanguage::choose("pl");
        testing::drainEvents();
    }
    QPushButton* watchIntro() const { return root->findChild<QPushButton*>("WatchIntro"); }

    ManualScheduler clock;
    std::unique_ptr<TarvonaSystemApp> root;
    AppStartupSplash* splash = nullptr;
    TrainerHomeScreen* home = nullptr;
};

TEST_F(StartupRoot, TheHomeStartsBeneathTheFilmAndStaysInTheFirstScreen) {
    show(StartupFilm::play);
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(splash->content(), home);
    EXPECT_TRUE(splash->filmVisible());
    EXPECT_TRUE(home->isVisible());
    ASSERT_TRUE(pumpEventsUntil([&] { return splash->prepared(); }));
    splash->_skip();
    // A skip fades the home in over 280 ms, so 288 ms lies just past its end.
    clock.advance(288ms);
    EXPECT_FALSE(splash->filmVisible());
    EXPECT_EQ(root->routes()->top(), splash);
}

TEST_F(StartupRoot, TheTrainingCentreReplaysTheIntro) {
    // The film counts as already shown, so the replay begins from an idle splash.
    show(StartupFilm::ended);
    ASSERT_NE(watchIntro(), nullptr);
    ASSERT_TRUE(pumpEventsUntil([&] { return watchIntro()->isVisible(); }));
    EXPECT_TRUE(watchIntro()->isEnabled());
    EXPECT_FALSE(splash->filmVisible());
    watchIntro()->click();
    EXPECT_TRUE(splash->filmVisible());
}

TEST_F(StartupRoot, AnEnglishRootShowsTheFilmsAndTheCentresButtonsInEnglish) {
    // Chosen before the root is built, so this covers texts created in English, not ones changed
    // later.
    AppLanguage::choose("en");
    show(StartupFilm::play);
    auto* film = root->findChild<StartupFilmLayer*>();
    ASSERT_NE(film, nullptr);
    ASSERT_TRUE(pumpEventsUntil([&] { return watchIntro()->isVisible(); }));
    EXPECT_EQ(film->skipButton()->text(), "SKIP");
    EXPECT_EQ(film->muteButton()->toolTip(), "Mute intro");
    EXPECT_EQ(watchIntro()->text(), "WATCH INTRO");
}

// Here the home stands in the application without a splash above it. The button is still shown but
// disabled, since there is no film to replay.
TEST_F(StartupRoot, AHomeThatIsNotUnderAFilmOffersNoReplay) {
    TarvonaSystemApp bare(new TrainerHomeScreen(clock));
    bare.resize(1280, 720);
    bare.show();
    auto* button = bare.findChild<QPushButton*>("WatchIntro");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(pumpEventsUntil([&] { return button->isVisible(); }));
    EXPECT_FALSE(button->isEnabled());
}

}  // namespace
}  // namespace tarvona
