/*
 * Drives the home's projection panel with simulated clicks and checks what becomes visible, which
 * cards each section builds and what reaches the home or the host. The usual path is openSection,
 * which presses the stage's panel button and then a menu button, after which the test reads the
 * cards of the section window. State written straight into home is followed either by changed() or
 * by the click that opens a section, so that the widgets are made from it. The panel button
 * toggles, so tests that loop over cases close the panel at the end of each round.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <optional>

#include "app/calibration/auto_calibration_mode_card.h"
#include "app/calibration/calibration_setup_card.h"
#include "app/calibration/camera_card_parts.h"
#include "app/calibration/camera_config_card.h"
#include "app/calibration/display_config_card.h"
#include "app/l10n/app_language.h"
#include "app/main/coach_summary_card.h"
#include "app/main/instruction_card.h"
#include "app/main/language_settings_card.h"
#include "app/main/local_ranking_card.h"
#include "app/main/progress_chart_card.h"
#include "app/main/projection_geometry_card.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_control_button.h"
#include "app/main/projection_side_menu.h"
#include "app/main/projection_stage.h"
#include "app/main/shared_timer_settings_card.h"
#include "app/main/shooter_profiles_card.h"
#include "app/main/shot_table_card.h"
#include "app/main/stage_target_positioned.h"
#include "app/main/stage_top_bar.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_center_top_bar.h"
#include "app/ui/chrome_button.h"
#include "app/ui/elided_label.h"
#include "app/ui/panel_menu_card.h"
#include "app/l10n/tr_text.h"
#include "tests/app_home/live_run_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

using testing::Shown;

// A home in a root, its panel driven by clicks on what the shooter sees.
class ProjectionPanelTest : public testing::LiveRunTest {
protected:
    // The base set-up has to come first, because the lines after it already use home. Draining the
    // events lets the widgets settle on that state before a test presses anything.
    void SetUp() override {
        LiveRunTest::SetUp();
        Q_EMIT home.changed();  // the stage shown
        testing::drainEvents();
    }
    Shown shown() const { return testing::shownOf(home); }
    ProjectionPanelOverlay& panel() { return screen->panel(); }
    // Asked of the panel on each use instead of being kept, since a click can open, replace or
    // drop the window. The result can be null, as the road test below allows for.
    ProjectionSectionWindow* window() { return panel().sectionWindow(); }
    // An ASSERT in a helper ends the helper only, so after a failure here the calling test still
    // goes on. The press lands in the middle of the widget, and draining afterwards lets queued
    // work finish before the caller looks at the result.
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        testing::drainEvents();
    }
    // Puts the training centre back by writing the flag, so that a road can start there whatever
    // the previous one left behind.
    void showCentre() {
        home._trainingCenterVisible = true;
        Q_EMIT home.changed();
        testing::drainEvents();
    }
    // Needs a closed panel: the first press toggles it, so with the panel already open it would
    // close, and the press on the menu button would then fail the visibility check in click.
    void openSection(PanelSectionId section) {
        click(screen->topBar().panelButton());
        click(panel().sideMenu()->button(section));
    }
    // Picks the window's cards of one type and keeps their order, so front() and back() of the
    // result follow the window from first to last. A section must be open, because window() is
    // used without a null check.
    template <typename Card>
    std::vector<Card*> cardsOf() {
        std::vector<Card*> found;
        for (QWidget* card : window()->cards()) {
            if (auto* typed = qobject_cast<Card*>(card)) found.push_back(typed);
        }
        return found;
    }
    // Layout follows a resize through events, so sizes read before the drain could still be the
    // old ones.
    void resizeRoot(int width, int height) {
        root->resize(width, height);
        testing::drainEvents();
    }
};

// Each road is a starting state and a chain of presses, with the whole visible state compared
// after every press. A step therefore depends on the ones before it: the press on the marker works
// only because the step before folded the window.
TEST_F(ProjectionPanelTest, EveryPlaceOfThePanelIsReachedByClicks) {
    // Wide enough for a section window beside the menu, so that both take clicks.
    resizeRoot(1920, 1080);
    // The press is a function, not a widget, because the section window and the marker do not
    // exist yet when the table is built. The values of Shown are, in order, centre, panelOpen,
    // section and windowHidden.
    struct Step {
        const char* what;
        std::function<QWidget*()> press;
        Shown then;
    };
    // The position decides the place reached: 0 gives the bare panel, 1 the builder, 2 the
    // settings and 3 the history. The inner lambda copies the index because it runs long after the
    // outer call has returned.
    const auto centreButton = [this](int index) { return [this, index] { return (QWidget*)screen->centre().topBar()->button(index); }; };
    const auto menuButton = [this](PanelSectionId section) {
        return [this, section] { return (QWidget*)panel().sideMenu()->button(section); };
    };
    // Every road that starts on the stage counts on a closed panel, which is why the loop below
    // closes whatever a road leaves open. The last road walks from section to section without
    // closing in between, so it also covers replacing one open window by another.
    const std::vector<std::pair<std::function<void()>, std::vector<Step>>> roads{
        {[this] { showCentre(); },
         {{"centre PANEL", centreButton(0), {false, true, std::nullopt, false}}}},
        {[this] { showCentre(); },
         {{"centre BUDOWANIE", centreButton(1), {false, true, PanelSectionId::builder, false}}}},
        {[this] { showCentre(); },
         {{"centre KALIBRACJA", centreButton(2), {false, true, PanelSectionId::settings, false}}}},
        {[this] { showCentre(); },
         {{"centre HISTORIA", centreButton(3), {false, true, PanelSectionId::history, false}}}},
        {[] {},
         {{"stage PANEL opens", [this] { return (QWidget*)screen->topBar().panelButton(); }, {false, true, std::nullopt, false}},
          {"stage PANEL closes", [this] { return (QWidget*)screen->topBar().panelButton(); }, {false, false, std::nullopt, false}}}},
        {[] {},
         {{"stage PANEL", [this] { return (QWidget*)screen->topBar().panelButton(); }, {false, true, std::nullopt, false}},
          {"USTAWIENIA", menuButton(PanelSectionId::settings), {false, true, PanelSectionId::settings, false}},
          {"BUDOWANIE", menuButton(PanelSectionId::builder), {false, true, PanelSectionId::builder, false}},
          {"MOJE STAGE", menuButton(PanelSectionId::savedStages), {false, true, PanelSectionId::savedStages, false}},
          {"INSTRUKCJA", menuButton(PanelSectionId::manual), {false, true, PanelSectionId::manual, false}},
          {"KONTAKT", menuButton(PanelSectionId::contact), {false, true, PanelSectionId::contact, false}},
          {"HISTORIA", menuButton(PanelSectionId::history), {false, true, PanelSectionId::history, false}},
          {"UKRYJ", [this] { return (QWidget*)window()->hideButton(); }, {false, true, PanelSectionId::history, true}},
          {"POKAŻ", [this] { return (QWidget*)panel().marker(); }, {false, true, PanelSectionId::history, false}},
          {"WYJDŹ", [this] { return (QWidget*)window()->exitButton(); }, {false, true, std::nullopt, false}},
          {"menu PANEL", [this] { return (QWidget*)panel().sideMenu()->closeButton(); }, {false, false, std::nullopt, false}}}},
    };
    for (const auto& [prepare, steps] : roads) {
        prepare();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            click(step.press());
            EXPECT_EQ(shown(), step.then);
        }
        // What the state says is what the shooter sees.
        const Shown now = shown();
        // Each road is expected to end outside the centre, so this skips the widget checks only
        // when a step has already failed.
        if (now.centre) continue;
        EXPECT_EQ(panel().isVisible(), now.panelOpen);
        EXPECT_EQ(screen->stage().shotControl()->isVisible(), !now.panelOpen);
        // Two roads end with the panel closed. Without this the press at the end of the loop would
        // open it again and the next road would start from the wrong state.
        if (!now.panelOpen) continue;
        // isVisibleTo asks whether the widget would show if the panel did, so the answer does not
        // depend on what lies above the panel. Folding takes away both menu and window and leaves
        // the marker in their place.
        EXPECT_EQ(panel().sideMenu()->isVisibleTo(&panel()), !now.windowHidden);
        EXPECT_EQ(window() != nullptr && window()->isVisibleTo(&panel()), now.section && !now.windowHidden);
        EXPECT_EQ(panel().marker() != nullptr, now.section && now.windowHidden);
        click(screen->topBar().panelButton());  // closed for the next road
    }
}

TEST_F(ProjectionPanelTest, TheWindowKeepsToItsLargestSizeAndScrollsWhatDoesNotFit) {
    // The three results fit taking 96 pixels off width and height, then holding the width to
    // 320–1240 and the height to 420–720. So 1000×600 gives 904×504, 300×400 gives 204×304 raised
    // to 320×420, and 2560×1440 is cut to 1240×720.
    EXPECT_EQ(ProjectionSectionWindow::largestSize({1000, 600}), QSize(904, 504));
    EXPECT_EQ(ProjectionSectionWindow::largestSize({300, 400}), QSize(320, 420));
    EXPECT_EQ(ProjectionSectionWindow::largestSize({2560, 1440}), QSize(1240, 720));
    resizeRoot(1000, 600);
    openSection(PanelSectionId::settings);
    // The height is known only once the window has been laid out, so the test waits for it before
    // measuring.
    ASSERT_TRUE(pumpEventsUntil([&] { return window()->height() > 0; }));
    testing::drainEvents();
    // The width takes the full limit, while the height may stay below its own. The scroll range
    // above zero proves that the settings are taller than the space they get.
    EXPECT_EQ(window()->width(), 904);
    EXPECT_LE(window()->height(), 504);
    EXPECT_GT(window()->scrollArea()->verticalScrollBar()->maximum(), 0);
    // The menu steps aside under a window that covers it, and comes back without one.
    EXPECT_FALSE(panel().sideMenu()->isVisibleTo(&panel()));
    click(window()->exitButton());
    EXPECT_TRUE(panel().sideMenu()->isVisibleTo(&panel()));
}

TEST_F(ProjectionPanelTest, CardWidthsFollowTheWindow) {
    // A 400-pixel root allows a window of 320 (400 − 96 = 304, raised to the minimum) and the card
    // in it is 280 wide. A 1400-pixel root allows 1240, yet the card stops at 345 instead of
    // filling the row.
    const struct {
        QSize window;
        int menuCard;
        int lastSession;
    } cases[] = {{{400, 700}, 280, 280}, {{1400, 800}, 345, 345}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width());
        resizeRoot(c.window.width(), c.window.height());
        openSection(PanelSectionId::history);
        const auto menuCards = cardsOf<PanelMenuCard>();
        // The history section holds exactly one card of this type, the last session, so index 0
        // below is sure to be that card.
        ASSERT_EQ(menuCards.size(), 1u);
        EXPECT_EQ(menuCards[0]->width(), c.lastSession);
        click(screen->topBar().panelButton());
    }
}

TEST_F(ProjectionPanelTest, NamesFollowTheLanguage) {
    const struct {
        const char* language;
        const char* menuSettings;
        const char* menuSaved;
        const char* title;
        const char* marker;
    } cases[] = {{"pl", "USTAWIENIA", "MOJE STAGE", "Zapisane konfiguracje", "POKAŻ STAGE"},
                 {"en", "SETTINGS", "MY STAGES", "Saved configurations", "SHOW STAGE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is chosen before the section opens, so this covers windows built in a
        // language. Turning a window that is already open is covered by the settings test.
        AppLanguage::choose(c.language);
        testing::drainEvents();
        openSection(PanelSectionId::savedStages);
        EXPECT_EQ(panel().sideMenu()->button(PanelSectionId::settings)->text(), c.menuSettings);
        EXPECT_EQ(panel().sideMenu()->button(PanelSectionId::savedStages)->text(), c.menuSaved);
        EXPECT_EQ(window()->title()->text(), c.title);
        // The marker exists only while the window is folded, so its text can be read only after
        // this press.
        click(window()->hideButton());
        EXPECT_EQ(panel().marker()->text(), c.marker);
        // Closes the panel while its window is still folded. The next round presses hideButton
        // again, so reopening a section has to bring the window back unfolded.
        click(screen->topBar().panelButton());
    }
    // The language is set through a static call and outlives this fixture, so Polish is put back
    // for the tests that expect Polish texts.
    AppLanguage::choose("pl");
}

TEST_F(ProjectionPanelTest, TheManualShowsEightNumberedCardsOfTheStringTable) {
    // The Polish titles in the order of the cards. Their number is also the expected number of
    // cards, so a new manual card needs its title added here at the right place.
    const char* titles[] = {"Wymiana scen — pliki .tvscene", "1. Szybki start", "2. Ustawienia projekcji",
                            "3. Kalibracja położenia ekranu", "4. Kamera i detekcja lasera", "5. Budowanie scenariuszy",
                            "6. Cele, scoring i dźwięki", "7. Moje stage i historia"};
    // No paragraph of the manual may end with this sentence, whichever language is shown, because
    // the check below reads the Polish text in both rounds.
    const QString realny = QString::fromUtf8("Zmieniaj go zgodnie z realnym ustawieniem sali.");
    for (const char* language : {"pl", "en"}) {
        SCOPED_TRACE(language);
        AppLanguage::choose(language);
        testing::drainEvents();
        openSection(PanelSectionId::manual);
        const auto cards = cardsOf<InstructionCard>();
        ASSERT_EQ(cards.size(), std::size(titles));
        // With the count above, this shows that the section holds instruction cards and nothing
        // else.
        EXPECT_EQ(window()->cards().size(), cards.size());
        // Used as the expected answer to "does the shown text differ from the Polish one". In
        // Polish they must be equal, in English they must differ, so a text without a translation
        // fails the English round.
        const bool english = QString(language) == "en";
        for (std::size_t index = 0; index < cards.size(); ++index) {
            const InstructionCard& card = *cards[index];
            EXPECT_EQ(card.title()->polish(), QString::fromUtf8(titles[index]));
            // Every text is a row of the table: English shows its own.
            EXPECT_EQ(card.title()->text() != card.title()->polish(), english) << titles[index];
            // Guards the loop below, which would pass without checking a thing on an empty card.
            ASSERT_GT(card.paragraphCount(), 0);
            for (int paragraph = 0; paragraph < card.paragraphCount(); ++paragraph) {
                // Numbering starts again at "1." on each card, so index 0 is shown as "1." and
                // index 3 as "4.".
                EXPECT_EQ(card.number(paragraph), QString::number(paragraph + 1) + ".");
                const TrText& text = *card.paragraph(paragraph);
                EXPECT_EQ(text.text() != text.polish(), english) << text.polish().toStdString();
                EXPECT_FALSE(text.polish().endsWith(realny));
            }
        }
        // "Eksport:" is exactly eight characters long. Reading polish() rather than text() lets
        // the same literal serve both languages.
        EXPECT_EQ(cards.front()->paragraph(0)->polish().left(8), "Eksport:");
        EXPECT_TRUE(cards.back()->paragraph(cards.back()->paragraphCount() - 1)->polish().startsWith("CSV zapisuje"));
        click(screen->topBar().panelButton());
    }
    AppLanguage::choose("pl");
}

TEST_F(ProjectionPanelTest, TheContactSectionShowsTheMakersDataAndTheServiceNotesInEnglishToo) {
    AppLanguage::choose("en");
    testing::drainEvents();
    openSection(PanelSectionId::contact);
    const auto company = cardsOf<PanelMenuCard>();
    const auto service = cardsOf<InstructionCard>();
    ASSERT_EQ(company.size(), 1u);
    ASSERT_EQ(service.size(), 1u);
    // The section has one card of each type, so only this line ties down their order: the company
    // details stand first.
    EXPECT_EQ(window()->cards().front(), company[0]);
    EXPECT_EQ(company[0]->title()->text(), "Company details");
    ASSERT_EQ(company[0]->rows().size(), 5u);
    EXPECT_EQ(company[0]->rowLabel(0)->text(), "Software");
    // The label is expected in English but the value with its Polish word, so values are compared
    // as they stand. The literal has to change together with the version text the card shows.
    EXPECT_EQ(company[0]->rowValue(0)->text(), "Wersja 1.0.13 (20)");
    EXPECT_EQ(company[0]->rowLabel(1)->text(), "Company");
    EXPECT_EQ(company[0]->rowValue(1)->text(), "Tarvona Systems sp. z o.o.");
    EXPECT_EQ(service[0]->title()->text(), "Service information");
    EXPECT_EQ(service[0]->paragraphCount(), 4);
    // The eighteen characters stop in the middle of a word on purpose of a prefix match. polish()
    // is read because text() would be English here.
    EXPECT_EQ(service[0]->paragraph(3)->polish().left(18), "Pliki konfiguracyj");
    AppLanguage::choose("pl");
}

TEST_F(ProjectionPanelTest, TheSettingsSectionShowsItsCardsInOrderAndReachesTheHome) {
    // The replies are prepared before the section opens, so that a call made while the cards are
    // built or a camera is chosen already has its answer.
    host.answer("configureLaserDetector", ChannelValue::map({{"status", "Kamera uruchomiona"}, {"running", true}}));
    host.answer("selectDevice", ChannelValue());
    // No changed() is emitted after these assignments: the cards are made when the section opens
    // below, and the camera list is filled from the home at that point.
    home._cameras = {CameraDeviceInfo{.id = "cam-1", .name = "Kamera pierwsza", .formats = {{1280, 720, 30, "720p"}}},
                     CameraDeviceInfo{.id = "cam-2", .name = "Nagranie", .formats = {{640, 480, 30, "480p"}}}};
    home._cameraPermission = "authorized";
    openSection(PanelSectionId::settings);
    const std::vector<QWidget*>& cards = window()->cards();
    ASSERT_EQ(cards.size(), 7u);
    EXPECT_NE(qobject_cast<LanguageSettingsCard*>(cards[0]), nullptr);
    auto* camera = qobject_cast<CameraConfigCard*>(cards[1]);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(qobject_cast<CalibrationSetupCard*>(cards[2]), nullptr);
    EXPECT_NE(qobject_cast<AutoCalibrationModeCard*>(cards[3]), nullptr);
    EXPECT_NE(qobject_cast<ProjectionGeometryCard*>(cards[4]), nullptr);
    EXPECT_NE(qobject_cast<DisplayConfigCard*>(cards[5]), nullptr);
    EXPECT_NE(qobject_cast<SharedTimerSettingsCard*>(cards[6]), nullptr);

    // The shooter picks the second camera from the list: the host is told to run it.
    const std::size_t configured = host.callsOf("configureLaserDetector").size();
    QComboBox* list = camera->cameraList()->dropDown();
    // With the focus on the closed list, one press of Down moves from the first entry to the
    // second, so the index goes from 0 to 1 and the change arrives as a shooter's own choice
    // would.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    testing::drainEvents();
    EXPECT_EQ(home._selectedCameraIndex, 1);
    // The home's index changes at once, but the call to the host may come later, hence the wait.
    // The newest call must then carry the id of the second camera.
    ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("configureLaserDetector").size() > configured; }));
    EXPECT_EQ(*host.callsOf("configureLaserDetector").back().arguments.find("deviceId"), ChannelValue("cam-2"));

    // A new status keeps the same camera card, and the window where it was scrolled to.
    QScrollBar* scroll = window()->scrollArea()->verticalScrollBar();
    // The middle is chosen because a rebuilt window would jump to the top, and 0 would look the
    // same before and after if the test started there.
    scroll->setValue(scroll->maximum() / 2);
    const int offset = scroll->value();
    home._cameraStatus = "Kamera uruchomiona: 640×480 @ 30 kl./s";
    Q_EMIT home.changed();
    testing::drainEvents();
    // Compares pointers: the card has to be the same object, not a new one with equal content. A
    // replaced card would lose the focus and the open state of its list.
    EXPECT_EQ(window()->cards()[1], camera);
    EXPECT_EQ(camera->statusRow()->shownValue(), home._cameraStatus);
    EXPECT_EQ(scroll->value(), offset);

    // The language card turns the open window English.
    auto* language = qobject_cast<LanguageSettingsCard*>(window()->cards()[0]);
    click(language->segment("en"));
    ASSERT_TRUE(pumpEventsUntil([&] { return window()->title()->text() == "Settings"; }));
    EXPECT_EQ(language->heading(), "Language");
    // Lets pending file work end before the language is put back, so that the work caused by the
    // click does not run into the change below.
    testing::waitForFileQueue();
    AppLanguage::choose("pl");
}

TEST_F(ProjectionPanelTest, TheHistorySectionShowsTheRecordsAndTheRunningSession) {
    // The stored run scores 10 while the running session below scores 5, so the last-session card
    // shows which of the two it reads.
    SessionRecord run;
    run.id = "run";
    run.scenarioName = "Bill Drill";
    run.score = 10;
    run.shots = {ShotRow{.number = 1, .time = 2.5, .split = 2.5, .points = 10, .zone = "A", .isHit = true}};
    // The two cases differ in which cards appear: the coach summary and the progress chart come
    // only with a history. The four values are elapsed time, score, number of shots and the split
    // of the newest shot, which stands first in the list.
    const struct {
        const char* what;
        std::vector<SessionRecord> sessions;
        std::vector<ShotRow> shots;
        std::vector<const char*> order;
        std::vector<QString> lastSession;
    } cases[] = {
        {"no history, no shots",
         {},
         {},
         {"SessionHistoryCard", "ShooterProfilesCard", "LocalRankingCard", "PanelMenuCard", "ShotTableCard"},
         {"0.00", "0", "0", "0.00"}},
        {"a history and two shots",
         {run},
         {ShotRow{.number = 2, .time = 3.25, .split = 0.75, .points = 5}, ShotRow{.number = 1, .time = 2.5, .split = 2.5}},
         {"SessionHistoryCard", "ShooterProfilesCard", "CoachSummaryCard", "LocalRankingCard", "PanelMenuCard",
          "ProgressChartCard", "ShotTableCard"},
         {"1.50", "5", "2", "0.75"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        home._sessions = c.sessions;
        home._shots = c.shots;
        home._score = c.shots.empty() ? 0 : 5;
        // The run is not started, so the elapsed time is this stored part alone and 1.5 appears as
        // "1.50".
        home._elapsedBeforeClock = c.shots.empty() ? 0 : 1.5;
        openSection(PanelSectionId::history);
        std::vector<const char*> order;
        // The nine characters skipped are the namespace with its two colons. This holds for cards
        // declared directly in that namespace with their own meta-object; the names are static
        // strings, so keeping the pointers is fine.
        for (QWidget* card : window()->cards()) order.push_back(card->metaObject()->className() + 9);  // "tarvona::"
        ASSERT_EQ(order.size(), c.order.size());
        for (std::size_t i = 0; i < order.size(); ++i) EXPECT_STREQ(order[i], c.order[i]);
        const auto lastSession = cardsOf<PanelMenuCard>();
        ASSERT_EQ(lastSession.size(), 1u);
        EXPECT_EQ(lastSession[0]->title()->polish(), "Ostatnia sesja");
        for (int row = 0; row < 4; ++row) EXPECT_EQ(lastSession[0]->rowValue(row)->text(), c.lastSession[row]);
        click(screen->topBar().panelButton());
    }
}

// The folded window leaves the panel open over the stage, yet a press that misses the marker has
// to get through to what lies beneath. The test therefore finds the receiver by position instead
// of naming the stage.
TEST_F(ProjectionPanelTest, WithTheBuilderWindowFoldedAPressBesideTheMarkerReachesAPlacedTarget) {
    openSection(PanelSectionId::builder);
    click(window()->hideButton());
    ASSERT_NE(panel().marker(), nullptr);
    EXPECT_EQ(panel().marker()->text(), "POKAŻ BUDOWANIE");
    ASSERT_GE(home._stageTargets.size(), 1u);
    // Clears the selection first, so that index 0 at the end can only come from the press.
    home._selectedStageTargetIndex = -1;
    Q_EMIT home.changed();
    testing::drainEvents();
    ProjectionStage& stage = screen->stage();
    ASSERT_FALSE(stage.layout().targets().empty());
    const Point box = stage.layout().targets().front().box.centre();
    // The layout gives the box in the stage's own coordinates, while the search below works in
    // those of the root, so the point is carried over once and used for both.
    const QPoint centre = stage.mapTo(root.get(), QPoint(int(box.x), int(box.y)));
    // A target lying under the marker would make the press hit the marker, and the test would then
    // say nothing about the free area.
    ASSERT_FALSE(panel().marker()->geometry().contains(panel().mapFrom(root.get(), centre)));
    // QTest sends a click to the widget it is handed, even if another one covers it. Asking the
    // root what lies at the point shows who would really get the press, and that must be neither
    // the panel nor a child of it.
    QWidget* atPress = root->childAt(centre);
    ASSERT_NE(atPress, nullptr);
    ASSERT_FALSE(atPress == &panel() || panel().isAncestorOf(atPress)) << atPress->metaObject()->className();
    QTest::mouseClick(atPress, Qt::LeftButton, {}, atPress->mapFrom(root.get(), centre));
    testing::drainEvents();
    EXPECT_EQ(home._selectedStageTargetIndex, 0);
}

}  // namespace
}  // namespace tarvona
