/*
 * Runs a ChallengeScreen inside a real root window, from being pushed on the route stack to being
 * popped and destroyed. The fixture opens a page, waits until its scene is ready and exposes the
 * running model and the text panel. The tests then check the definition of each challenge kind,
 * the way a mouse click reaches a target through the panel, and the inputs handed over by the
 * training centre's card.
 */
#include "app/challenges/challenge_screen.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <filesystem>

#include "app/challenges/challenge_model.h"
#include "app/l10n/app_language.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/scene_text_panel.h"
#include "app/scene/training_center_games.h"
#include "app/training/game_settings_store.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_steel_arena/scene_fixture.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// A challenge pushed on a root of the given size with no stored challenge settings.
class ChallengeScreenTest : public testing::SceneFixture {
public:
    // The expected texts are Polish, so the language is fixed first. Settings files left by
    // earlier runs are deleted because a page opened later could otherwise start with stored
    // options.
    ChallengeScreenTest() {
        AppLanguage::choose("pl");
        for (std::string_view name : challengeKindNames) {
            std::filesystem::remove(gameSettingsFile("challenge_" + std::string(name) + "_settings.json"));
        }
        root->resize(1280, 800);
        root->show();
    }
    // The window goes first and pending events are drained here, while the base fixture's audio,
    // store and scheduler that the page was given still exist.
    ~ChallengeScreenTest() override {
        root.reset();
        testing::drainEvents();
    }

    ReactiveSceneController& sceneController() const override { return page->shell()->controller(); }

    // Pushes the challenge and waits until it is shown with its timer settings read.
    void openLoaded(ChallengeKind kind) {
        // The timer settings must be on disk before the page is pushed, since the page reads them
        // while it loads.
        writeSettings(oneSecondStart());
        page = new ChallengeScreen(kind, {.definition = nullptr,
                                          .calibrationReady = true,
                                          .audio = &audio,
                                          .timerStore = &store,
                                          .scheduler = &scheduler,
                                          .frameSource = frameSource()});
        root->routes()->push(page);
        // The first wait ends on leaving the loading state in whatever way, so the state is then
        // asserted to be shown. Only after that is the controller asked, because the page's shell
        // may not exist earlier.
        ASSERT_TRUE(pumpEventsUntil([&] { return page->state() != GameScreenPage::State::loading; }));
        ASSERT_EQ(page->state(), GameScreenPage::State::shown);
        ASSERT_TRUE(pumpEventsUntil([&] { return !sceneController().loading(); }));
    }
    // The QPointer turns null by itself when the page is destroyed, so the wait proves that
    // popping also deletes it. A loop that opens several pages needs this before it reuses the
    // pointer.
    void close() {
        root->routes()->pop();
        ASSERT_TRUE(pumpEventsUntil([&] { return !page; }));
    }
    // The cast is unchecked and holds only while the page's scene runs a ChallengeModel.
    ChallengeModel& challenge() const { return static_cast<ChallengeModel&>(model()); }
    SceneTextPanel* panel() const { return page->shell()->findChild<SceneTextPanel*>(); }

    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>();
    QPointer<ChallengeScreen> page;
};

TEST_F(ChallengeScreenTest, TheSceneCarriesTheKindsTextsKeysAndSounds) {
    struct Case {
        ChallengeKind kind;
        const char* title;
        const char* sceneLabel;
        const char* storageKey;
        bool impact;
        const char* sceneName;
    };
    const Case cases[] = {
        {ChallengeKind::field, "TOR TERENOWY", "SPORT / FIELD", "challenge_field_sessions", false, "Tor terenowy"},
        {ChallengeKind::cascade, "KASKADA STALOWA", "SPORT / CASCADE", "challenge_cascade_sessions", true,
         "Kaskada stalowa"},
        {ChallengeKind::memory, "REFLEKS I PAMIĘĆ", "SPORT / MEMORY", "challenge_memory_sessions", false,
         "Refleks i pamięć"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        openLoaded(c.kind);
        const ReactiveSceneDefinition& definition = sceneController().definition();
        EXPECT_EQ(definition.title(), c.title);
        EXPECT_EQ(definition.sceneLabel(), c.sceneLabel);
        EXPECT_EQ(definition.storageKey(), c.storageKey);
        EXPECT_EQ(definition.impactSound(), c.impact);
        EXPECT_FALSE(definition.modeToggle());
        EXPECT_EQ(definition.hitSound(), "steelHit");
        EXPECT_EQ(model().sceneName(), c.sceneName);
        EXPECT_EQ(challenge().kind, c.kind);
        EXPECT_EQ(panel()->text(), QStringLiteral("START, GDY JESTEŚ GOTOWY"));
        close();
    }
}

TEST_F(ChallengeScreenTest, AClickOnThePanelHitsTheTargetUnderIt) {
    // At this height the field's middle plate stands behind the panel's line.
    root->resize(1280, 485);
    openLoaded(ChallengeKind::field);
    startRun();
    ASSERT_EQ(panel()->text(), QStringLiteral("STANOWISKO 1/3 • STAL"));
    const QPoint plate1 = plate(1).toPoint();
    // Guards the geometry: if the plate were not behind the panel, the click below would prove
    // nothing about the panel.
    ASSERT_TRUE(panel()->panelRect().contains(plate1));
    const QPoint inRoot = page->shell()->mapTo(root.get(), plate1);
    // The click goes to the window, not to a chosen widget, so Qt itself decides which widget
    // receives it. That is why the plate's position is first mapped from the shell to the root.
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, inRoot);
    testing::drainEvents();
    ASSERT_EQ(model().shots.size(), 1u);
    EXPECT_EQ(model().shots[0].target, 1);
    EXPECT_TRUE(challenge().targetHitTimes[1].has_value());
}

TEST_F(ChallengeScreenTest, TheCentresMemoryCardPushesTheMemoryChallengeWithTheHomesInputs) {
    const auto opener = trainingCenterGameOpener("challenge-memory-card");
    ASSERT_TRUE(opener);
    writeSettings(oneSecondStart());
    // A second audio object, distinct from the fixture's, so the address comparison below shows
    // that the opener's input arrived. The page must be closed before this local goes out of
    // scope.
    NativeTimerAudio homeAudio;
    opener({.centre = root->routes()->top(),
            .calibrationReady = true,
            .timerAudio = &homeAudio,
            .timerStore = &store,
            .scheduler = &scheduler});
    // The cast gives null if the opener pushed another type of page, or none, and the next
    // assertion stops the test there.
    page = qobject_cast<ChallengeScreen*>(root->routes()->top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->kind(), ChallengeKind::memory);
    // The shell is tested first because it can still be null while the page loads.
    ASSERT_TRUE(pumpEventsUntil([&] { return page->shell() && !sceneController().loading(); }));
    EXPECT_TRUE(sceneController().calibrationReady());
    EXPECT_EQ(&sceneController().settingsStore(), &store);
    EXPECT_EQ(&sceneController().timerAudio(), &homeAudio);
    EXPECT_EQ(challenge().kind, ChallengeKind::memory);
    close();
}

}  // namespace
}  // namespace tarvona
