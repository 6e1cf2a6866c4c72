/*
 * Opens the clay range as a page on a real application window and follows it from loading through
 * a run to its stored history. The fixture clears the settings file and picks Polish before each
 * test, then open pushes the page and waits for its load to end, well or badly. Scene time moves
 * through frames stepped by hand, while loading, saving and closing pages go through the event
 * loop and have to be waited for. Tests that need their own settings must write the file before
 * opening, as the page reads it while loading.
 */
#include "app/clay_range/clay_range_screen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/clay_range/clay_assets.h"
#include "app/clay_range/core/flying_clay.h"
#include "app/clay_range/clay_model.h"
#include "app/clay_range/clay_scene.h"
#include "app/clay_range/clay_settings_dialog.h"
#include "app/l10n/app_language.h"
#include "app/scene/arena_history.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/scene_chrome.h"
#include "app/scene/scene_layers.h"
#include "app/scene/scene_text_panel.h"
#include "app/scene/training_center_games.h"
#include "app/training/game_settings_store.h"
#include "app/training/target_picture_cache.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_steel_arena/scene_fixture.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// Binary mode keeps line endings as they are, so the text can be compared with what was written.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The clay range pushed on a root 1280 × 800, in the language chosen.
class ClayRangeScreenTest : public testing::SceneFixture {
public:
    ClayRangeScreenTest() {
        AppLanguage::choose("pl");
        // Without a file the range loads its defaults, so nothing left by an earlier test can
        // change the result.
        std::filesystem::remove(settingsPath);
        root->resize(1280, 800);
        root->show();
    }
    ~ClayRangeScreenTest() override {
        // The window and its pages go before the language changes, so no live page has to follow
        // the switch.
        root.reset();
        AppLanguage::choose("pl");
    }

    // Valid only after a successful open: the page must exist and its load must have built the
    // shell.
    ReactiveSceneController& sceneController() const override { return page->shell()->controller(); }

    ReactiveSceneInputs inputs() {
        // No definition is handed in; the range supplies its own, which the test on its history
        // checks by the storage key.
        return {.definition = nullptr,
                .calibrationReady = true,
                .audio = &audio,
                .timerStore = &store,
                .scheduler = &scheduler,
                .frameSource = frameSource()};
    }
    // Pushes the range and waits until its load has ended.
    void open() {
        writeSettings(oneSecondStart());
        page = new ClayRangeScreen(inputs());
        root->routes()->push(page);
        // Failure ends the wait as well as success, as the test with a broken file needs. An
        // ASSERT here leaves this helper but not the calling test, so callers check the state
        // themselves.
        ASSERT_TRUE(pumpEventsUntil([&] { return page->state() != GameScreenPage::State::loading; }));
    }
    void openLoaded() {
        open();
        ASSERT_EQ(page->state(), GameScreenPage::State::shown);
        // A shown page may still have a controller that is loading, so this second wait comes
        // before anything touches the run.
        ASSERT_TRUE(pumpEventsUntil([&] { return !sceneController().loading(); }));
    }
    // The cast is unchecked and holds because the page under test is a clay range, whose model is
    // a ClayModel.
    ClayModel& clays() const { return static_cast<ClayModel&>(model()); }
    SceneTextPanel* counterPanel() const { return page->shell()->findChild<SceneTextPanel*>(); }

    const std::string settingsPath = gameSettingsFile("clay_range_settings.json");
    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>();
    // Turns null by itself when the page is destroyed, which is how tests see that a popped page
    // is really gone.
    QPointer<ClayRangeScreen> page;
};

// What a load of the clay assets answers, waited for.
QImage loadedClayPicture(void (*load)(ClayAssets::Done, QObject*)) {
    QImage answer;
    bool done = false;
    // The callback writes to locals by reference and may come at once or later, so the function
    // must not return before it has run.
    load(
        [&](const QImage& picture) {
            answer = picture;
            done = true;
        },
        nullptr);
    EXPECT_TRUE(pumpEventsUntil([&] { return done; }));
    return answer;
}

TEST(ClayAssets, KeepThePicturesWhenTheSharedCacheLetsThemGo) {
    const QImage meadow = loadedClayPicture(&ClayAssets::load);
    const QImage launcher = loadedClayPicture(&ClayAssets::loadLauncher);
    ASSERT_FALSE(meadow.isNull());
    ASSERT_FALSE(launcher.isNull());
    TargetPictureCache::instance().clear();  // as when its byte limit is passed
    // Read after the cache is cleared, so that a decode started by either lookup below would show
    // as a higher count.
    const std::uint64_t decodes = TargetPictureCache::instance().decodesStarted();
    bool answeredAtOnce = false;
    // No events are pumped here: the flag can be true only if load answers before it returns.
    // Equal cache keys mean the same image data, not merely an equal picture decoded again.
    ClayAssets::load([&](const QImage& picture) { answeredAtOnce = picture.cacheKey() == meadow.cacheKey(); });
    EXPECT_TRUE(answeredAtOnce);
    EXPECT_EQ(ClayAssets::launcherImage().cacheKey(), launcher.cacheKey());
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes);
}

TEST_F(ClayRangeScreenTest, AnInvalidSettingsFileFailsTheLoadAndStaysAsItWas) {
    const std::string broken = R"({"mode": "clays", "count": -4})";
    std::filesystem::create_directories(std::filesystem::path(settingsPath).parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the page reads it.
    std::ofstream(settingsPath, std::ios::binary) << broken;
    open();
    EXPECT_EQ(page->state(), GameScreenPage::State::failed);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-failure"))->text(),
              QStringLiteral("Nie udało się wczytać sceny lub ustawień."));
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("game-page-retry"))->text(), QStringLiteral("PONÓW"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-title"))->text(), QStringLiteral("RZUTKI — CLAY RANGE"));
    // A failed load must not replace the shooter's file with defaults.
    EXPECT_EQ(fileText(settingsPath), broken);

    std::filesystem::remove(settingsPath);  // the shooter removes it; the retry loads the defaults
    page->retry();
    // The same page recovers in place, without being pushed again.
    ASSERT_TRUE(pumpEventsUntil([&] { return page->state() == GameScreenPage::State::shown; }));
}

TEST_F(ClayRangeScreenTest, ASecondOpeningDecodesNothing) {
    openLoaded();
    root->routes()->pop();
    // The first page has to be destroyed before the second opening, or the pictures might be
    // shared with a page still alive.
    ASSERT_TRUE(pumpEventsUntil([&] { return !page; }));
    const std::uint64_t decodes = TargetPictureCache::instance().decodesStarted();
    openLoaded();
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes);
}

TEST_F(ClayRangeScreenTest, TheRangeKeepsItsOwnHistoryAndPainters) {
    openLoaded();
    const ReactiveSceneController& controller = sceneController();
    EXPECT_EQ(controller.definition().storageKey(), "clay_range_sessions");
    EXPECT_EQ(controller.model().sceneName(), "Rzutki — Clay Range");
    EXPECT_TRUE(controller.model().awaitSignal);
    // Opening the range must also have loaded the machine's picture, which the painters take from
    // the clay assets.
    EXPECT_FALSE(ClayAssets::launcherImage().isNull());
}

TEST_F(ClayRangeScreenTest, TheCounterPanelCountsInTheChosenLanguage) {
    struct Case {
        const char* language;
        QString before;
    };
    const Case cases[] = {
        {"en", QStringLiteral("LAUNCHED 0   •   HIT 0\nESCAPED 0")},
        {"pl", QStringLiteral("WYRZUCONE 0   •   TRAFIONE 0\nODLECIAŁY 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is chosen before the page opens, and each round opens a new page, so the
        // text is built in that language from the start.
        AppLanguage::choose(QString::fromLatin1(c.language));
        openLoaded();
        ASSERT_TRUE(counterPanel());
        EXPECT_EQ(counterPanel()->text(), c.before);
        // The panel keeps its place whatever the length of the text in either language.
        EXPECT_EQ(counterPanel()->panelRect().topLeft(), QPoint(24, 222));
        root->routes()->pop();
        ASSERT_TRUE(pumpEventsUntil([&] { return !page; }));
    }
}

TEST_F(ClayRangeScreenTest, TheCounterPanelFollowsTheRunAndLetsPressesThrough) {
    openLoaded();
    startRun();
    // The first clay leaves at 0.65 s, so one step of 0.8 s covers its launch and leaves it 0.15 s
    // into its flight.
    frames->step(std::chrono::milliseconds(800));  // the first clay is in the air
    ASSERT_EQ(clays().launched(), 1);
    EXPECT_TRUE(counterPanel()->text().startsWith(QStringLiteral("WYRZUCONE 1   •   TRAFIONE 0")));
    // A press on the panel reaches the scene under it.
    const QPoint onPanel = counterPanel()->panelRect().center();
    // childAt passes over widgets that are transparent to the mouse, so finding the targets layer
    // at the panel's centre shows that a press there would land as a shot.
    EXPECT_EQ(page->shell()->childAt(onPanel), page->shell()->targetsLayer());
}

TEST_F(ClayRangeScreenTest, AFinishedRunIsStoredInTheRangesFolderAndListedWhenItOpensAgain) {
    ClaySettings oneClay;
    // With a single clay, one hit is enough to reach the end of the run.
    oneClay.count = 1;
    oneClay.direction = ClayDirection::left;
    std::filesystem::create_directories(std::filesystem::path(settingsPath).parent_path());
    std::ofstream(settingsPath, std::ios::binary) << compactJson(oneClay.toJson());
    openLoaded();
    startRun();
    frames->step(std::chrono::milliseconds(800));
    ASSERT_EQ(clays().launched(), 1);
    const QSizeF size = sceneController().sceneSize();
    // The position is taken at the current elapsed time and no frame is stepped before the click,
    // so the clay is still there when the press arrives.
    const Point at = clays().clays.back()->position(Size{size.width(), size.height()}, clays().elapsed());
    QTest::mouseClick(page->shell()->targetsLayer(), Qt::LeftButton, {},
                      QPointF(at.x * size.width(), at.y * size.height()).toPoint());
    ASSERT_EQ(clays().cleared(), 1);
    // At most 600 frames of 50 ms, 30 s of scene time, so a run that does not end fails the next
    // check instead of looping on.
    for (int frame = 0; frame < 600 && !clays().finishedAt; ++frame) frames->step(std::chrono::milliseconds(50));
    ASSERT_TRUE(clays().finishedAt);
    // Copied before the page is popped, since the model goes with it; the id names the stored file
    // and the history entry.
    const std::string run = model().sessionId;

    const std::filesystem::path stored = ArenaHistory::localDirectory("clay_range_sessions") / (run + ".json");
    // The session is written apart from the frame that ends the run, so the file may appear a
    // little later.
    ASSERT_TRUE(pumpEventsUntil([&] { return std::filesystem::exists(stored); })) << stored;
    EXPECT_NE(fileText(stored.string()).find("Rzutki — Clay Range"), std::string::npos);

    root->routes()->pop();
    ASSERT_TRUE(pumpEventsUntil([&] { return !page; }));
    openLoaded();
    // The history loads separately from the scene, so a loaded page alone does not mean that the
    // list is filled.
    ASSERT_TRUE(pumpEventsUntil([&] { return sceneController().history().loaded(); }));
    const auto listed = sceneController().history().sessions();
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const auto& session) { return session->id() == run; }));
    // The shooter finds it in the scene's history.
    sceneController()._showStatistics(true);
    // The entry's object name carries the session id, so this finds the very run stored above and
    // not just some entry.
    const QString entry = QStringLiteral("history-entry-") + QString::fromStdString(run);
    EXPECT_TRUE(pumpEventsUntil([&] { return root->findChild<QWidget*>(entry) != nullptr; }));
}

TEST_F(ClayRangeScreenTest, TheStatusLinesStandClearOfTheMachineOnEveryScreen) {
    openLoaded();
    for (const QSize screen : {QSize(1280, 720), QSize(1920, 1080), QSize(2560, 1440)}) {
        SCOPED_TRACE(screen.width());
        root->resize(screen);
        // Lets the resize reach the shell and its layout before the geometry is read.
        QCoreApplication::processEvents();
        const QWidget* status = page->shell()->statusBlock();
        ASSERT_TRUE(status);
        const QSize scene = page->shell()->size();
        // The machine's rectangle depends on the scene size, so it is worked out again from the
        // shell as it now stands. With y growing downwards, a bottom at or below its top value
        // means the status lines end above the machine.
        const Rect machine = clayLauncherRect(Size{double(scene.width()), double(scene.height())});
        EXPECT_LE(status->geometry().bottom(), machine.top);
    }
}

TEST_F(ClayRangeScreenTest, SavedSettingsSetRandomTrajectoriesByDirectionAndResetTheRun) {
    struct Case {
        const char* direction;
        bool motion;
    };
    openLoaded();
    // The fixed direction comes first, so the second round has to turn random trajectories back on
    // rather than find them still on from the defaults.
    for (const Case c : {Case{"left", false}, Case{"random", true}}) {
        SCOPED_TRACE(c.direction);
        // A new session id is the sign that the run was reset; it is read before the dialog opens
        // so the two can be compared.
        const std::string run = model().sessionId;
        sceneController()._showSceneSettings();
        ClaySettingsDialog* dialog = nullptr;
        ASSERT_TRUE(pumpEventsUntil([&] { return (dialog = root->findChild<ClaySettingsDialog*>()) != nullptr; }));
        QComboBox* direction = nullptr;
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            // The dialog has several boxes, so the right one is known by its data: it must offer
            // both the wanted direction and away.
            if (box->findData(QString::fromLatin1(c.direction)) >= 0 &&
                box->findData(QStringLiteral("away")) >= 0) {
                direction = box;
            }
        }
        ASSERT_TRUE(direction);
        // Qt sends activated for a choice made by the user and not when the index is set from
        // code, so the test sends it itself.
        Q_EMIT direction->activated(direction->findData(QString::fromLatin1(c.direction)));
        dialog->save();
        // The dialog closing and the run being reset are awaited apart, as neither is certain to
        // have happened when save returns.
        ASSERT_TRUE(pumpEventsUntil([&] { return !root->findChild<ClaySettingsDialog*>(); }));
        ASSERT_TRUE(pumpEventsUntil([&] { return model().sessionId != run; }));
        EXPECT_EQ(clays().motion, c.motion);
        EXPECT_EQ(clays().settings.direction == ClayDirection::random, c.motion);
        EXPECT_TRUE(model().awaitSignal);
    }
}

TEST_F(ClayRangeScreenTest, TheCentresCardPushesTheRangeWithItsInputs) {
    const auto opener = trainingCenterGameOpener("clay-range-card");
    // An empty opener would mean that no game is registered under this card's key, and calling it
    // would throw.
    ASSERT_TRUE(opener);
    writeSettings(oneSecondStart());
    opener({.centre = root->routes()->top(),
            .calibrationReady = true,
            .timerAudio = nullptr,
            .timerStore = &store,
            .scheduler = &scheduler});
    // The cast gives null if the top page is of another class, so the next check proves what the
    // card has pushed.
    page = qobject_cast<ClayRangeScreen*>(root->routes()->top());
    ASSERT_TRUE(page);
    // The shell is tested first because it is missing until the load has built it, and the
    // controller is reached through it.
    ASSERT_TRUE(pumpEventsUntil([&] { return page->shell() && !sceneController().loading(); }));
    EXPECT_TRUE(sceneController().calibrationReady());
    // Addresses are compared, as the range must use the very store passed by the centre and not
    // another one with equal settings.
    EXPECT_EQ(&sceneController().settingsStore(), &store);
}

}  // namespace
}  // namespace tarvona
