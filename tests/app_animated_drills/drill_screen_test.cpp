/*
 * Runs the drill screens inside a real application window, with a fake host in place of the one
 * that plays the spoken commands. The fixture pushes a DrillScreen on the route stack and waits
 * for its load; the tests then act through the scene controller, the text panel and the dialogs.
 * Work ends through the event loop, so results are awaited with pumpEventsUntil before they are
 * read. The chosen language and the settings files outlive a single test, which is why the fixture
 * puts them back to a known state.
 */
#include "app/animated_drills/drill_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/animated_drills/drill_model.h"
#include "app/animated_drills/drill_settings_dialog.h"
#include "app/l10n/app_language.h"
#include "app/scene/arena_statistics_view.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/scene_text_panel.h"
#include "app/scene/training_center_games.h"
#include "app/training/game_settings_store.h"
#include "app/training/native_command_audio.h"
#include "app/training/target_picture_cache.h"
#include "app/ui/route_stack.h"
#include "app/ui/stepped_slider.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_steel_arena/scene_fixture.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::FakeHost;
using testing::pumpEventsUntil;

// Reads the bytes unchanged, so a file can be compared with exactly what was written. A file that
// cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The enum value is the index into drillKindNames, so the two must keep the same order.
std::string settingsFileOf(DrillKind kind) {
    return gameSettingsFile("drill_" + std::string(drillKindNames[std::size_t(kind)]) + "_settings.json");
}

// Precondition: the call carries a run argument. One that is not an integer gives -1.
std::int64_t runOf(const MethodCall& call) { return call.arguments.find("run")->asInt().value_or(-1); }

// A drill pushed on a root 1280 × 800 with no stored drill settings, over a
// command channel that plays every clip unless a test says otherwise.
class DrillScreenTest : public testing::SceneFixture {
public:
    // The language and the host's answers are set before a screen exists, since a drill may use
    // them as soon as it opens. Removing the files makes every test start from the default
    // settings.
    DrillScreenTest() {
        AppLanguage::choose("pl");
        commands.answer("play", ChannelValue(true));
        commands.answer("cancel", ChannelValue());
        for (DrillKind kind : {DrillKind::biathlon, DrillKind::tunnel, DrillKind::command}) {
            std::filesystem::remove(settingsFileOf(kind));
        }
        root->resize(1280, 800);
        root->show();
    }
    ~DrillScreenTest() override {
        // The window goes first and its pending events are run while the fake host and the
        // fixture's other members still exist.
        root.reset();
        testing::drainEvents();
        AppLanguage::choose("pl");
    }

    // Works only once the page has its shell, that is after the load has succeeded.
    ReactiveSceneController& sceneController() const override { return page->shell()->controller(); }

    // The pointers refer to members of the fixture, which have to outlive the page.
    ReactiveSceneInputs inputs() {
        return {.definition = nullptr,
                .calibrationReady = true,
                .audio = &audio,
                .timerStore = &store,
                .scheduler = &scheduler,
                .frameSource = frameSource()};
    }
    // Pushes the drill and waits until its load has ended.
    void open(DrillKind kind) {
        // The start settings must be stored before the page is made, so that its load finds them.
        writeSettings(oneSecondStart());
        page = new DrillScreen(kind, inputs());
        // The route stack takes the page over. The fixture only watches it through a QPointer,
        // which turns null when the page is deleted.
        root->routes()->push(page);
        ASSERT_TRUE(pumpEventsUntil([&] { return page->state() != GameScreenPage::State::loading; }));
    }
    void openLoaded(DrillKind kind) {
        open(kind);
        ASSERT_EQ(page->state(), GameScreenPage::State::shown);
        // A second wait: the page can already be shown while its scene controller is still
        // loading. An ASSERT in a helper ends only the helper, not the test that called it.
        ASSERT_TRUE(pumpEventsUntil([&] { return !sceneController().loading(); }));
    }
    void close() {
        root->routes()->pop();
        // Popping does not promise that the page is gone at once, so this waits for its deletion.
        ASSERT_TRUE(pumpEventsUntil([&] { return !page; }));
    }
    // The cast is valid because a DrillScreen runs on a DrillModel.
    DrillModel& drill() const { return static_cast<DrillModel&>(model()); }
    SceneTextPanel* panel() const { return page->shell()->findChild<SceneTextPanel*>(); }
    // A mouse shot at the centre of target i.
    void shootAt(int i) {
        sceneController().pressAt(plate(i));
        testing::drainEvents();
    }

    // Declared before root, so the host is still there when the window is destroyed.
    FakeHost commands{NativeCommandAudio::channelName};
    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>();
    QPointer<DrillScreen> page;
};

// The texts are the Polish ones, as chosen by the fixture. Only the biathlon has the impact sound,
// while the hit sound is the same for the three kinds.
TEST_F(DrillScreenTest, TheSceneCarriesTheKindsTextsKeysAndSounds) {
    struct Case {
        DrillKind kind;
        const char* title;
        const char* sceneLabel;
        const char* storageKey;
        bool impact;
        const char* sceneName;
    };
    const Case cases[] = {
        {DrillKind::biathlon, "BIATHLON ZIMOWY", "SPORT / BIATHLON", "drill_biathlon_sessions", true, "Biathlon zimowy"},
        {DrillKind::tunnel, "TUNEL PERSPEKTYWY", "SPORT / TUNNEL", "drill_tunnel_sessions", false, "Tunel perspektywy"},
        {DrillKind::command, "KOLOR I KOMENDA", "SPORT / COMMAND", "drill_command_sessions", false, "Kolor i komenda"},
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
        EXPECT_EQ(drill().kind, c.kind);
        // Every drill speaks through a player of its own.
        EXPECT_TRUE(drill().audio);
        EXPECT_EQ(panel()->text(), QStringLiteral("START, GDY JESTEŚ GOTOWY"));
        close();
    }
}

TEST_F(DrillScreenTest, ThePanelFollowsTheBiathlonRoundInTheChosenLanguage) {
    struct Case {
        const char* language;
        QString afterTwoShots;
    };
    const Case cases[] = {
        {"pl", QStringLiteral("RUNDA 1/5 • POZOSTAŁO 3 STRZAŁÓW")},
        {"en", QStringLiteral("ROUND 1/5 • 3 SHOTS LEFT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Chosen before the screen opens, so that the panel is built in this language.
        AppLanguage::choose(QString::fromLatin1(c.language));
        openLoaded(DrillKind::biathlon);
        startRun();
        shootAt(0);
        shootAt(1);
        ASSERT_EQ(model().shots.size(), 2u);
        // Two of the five shots are spent, which leaves 5 - 2 = 3.
        EXPECT_EQ(panel()->text(), c.afterTwoShots);
        EXPECT_FALSE(panel()->alertText().has_value());
        // The panel spans the scene up to 260 px from its right edge.
        EXPECT_EQ(panel()->panelRect().left(), 24);
        // QRect::right() is the last column inside the rectangle, one less than the edge, hence
        // the + 1.
        EXPECT_EQ(panel()->panelRect().right() + 1, panel()->width() - 260);
        close();
    }
}

TEST_F(DrillScreenTest, ACommandTheHostDoesNotPlayIsOfferedAgainFromThePanel) {
    struct Case {
        const char* language;
        QString failure;
        QString button;
    };
    const Case cases[] = {
        {"pl", QStringLiteral("Nie udało się odtworzyć komendy."), QStringLiteral("PONÓW KOMENDĘ")},
        {"en", QStringLiteral("Could not play the command."), QStringLiteral("REPEAT COMMAND")},
    };
    // The command has to fail at the start of each case. The answer is switched to true for the
    // retry and set back to false before the next language.
    commands.answer("play", ChannelValue(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        AppLanguage::choose(QString::fromLatin1(c.language));
        openLoaded(DrillKind::command);
        startRun();
        ASSERT_TRUE(pumpEventsUntil([&] { return panel()->alertText().has_value(); }));
        EXPECT_EQ(*panel()->alertText(), c.failure);
        QPushButton* retry = panel()->alertButton();
        ASSERT_TRUE(retry && retry->isVisible());
        EXPECT_EQ(retry->text(), c.button);
        EXPECT_TRUE(panel()->panelRect().contains(retry->geometry()));

        // Counted before the click, so that exactly one further play can be put down to the
        // button.
        const std::size_t plays = commands.callsOf("play").size();
        commands.answer("play", ChannelValue(true));
        QTest::mouseClick(retry, Qt::LeftButton);
        ASSERT_TRUE(pumpEventsUntil([&] { return commands.callsOf("play").size() == plays + 1; }));
        // Once the host has played the command, the round leaves its cue and the window opens; the
        // alert and its button must be gone by then.
        ASSERT_TRUE(pumpEventsUntil([&] { return drill().phase == DrillPhase::live; }));
        EXPECT_FALSE(panel()->alertText().has_value());
        EXPECT_FALSE(retry->isVisible());
        commands.answer("play", ChannelValue(false));
        close();
    }
}

TEST_F(DrillScreenTest, ClosingTheScreenStopsTheCommandBeingSpoken) {
    // Held means that the host gives no answer until release, so the command is still being spoken
    // when the screen closes.
    commands.setTiming("play", FakeHost::Timing::held);
    openLoaded(DrillKind::command);
    startRun();
    ASSERT_TRUE(pumpEventsUntil([&] { return commands.callsOf("play").size() == 1; }));
    const std::int64_t playing = runOf(commands.callsOf("play")[0]);
    const QPointer<NativeCommandAudio> player = drill().audio.data();
    // Cancels may have been sent earlier, so the test waits for one more than this count and then
    // compares the run of the last one with the run being played.
    const std::size_t cancels = commands.callsOf("cancel").size();
    close();
    ASSERT_TRUE(pumpEventsUntil([&] { return commands.callsOf("cancel").size() > cancels; }));
    EXPECT_EQ(runOf(commands.callsOf("cancel").back()), playing);
    EXPECT_FALSE(player);  // gone with its model
    // The host's late "heard" reaches nobody and nothing speaks again.
    commands.release("play");
    testing::drainEvents();
    EXPECT_EQ(commands.callsOf("play").size(), 1u);
}

TEST_F(DrillScreenTest, ASecondOpeningOfAKindDecodesNothing) {
    openLoaded(DrillKind::tunnel);
    close();
    // Read after the first opening, so its own decodes are already in the number. With the cache
    // cleared, an unchanged count shows that the second opening needed neither the cache's entries
    // nor a new decode.
    const std::uint64_t decodes = TargetPictureCache::instance().decodesStarted();
    TargetPictureCache::instance().clear();  // as when its byte limit is passed
    openLoaded(DrillKind::tunnel);
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes);
}

TEST_F(DrillScreenTest, AnInvalidSettingsFileFailsTheLoadAndStaysAsItWas) {
    const std::string path = settingsFileOf(DrillKind::biathlon);
    const std::string broken = R"({"rounds": 0})";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // screen reads it. The text is valid JSON; it is the value 0 for the rounds that is refused.
    std::ofstream(path, std::ios::binary) << broken;
    // Uses open and not openLoaded, because this page ends in the failed state and never gets as
    // far as a loaded scene.
    open(DrillKind::biathlon);
    EXPECT_EQ(page->state(), GameScreenPage::State::failed);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-failure"))->text(),
              QStringLiteral("Nie udało się wczytać sceny."));
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("game-page-retry"))->text(), QStringLiteral("PONÓW"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-title"))->text(), QStringLiteral("Biathlon zimowy"));
    // The failed load must not replace the file with defaults.
    EXPECT_EQ(fileText(path), broken);

    std::filesystem::remove(path);  // the shooter removes it; the retry loads the defaults
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("game-page-retry")), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return page->state() == GameScreenPage::State::shown; }));
    EXPECT_EQ(drill().settings, DrillSettings{});
}

TEST_F(DrillScreenTest, TheProgramClosesOverTheStatisticsOfARunWithShots) {
    openLoaded(DrillKind::biathlon);
    ASSERT_TRUE(pumpEventsUntil([&] { return sceneController().history().loaded(); }));
    startRun();
    shootAt(0);
    sceneController()._showStatistics(true);
    // Found from the root, as the dialog need not be a child of the page.
    ASSERT_TRUE(pumpEventsUntil([&] { return root->findChild<ArenaStatisticsDialog*>() != nullptr; }));
    // The drill's last save reaches the history shown in the dialog while the window goes.
    root.reset();
    EXPECT_FALSE(page);
}

// The drill's settings dialog over a running biathlon.
class DrillSettingsFlowTest : public DrillScreenTest {
public:
    // Returns null when the dialog does not appear in time, so callers assert on the result. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    DrillSettingsDialog* openDialog() {
        sceneController()._showSceneSettings();
        DrillSettingsDialog* dialog = nullptr;
        EXPECT_TRUE(pumpEventsUntil([&] { return (dialog = root->findChild<DrillSettingsDialog*>()) != nullptr; }));
        return dialog;
    }
    bool dialogClosed() {
        // Waits for both: the dialog object has to be deleted and the controller has to know that
        // no dialog is open.
        return pumpEventsUntil([&] { return !root->findChild<DrillSettingsDialog*>() && !sceneController().dialogOpen(); });
    }
};

TEST_F(DrillSettingsFlowTest, CancellingKeepsTheSettingsAndTheRun) {
    openLoaded(DrillKind::biathlon);
    startRun();
    shootAt(0);
    const std::string run = model().sessionId;
    DrillSettingsDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    // Moves the slider by its signal alone, so the dialog holds a changed value when it is
    // cancelled.
    Q_EMIT dialog->findChild<SteppedSlider*>(QStringLiteral("drill-rounds"))->moved(3);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(dialogClosed());
    // The same session id, the one shot and a run that is no longer paused show that play goes on
    // where it stopped.
    EXPECT_EQ(model().sessionId, run);
    EXPECT_EQ(drill().settings, DrillSettings{});
    EXPECT_EQ(model().shots.size(), 1u);
    EXPECT_FALSE(model().paused);
}

TEST_F(DrillSettingsFlowTest, SavedSettingsBecomeTheModelsAndStartANewRun) {
    openLoaded(DrillKind::biathlon);
    startRun();
    const std::string run = model().sessionId;
    DrillSettingsDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    Q_EMIT dialog->findChild<SteppedSlider*>(QStringLiteral("drill-rounds"))->moved(3);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(dialogClosed());
    // Saving replaces the run a little after the dialog has closed; the new session id is the sign
    // of it. The new run waits for a start signal again.
    ASSERT_TRUE(pumpEventsUntil([&] { return model().sessionId != run; }));
    EXPECT_EQ(drill().settings.rounds, 3);
    EXPECT_TRUE(model().awaitSignal);
    EXPECT_NE(fileText(settingsFileOf(DrillKind::biathlon)).find("\"rounds\":3"), std::string::npos);
}

TEST_F(DrillScreenTest, TheCentresCommandCardPushesTheCommandDrillWithTheHomesInputs) {
    const auto opener = trainingCenterGameOpener("drill-command-card");
    ASSERT_TRUE(opener);
    writeSettings(oneSecondStart());
    // Lives only as long as the test body, while the page holds a pointer to it. The page must
    // therefore be closed before the body ends, not left to the fixture's destructor.
    NativeTimerAudio homeAudio;
    opener({.centre = root->routes()->top(),
            .calibrationReady = true,
            .timerAudio = &homeAudio,
            .timerStore = &store,
            .scheduler = &scheduler});
    // Stored in the fixture's pointer, so that sceneController, drill and close work on the page
    // that the opener pushed.
    page = qobject_cast<DrillScreen*>(root->routes()->top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->kind(), DrillKind::command);
    // The shell is tested first because sceneController reaches through it.
    ASSERT_TRUE(pumpEventsUntil([&] { return page->shell() && !sceneController().loading(); }));
    EXPECT_TRUE(sceneController().calibrationReady());
    // Addresses are compared, not values: the drill has to use the very objects handed to the
    // opener.
    EXPECT_EQ(&sceneController().settingsStore(), &store);
    EXPECT_EQ(&sceneController().timerAudio(), &homeAudio);
    EXPECT_EQ(drill().kind, DrillKind::command);
    close();
}

}  // namespace
}  // namespace tarvona
