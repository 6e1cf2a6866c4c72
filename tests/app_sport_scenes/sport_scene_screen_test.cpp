/*
 * Drives whole sport pages inside an application root: a fixture test opens the page of a kind,
 * runs the event loop until its load has ended, then checks the scene, its settings, its history
 * or its counter panel. The fixture deletes the sport files first, so a test that needs stored
 * settings or duels writes them after that and before the page opens. Saves, loads and page
 * deletion finish later, and the tests wait for them by pumping events until a condition holds.
 * The last test exercises the picture loader without a page.
 */
#include "app/sport_scenes/sport_scene_screen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/clay_range/clay_settings_dialog.h"
#include "app/l10n/app_language.h"
#include "app/scene/arena_statistics_view.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/scene_layers.h"
#include "app/scene/scene_text_panel.h"
#include "app/scene/training_center_games.h"
#include "app/sport_scenes/sport_assets.h"
#include "app/sport_scenes/sport_model.h"
#include "app/sport_scenes/sport_settings_dialog.h"
#include "app/sport_scenes/sporting_model.h"
#include "app/training/game_settings_store.h"
#include "app/training/target_picture_cache.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_steel_arena/scene_fixture.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// Reads in binary mode, so a comparison with what a test wrote is byte for byte. A file that
// cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sporting has a file name of its own; the other kinds put their name between "sport_" and
// "_settings.json". The enum value is the index into sportKindNames, so the two must keep the same
// order, and at() throws for a value out of range.
std::string settingsFileOf(SportKind kind) {
    if (kind == SportKind::sporting) return gameSettingsFile("sporting_clays_settings.json");
    return gameSettingsFile("sport_" + std::string(sportKindNames.at(std::size_t(kind))) + "_settings.json");
}

std::filesystem::path historyFolderOf(SportKind kind) {
    return ArenaHistory::localDirectory(SportInfo::of(kind).storageKey);
}

// A clean duel of six hits that lasted the given seconds, started at the minute given.
ArenaSession duelOf(double seconds, int minute) {
    std::vector<ArenaShot> shots;
    for (int i = 0; i < 6; ++i) {
        // Shots fall at 0, 0.5, ... 2.5 s, and the first has no split because no shot precedes it.
        // These times do not depend on the seconds argument, which goes into the session's
        // duration alone.
        shots.push_back({.number = i + 1,
                         .time = i * 0.5,
                         .split = i ? std::optional<double>(0.5) : std::nullopt,
                         .target = i,
                         .source = "mouse"});
    }
    // The id comes from the minute, so duels stored together need different minutes to stay apart.
    return ArenaSession({.id = "duel_" + std::to_string(minute),
                         .sceneName = "Pojedynek sportowy",
                         .scoringMode = "duel",
                         .goalCount = 6,
                         .startedAt = {.year = 2026, .month = 3, .day = 2, .hour = 10, .minute = minute},
                         .status = "complete",
                         .duration = seconds,
                         .shots = shots});
}

// A sport page pushed on a root 1280 × 800, in a home without sport files.
class SportSceneScreenTest : public testing::SceneFixture {
public:
    // Clears every kind, not just the one under test, so nothing a former test stored can change a
    // load. Removing a path that does not exist is no error here.
    SportSceneScreenTest() {
        AppLanguage::choose("pl");
        for (std::size_t i = 0; i < sportKindNames.size(); ++i) {
            const auto kind = SportKind(i);
            std::filesystem::remove(settingsFileOf(kind));
            // Also removes a plain file at this path, which the unreadable history test leaves
            // behind.
            std::filesystem::remove_all(historyFolderOf(kind));
        }
        root->resize(1280, 800);
        root->show();
    }
    ~SportSceneScreenTest() override {
        // The history must be held before the root goes, because destroying the root takes the
        // page along and there would be nothing left to ask about running saves. The page may
        // already be closed, or may have no history.
        const std::shared_ptr<ArenaHistory> kept = page && page->history() ? page->history()->shared_from_this() : nullptr;
        root.reset();
        // Waits for the last write to end; otherwise it could land in the folder while the next
        // test is clearing it.
        if (kept) pumpEventsUntil([&] { return !kept->saving(); });
        AppLanguage::choose("pl");
    }

    // Goes through the page's shell, so it may be called only while a page is open and has built
    // its shell. The helpers below that use the controller share this precondition.
    ReactiveSceneController& sceneController() const override { return page->shell()->controller(); }

    ReactiveSceneInputs inputs() {
        // The definition stays null; the tests read the kind's definition from the controller
        // after the load.
        return {.definition = nullptr,
                .calibrationReady = true,
                .audio = &audio,
                .timerStore = &store,
                .scheduler = &scheduler,
                .frameSource = frameSource()};
    }
    // Pushes the kind's page and waits until its load has ended.
    void open(SportKind kind) {
        // The settings have to be in the store before the page is built, since the load starts
        // from there.
        writeSettings(oneSecondStart());
        page = new SportSceneScreen(kind, inputs());
        root->routes()->push(page);
        // Ends on failure as well as success, so the test of a broken settings file can use this
        // too. A failed assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(pumpEventsUntil([&] { return page->state() != GameScreenPage::State::loading; }));
    }
    void openLoaded(SportKind kind) {
        open(kind);
        ASSERT_EQ(page->state(), GameScreenPage::State::shown);
        // The page being shown does not yet mean the controller has finished, so its own loading
        // is a second wait.
        ASSERT_TRUE(pumpEventsUntil([&] { return !sceneController().loading(); }));
    }
    void close() {
        root->routes()->pop();
        // The page may be deleted some time after the pop. The QPointer turns null at that moment,
        // which shows that the page is really gone before another is opened.
        ASSERT_TRUE(pumpEventsUntil([&] { return !page; }));
    }
    // The cast is unchecked; the tests use it with the duel page open.
    SportModel& sport() const { return static_cast<SportModel&>(model()); }
    SceneTextPanel* counterPanel() const { return page->shell()->findChild<SceneTextPanel*>(); }
    // The point is in the coordinates of the targets layer and is rounded to a whole pixel.
    void click(QPointF at) { QTest::mouseClick(page->shell()->targetsLayer(), Qt::LeftButton, {}, at.toPoint()); }
    // Opens the scene's settings dialog of the type and waits for it.
    template <typename Dialog>
    Dialog* openSettings() {
        sceneController()._showSceneSettings();
        Dialog* dialog = nullptr;
        // The condition stores what it finds, so the pointer returned is the one that ended the
        // wait. The check is an EXPECT because the function returns a value; after a timeout it
        // returns null, which callers assert on.
        EXPECT_TRUE(pumpEventsUntil([&] { return (dialog = root->findChild<Dialog*>()) != nullptr; }));
        return dialog;
    }
    // Saves the open dialog of the type and waits for the new run.
    template <typename Dialog>
    void saveSettings(Dialog* dialog) {
        // The id must be read before saving: a new run is recognised by its different session id.
        // After the first wait the dialog pointer is no longer usable.
        const std::string run = model().sessionId;
        dialog->save();
        ASSERT_TRUE(pumpEventsUntil([&] { return !root->findChild<Dialog*>(); }));
        ASSERT_TRUE(pumpEventsUntil([&] { return model().sessionId != run; }));
    }

    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>();
    // Guarded because the route stack, not the test, decides when the page is deleted.
    QPointer<SportSceneScreen> page;
};

TEST_F(SportSceneScreenTest, TheDuelsRivalKeepsThePaceOfTheStoredDuels) {
    {
        auto stored = ArenaHistory::local(SportInfo::of(SportKind::duel).storageKey);
        // Six hits in 6.0, 7.2 and 8.4 s make 1.0, 1.2 and 1.4 s a hit. Their middle value and
        // their mean are both 1.2.
        for (const auto& [seconds, minute] : {std::pair{6.0, 1}, {7.2, 2}, {8.4, 3}}) stored->save(duelOf(seconds, minute));
        // All three duels must be on disk before this history is disposed, because the page reads
        // the folder through a history of its own making.
        ASSERT_TRUE(pumpEventsUntil([&] { return !stored->saving() && stored->pendingCount() == 0; }));
        stored->dispose();
    }
    openLoaded(SportKind::duel);
    // The rival gets the stored pace of 1.2 s made 3 % slower, 1.236 s between hits. The tolerance
    // covers rounding in the divisions.
    EXPECT_NEAR(sport().adaptiveInterval, 1.2 * 1.03, 1e-12);
    EXPECT_EQ(page->history()->sessions().size(), 3u);
    EXPECT_EQ(&sceneController().history(), page->history()) << "the shell runs on the page's history";
}

TEST_F(SportSceneScreenTest, AHistoryFolderThatCannotBeReadLeavesTheRivalAtItsStartingPace) {
    // Only the parent is created, so that a plain file can take the folder's own name and reading
    // it as a folder fails.
    std::filesystem::create_directories(historyFolderOf(SportKind::duel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // page opens.
    std::ofstream(historyFolderOf(SportKind::duel)) << "not a folder";
    openLoaded(SportKind::duel);
    // The load still succeeds: the failure is kept as the history's error, and the interval is 1.1
    // s, with no stored duel applied.
    EXPECT_EQ(sport().adaptiveInterval, 1.1);
    EXPECT_TRUE(page->history()->error().has_value());
}

TEST_F(SportSceneScreenTest, TheClosedPageDisposesItsHistory) {
    openLoaded(SportKind::texas);
    // Shared ownership keeps the history alive past the page, so the test can tell a disposed
    // object from a deleted one.
    const std::shared_ptr<ArenaHistory> history = page->history()->shared_from_this();
    close();
    int notified = 0;
    QObject::connect(history.get(), &ArenaHistory::changed, [&notified] { ++notified; });
    // A save on the disposed history still runs to its end but must not emit changed.
    history->save(duelOf(6, 1));
    ASSERT_TRUE(pumpEventsUntil([&] { return !history->saving(); }));
    EXPECT_EQ(notified, 0);
}

TEST_F(SportSceneScreenTest, EachKindShowsItsSceneAndCounterPanel) {
    struct Case {
        SportKind kind;
        const char* title;
        const char* sceneLabel;
        bool modeToggle;
        QString counter;
    };
    const Case cases[] = {
        {SportKind::texas, "TEXAS STAR", "SPORT / TEXAS", true, QStringLiteral("0/5 CELÓW")},
        {SportKind::pendulum, "POPPER I WAHADŁO", "SPORT / PENDULUM", true, QStringLiteral("0/6 CELÓW")},
        {SportKind::sporting, "SPORTING CLAYS", "SPORT / SPORTING", true,
         QStringLiteral("WYRZUCONE 0  •  TRAFIONE 0  •  ODLECIAŁY 0")},
        {SportKind::mechanical, "STRZELNICA MECHANICZNA", "SPORT / MECHANICAL", true,
         QStringLiteral("KOLEJNOŚĆ 1 → 2 → 3 → 4 → 5 → 6")},
        {SportKind::duel, "POJEDYNEK SPORTOWY", "SPORT / DUEL", false,
         QStringLiteral("TY 0 : 0 RYWAL  •  ZŁOTY CEL NA KOŃCU")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        openLoaded(c.kind);
        const ReactiveSceneDefinition& scene = sceneController().definition();
        EXPECT_EQ(scene.title(), c.title);
        EXPECT_EQ(scene.sceneLabel(), c.sceneLabel);
        EXPECT_EQ(scene.modeToggle(), c.modeToggle);
        EXPECT_EQ(scene.storageKey(), SportInfo::of(c.kind).storageKey);
        // Sporting's model carries an English name of its own, while the other models use the
        // display name of their kind.
        EXPECT_EQ(model().sceneName(), c.kind == SportKind::sporting ? "Sporting Clays" : SportInfo::of(c.kind).displayName);
        // Comparing two booleans checks both directions: sporting must have this model and the
        // other kinds must not.
        EXPECT_EQ(qobject_cast<SportingModel*>(&model()) != nullptr, c.kind == SportKind::sporting);
        ASSERT_TRUE(counterPanel());
        EXPECT_EQ(counterPanel()->text(), c.counter);
        EXPECT_EQ(counterPanel()->panelRect().topLeft(), QPoint(24, 222));
        // Asks the shell which child lies under the middle of the panel; getting the panel back
        // would mean it catches the mouse.
        EXPECT_NE(page->shell()->childAt(counterPanel()->panelRect().center()), counterPanel())
            << "presses on the panel reach the scene";
        close();
    }
}

TEST_F(SportSceneScreenTest, ADuelWonByMouseShotsIsStoredAndListed) {
    openLoaded(SportKind::duel);
    startRun();
    // The loop variable hides the fixture's plate function, hence the explicit this. Plates are
    // shot from 0 to 5, one click each.
    for (int plate = 0; plate < 6; ++plate) click(this->plate(plate));
    EXPECT_EQ(sport().outcome, "duel_win");
    // The player's six hits are fixed by the clicks, but the rival's count is taken from the
    // model, so the test does not depend on how far the rival got.
    EXPECT_EQ(counterPanel()->text(), QStringLiteral("TY 6 : %1 RYWAL  •  WYGRANA").arg(sport().rivalHits()));
    // The win is stored in the background; both the running save and the queue must be finished
    // before the sessions and the file are looked at.
    ASSERT_TRUE(pumpEventsUntil([&] { return !page->history()->saving() && page->history()->pendingCount() == 0; }));
    const auto sessions = page->history()->sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->outcome(), "duel_win");
    EXPECT_EQ(sessions[0]->hits(), 6);
    EXPECT_TRUE(std::filesystem::exists(historyFolderOf(SportKind::duel) / (sessions[0]->id() + ".json")));

    QToolButton* historyButton = nullptr;
    for (QToolButton* button : page->shell()->findChildren<QToolButton*>()) {
        // The button is found by its Polish tooltip, which works because the fixture chooses
        // Polish before each test.
        if (button->toolTip() == QStringLiteral("Historia treningów")) historyButton = button;
    }
    ASSERT_TRUE(historyButton);
    QTest::mouseClick(historyButton, Qt::LeftButton);
    ArenaStatisticsDialog* statistics = nullptr;
    ASSERT_TRUE(pumpEventsUntil([&] { return (statistics = root->findChild<ArenaStatisticsDialog*>()) != nullptr; }));
    EXPECT_TRUE(statistics->historyShown());
    // An entry's object name ends with the session id, so finding it proves that this very duel is
    // listed.
    EXPECT_TRUE(statistics->findChild<QWidget*>(QStringLiteral("history-entry-") +
                                                 QString::fromStdString(sessions[0]->id())))
        << "the duel is listed";
}

TEST_F(SportSceneScreenTest, SavedClaySettingsTurnRandomTrajectoriesOnByDirectionAndResetTheRun) {
    struct Case {
        const char* direction;
        bool motion;
    };
    openLoaded(SportKind::sporting);
    // Both cases run on the same page, so the second also shows that motion is switched off again
    // after "random" had turned it on.
    for (const Case c : {Case{"random", true}, Case{"left", false}}) {
        SCOPED_TRACE(c.direction);
        auto* dialog = openSettings<ClaySettingsDialog>();
        ASSERT_TRUE(dialog);
        QComboBox* direction = nullptr;
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            // The direction box is recognised as the one offering "away", since the dialog can
            // hold several combo boxes.
            if (box->findData(QStringLiteral("away")) >= 0) direction = box;
        }
        ASSERT_TRUE(direction);
        // Qt emits activated for a user's choice and not for an index set by code, so the signal
        // is sent by hand.
        Q_EMIT direction->activated(direction->findData(QString::fromLatin1(c.direction)));
        saveSettings(dialog);
        // The model is fetched again after each save rather than kept from before, as saving
        // starts a new run.
        const auto& clays = static_cast<const SportingModel&>(model());
        EXPECT_EQ(clays.motion, c.motion);
        EXPECT_EQ(clays.settings.direction == ClayDirection::random, c.motion);
        EXPECT_TRUE(model().awaitSignal);
        EXPECT_TRUE(std::filesystem::exists(settingsFileOf(SportKind::sporting)));
    }
}

TEST_F(SportSceneScreenTest, ATypedOrderIsTheMechanicalRangesNextRun) {
    openLoaded(SportKind::mechanical);
    auto* dialog = openSettings<SportSettingsDialog>();
    ASSERT_TRUE(dialog);
    // Commas and spaces separate the typed numbers, while the panel joins the parsed order with
    // arrows. The order differs from the initial 1 to 6, so an ignored edit would show.
    dialog->orderField()->setText(QStringLiteral("3, 1, 5, 2, 6, 4"));
    saveSettings(dialog);
    EXPECT_EQ(counterPanel()->text(), QStringLiteral("KOLEJNOŚĆ 3 → 1 → 5 → 2 → 6 → 4"));
    EXPECT_TRUE(model().awaitSignal);
}

TEST_F(SportSceneScreenTest, AnInvalidSettingsFileFailsTheLoadInTheLanguageAndStaysAsItWas) {
    struct Case {
        const char* language;
        const char* failure;
        const char* retry;
    };
    const std::string broken = R"({"speed": 9})";
    for (const Case c : {Case{"pl", "Nie udało się wczytać sceny.", "PONÓW"},
                         Case{"en", "Could not load the scene.", "RETRY"}}) {
        SCOPED_TRACE(c.language);
        // The language is chosen before the page is built, and each case builds a new page.
        AppLanguage::choose(QString::fromLatin1(c.language));
        std::filesystem::create_directories(std::filesystem::path(settingsFileOf(SportKind::pendulum)).parent_path());
        std::ofstream(settingsFileOf(SportKind::pendulum), std::ios::binary) << broken;
        // Uses open and not openLoaded, because here the load is expected to end as failed.
        open(SportKind::pendulum);
        EXPECT_EQ(page->state(), GameScreenPage::State::failed);
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-failure"))->text(), QString::fromUtf8(c.failure));
        EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("game-page-retry"))->text(), QString::fromUtf8(c.retry));
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("game-page-title"))->text(), QStringLiteral("Popper i wahadło"))
            << "the name is shown as written";
        // A failed load must not overwrite the user's file with defaults.
        EXPECT_EQ(fileText(settingsFileOf(SportKind::pendulum)), broken);

        std::filesystem::remove(settingsFileOf(SportKind::pendulum));  // the retry loads the defaults
        page->retry();
        ASSERT_TRUE(pumpEventsUntil([&] { return page->state() == GameScreenPage::State::shown; }));
        close();
    }
}

TEST_F(SportSceneScreenTest, ASecondOpeningOfAKindDecodesNothing) {
    openLoaded(SportKind::sporting);
    close();
    // Counted after the first opening, so its decodes are included. With the cache then emptied,
    // an unchanged count means that the second opening started no decode through it.
    const std::uint64_t decodes = TargetPictureCache::instance().decodesStarted();
    TargetPictureCache::instance().clear();  // as when its byte limit is passed
    openLoaded(SportKind::sporting);
    EXPECT_EQ(TargetPictureCache::instance().decodesStarted(), decodes);
}

TEST_F(SportSceneScreenTest, EveryCentreCardPushesItsKindWithTheCentresInputs) {
    // These pages are pushed by the openers and not by open, so the settings are written here,
    // once for all kinds.
    writeSettings(oneSecondStart());
    for (const auto& name : sportKindNames) {
        SCOPED_TRACE(std::string(name));
        const auto opener = trainingCenterGameOpener("sport-" + std::string(name) + "-card");
        ASSERT_TRUE(opener);
        opener({.centre = root->routes()->top(),
                .calibrationReady = true,
                .timerAudio = nullptr,
                .timerStore = &store,
                .scheduler = &scheduler});
        // The opener pushes the page before it returns, so it is on top at once. The cast gives
        // null if some other page is there.
        page = qobject_cast<SportSceneScreen*>(root->routes()->top());
        ASSERT_TRUE(page);
        EXPECT_EQ(sportKindNames.at(std::size_t(page->kind())), name);
        // The shell is tested first because sceneController dereferences it, and it may not exist
        // while the page loads.
        ASSERT_TRUE(pumpEventsUntil([&] { return page->shell() && !sceneController().loading(); }));
        EXPECT_TRUE(sceneController().calibrationReady());
        EXPECT_EQ(&sceneController().settingsStore(), &store);
        close();
    }
}

// What a load of a SportAssets answers, waited for.
QImage loaded(SportAssets& assets, SportKind kind) {
    QImage answer;
    // A separate flag is needed because a null picture is a valid answer: a failed load reports
    // one.
    bool done = false;
    assets.load(kind, [&](const QImage& picture) {
        answer = picture;
        done = true;
    });
    EXPECT_TRUE(pumpEventsUntil([&] { return done; }));
    return answer;
}

TEST(SportAssets, AFailedPictureIsNotKeptAndTheNextLoadReadsItAgain) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("duel.png")).toStdString();
    // The loader gets its path from this function, so both loads look at the same temporary file,
    // which does not exist yet for the first.
    SportAssets assets([&path](SportKind) { return path; });
    EXPECT_TRUE(loaded(assets, SportKind::duel).isNull());
    EXPECT_FALSE(assets.kept(SportKind::duel));

    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(QString::fromStdString(path)));
    // The file exists now. Had the failure been remembered, this load would still answer with a
    // null picture.
    EXPECT_EQ(loaded(assets, SportKind::duel).size(), QSize(40, 30));
    EXPECT_TRUE(assets.kept(SportKind::duel));
}

}  // namespace
}  // namespace tarvona
