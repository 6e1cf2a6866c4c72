/*
 * Drives the statistics widgets with real Qt events: the details of one session, the history page
 * with its calendar, and the dialog that holds both. Sessions are either handed to a widget
 * directly or written as JSON into a temporary folder and loaded through the history. Loading and
 * saving finish later, so the tests pump events until a condition holds before they look at the
 * result. The history must exist before a page or dialog is built on it, because both take it by
 * reference.
 */
#include "app/scene/arena_statistics_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/l10n/tr_text.h"
#include "app/ui/segmented_buttons.h"
#include "app/scene/arena_history.h"
#include "app/scene/arena_model.h"
#include "app/scene/session_table_view.h"
#include "app/scene/split_strip_view.h"
#include "app/training/history_calendar.h"
#include "app/training/history_calendar_layout.h"
#include "app/scene/shot_group_plot.h"
#include "tests/app_training_views/training_root.h"

namespace fs = std::filesystem;

namespace tarvona {
namespace {

using testing::drainEvents;
using testing::pumpEventsUntil;

// Same timing rule as a steady series: shot n falls at 0.4 + split × (n − 1). The mouse source is
// what the headings below expect to read.
ArenaShot shot(int number, std::optional<int> target, double split = 0.5) {
    return {.number = number,
            .time = 0.4 + split * (number - 1),
            .split = number > 1 ? std::optional(split) : std::nullopt,
            .target = target,
            .source = "mouse"};
}

// Returns the plain fields so that a test can still change them, for example add positions, before
// the session is built from them.
ArenaSession::Fields fields(const std::string& id, LocalDateTime startedAt, int shots,
                            const std::string& status = "complete", const std::string& mode = "hit") {
    std::vector<ArenaShot> list;
    // Every third shot misses and the others hit target n % 6, so six shots go 1, 2, miss, 4, 5,
    // miss. The hit rates expected below rest on this pattern.
    for (int n = 1; n <= shots; ++n) list.push_back(shot(n, n % 3 == 0 ? std::nullopt : std::optional(n % 6)));
    return {.id = id,
            .sceneName = "Steel Arena",
            .scoringMode = mode,
            .goalCount = 6,
            .startedAt = startedAt,
            .status = status,
            .duration = 30,
            .shots = list};
}

std::shared_ptr<const ArenaSession> made(ArenaSession::Fields f) { return std::make_shared<ArenaSession>(f); }

// Gives each test its own temporary folder and model. The history starts out null, and the session
// folder is only named, not created, so a test can choose what stands at that path.
class ArenaStatisticsViewTest : public testing::TrainingRoot {
protected:
    ArenaStatisticsViewTest() : folder(fs::path(temporary.path().toStdString()) / "steel_arena_sessions") {}
    ~ArenaStatisticsViewTest() override {
        // Tests that make no history leave the pointer null. One test disposes its history itself,
        // so a second dispose must do no harm.
        if (history) history->dispose();
    }

    // Puts a widget on the screen at a size and lets it lay out.
    template <typename W>
    W* place(W* widget, QSize size) {
        // Setting a parent hides a widget, so show() has to come after it. The parent also owns
        // the widget from here on.
        widget->setParent(screen);
        widget->resize(size);
        widget->show();
        QCoreApplication::processEvents();
        return widget;
    }

    void writeSession(const ArenaSession& session) {
        fs::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a load can read it.
        std::ofstream(folder / (session.id() + ".json")) << prettyJson(session.toJson());
    }
    // Replaces the fixture's history and waits for the load to report back. Pages built on the
    // former history must be gone by then. It uses EXPECT because a fatal assertion cannot stand
    // in a function that returns a value.
    ArenaHistory& loadedHistory() {
        history = std::make_shared<ArenaHistory>(folder);
        bool done = false;
        history->load([&] { done = true; });
        EXPECT_TRUE(pumpEventsUntil([&] { return done; }));
        return *history;
    }
    // Needs the history to be set, as it is dereferenced here, but not loaded; some tests open the
    // dialog on purpose before a load.
    ArenaStatisticsDialog* openDialog(bool showHistory) {
        auto* dialog = new ArenaStatisticsDialog(model, *history, showHistory);
        dialogs().open(dialog, {}, {.inset_px = ArenaStatisticsDialog::windowMargin});
        QCoreApplication::processEvents();
        return dialog;
    }

    // Declared before the folder, whose initial value is built from this path. Members are
    // destroyed in reverse order, so the directory is removed last of these four.
    QTemporaryDir temporary;
    fs::path folder;
    std::shared_ptr<ArenaHistory> history;
    ArenaModel model;
};

TEST_F(ArenaStatisticsViewTest, ASessionWithoutResultsShowsOnlyTheFirstShotHint) {
    auto* details = place(new ArenaSessionDetails(made(fields("a", {}, 0)), false, false), {900, 600});
    // Stops before the next line would go through a null pointer; the same pattern guards the
    // other optional parts of the page.
    ASSERT_NE(details->hint(), nullptr);
    EXPECT_EQ(details->hint()->text(), "Po pierwszym strzale zobaczysz czas i pełną listę splitów.");
    EXPECT_EQ(details->shotTable(), nullptr);
    EXPECT_EQ(details->heading(), nullptr);
}

TEST_F(ArenaStatisticsViewTest, TheHeadingTellsALiveRunFromAStoredOne) {
    struct Case {
        const char* name;
        bool live;
        bool demonstration;
        const char* status;
        bool english;
        const char* heading;
    };
    // The text for a run in progress needs both a live view and an active status; with either one
    // missing, the heading falls back to the stored status. A demonstration only adds its prefix.
    const Case cases[] = {
        {"live and active", true, false, "active", false, "STATYCZNE / MYSZ  •  Seria w toku — pauza"},
        {"stored and active", false, false, "active", false, "STATYCZNE / MYSZ  •  Nieukończona"},
        {"live but complete", true, false, "complete", false, "STATYCZNE / MYSZ  •  Ukończona"},
        {"demonstration", true, true, "active", false, "DEMO • STATYCZNE / MYSZ  •  Seria w toku — pauza"},
        {"English live", true, false, "active", true, "STATIC / MOUSE  •  Run in progress — paused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is not switched back within the loop, so the English case has to stay last.
        if (c.english) useEnglish();
        auto* details = place(new ArenaSessionDetails(made(fields("a", {}, 3, c.status)), c.live, c.demonstration),
                              {900, 600});
        ASSERT_NE(details->heading(), nullptr);
        EXPECT_EQ(details->heading()->text(), QString::fromUtf8(c.heading));
        // Removes the widget from its parent, so the next case does not lay out beside it.
        delete details;
    }
}

TEST_F(ArenaStatisticsViewTest, OneShotHasNoSplitStripAndStartsTheTable) {
    auto* details = place(new ArenaSessionDetails(made(fields("a", {}, 1)), false, false), {900, 600});
    EXPECT_EQ(details->splitStrip(), nullptr);
    ASSERT_NE(details->shotTable(), nullptr);
    ASSERT_EQ(details->shotTable()->rows().size(), 1u);
    EXPECT_EQ(details->shotTable()->rows()[0].cells[2], "— (start)");
    // The shot hit target 1, counted from 0, and the table shows it as 02.
    EXPECT_EQ(details->shotTable()->rows()[0].cells[3], "02");

    auto* three = place(new ArenaSessionDetails(made(fields("b", {}, 3)), false, false), {900, 600});
    ASSERT_NE(three->splitStrip(), nullptr);
    // Three shots have two gaps between them, so the bar at index 1 belongs to the split from shot
    // 2 to shot 3.
    EXPECT_EQ(three->splitStrip()->bars().size(), 2u);
    EXPECT_EQ(three->splitStrip()->toolTipAt(three->splitStrip()->barRect(1).center()), "Strzał 2 → 3: 0.50 s");
    // A point just past the first bar's width must fall in the gap, where there is no tooltip.
    EXPECT_TRUE(three->splitStrip()->toolTipAt(QPoint(SplitStripView::barWidth + 2, 60)).isEmpty());
}

TEST_F(ArenaStatisticsViewTest, ThePlotShowsOnlyARingsGroup) {
    ArenaSession::Fields rings = fields("r", {}, 2, "complete", "rings");
    // One shot with a position is enough for the plot to appear; the second shot has none.
    rings.shots[0].x = 0.1;
    rings.shots[0].y = 0.2;
    auto* grouped = place(new ArenaSessionDetails(made(rings), false, false), {900, 600});
    ASSERT_NE(grouped->group(), nullptr);
    EXPECT_EQ(grouped->group()->size(), QSize(ShotGroupView::side, ShotGroupView::side));

    auto* ungrouped = place(new ArenaSessionDetails(made(fields("u", {}, 2, "complete", "rings")), false, false),
                            {900, 600});
    EXPECT_EQ(ungrouped->group(), nullptr);
    // The heading shows that the page itself was built and that just the plot was left out.
    EXPECT_NE(ungrouped->heading(), nullptr);
}

TEST_F(ArenaStatisticsViewTest, TheTablesOfTheGamesThatRecordThem) {
    ArenaSession::Fields walk = fields("w", {}, 2, "complete", "patrol");
    // The encounter has no time of hit, so its last cell carries the text for no hit, checked here
    // in English.
    walk.sessionSettings = Json{{"encounters", Json::array({Json{{"number", 1}, {"actor", "dzik"}}})}};
    useEnglish();
    auto* details = place(new ArenaSessionDetails(made(walk), false, false), {900, 600});
    ASSERT_NE(details->gameTable(), nullptr);
    EXPECT_EQ(details->gameTable()->header()[0], "ENCOUNTER");
    ASSERT_EQ(details->gameTable()->rows().size(), 1u);
    EXPECT_EQ(details->gameTable()->rows()[0].cells[4], "No hit");
    const auto tiles = details->shownTiles();
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front().first, "SERIES TIME");
}

TEST_F(ArenaStatisticsViewTest, HundredsOfShotsPaintOnlyTheRowsInView) {
    auto* details = place(new ArenaSessionDetails(made(fields("many", {}, 600)), false, false), {900, 500});
    ASSERT_NE(details->shotTable(), nullptr);
    EXPECT_EQ(details->shotTable()->rows().size(), 600u);
    // Grabbing renders the widget into a pixmap, which forces a paint and so refreshes the range
    // of painted rows read next.
    details->grab();
    const auto [first, end] = details->shotTable()->lastPaintedRows();
    // The range excludes its end, so the difference is the number of rows painted: fewer than 20
    // of 600.
    EXPECT_LT(end - first, 20);
    // Scrolling alone does not update the recorded range, hence the second grab. At the bottom the
    // end equals the number of rows.
    details->scrollArea()->verticalScrollBar()->setValue(details->scrollArea()->verticalScrollBar()->maximum());
    details->grab();
    EXPECT_EQ(details->shotTable()->lastPaintedRows().second, 600);
}

TEST_F(ArenaStatisticsViewTest, TheDialogOpensOnTheTabAskedForAndClosesByItsButton) {
    // The history is not loaded here, because this test is about the tabs, the size and the
    // closing.
    history = std::make_shared<ArenaHistory>(folder);
    model.demonstration = false;
    // The model is filled before the dialog opens, so the tab of the current run has two shots to
    // list.
    model.sessionId = "run1";
    model.shots = {shot(1, 0), shot(2, 1)};
    auto* dialog = openDialog(true);
    EXPECT_TRUE(dialog->historyShown());
    EXPECT_EQ(dialog->tabs()->selected(), "history");
    dialog->showTab(false);
    EXPECT_FALSE(dialog->historyShown());
    ASSERT_NE(dialog->currentRun()->shotTable(), nullptr);
    EXPECT_EQ(dialog->currentRun()->shotTable()->rows().size(), 2u);
    // 88 % of the window's height, at most 1180 wide, 20 from the edges.
    EXPECT_EQ(dialog->height(), int(root->height() * 0.88));
    // On a root 1000 wide this gives 960; from 1220 upwards the limit of 1180 applies.
    EXPECT_EQ(dialog->width(), std::min(1180, root->width() - 40));
    dialog->closeButton()->click();
    // Closing may take several turns of the event loop, so the test waits for the dialog count to
    // reach zero.
    EXPECT_TRUE(pumpEventsUntil([&] { return dialogs().count() == 0; }));
}

TEST_F(ArenaStatisticsViewTest, ALoadingHistoryShowsOnlyProgressAndTheAutomaticSaveText) {
    // Load is not called, so the page stays in its waiting state for the whole test.
    history = std::make_shared<ArenaHistory>(folder);
    auto* dialog = openDialog(true);
    EXPECT_NE(dialog->historyPage()->progress(), nullptr);
    EXPECT_EQ(dialog->historyPage()->calendar(), nullptr);
    EXPECT_EQ(dialog->footerText(), "Automatyczny zapis strzałów treningowych • pokaz DEMO nie jest zapisywany");
    // Asks whether the button would show inside the dialog, whatever the state of the dialog's own
    // parents.
    EXPECT_FALSE(dialog->retryButton()->isVisibleTo(dialog));
}

TEST_F(ArenaStatisticsViewTest, AnEmptyHistoryTellsWhetherFilesCouldNotBeRead) {
    struct Case {
        const char* name;
        bool unreadable;
        const char* text;
    };
    const Case cases[] = {
        {"empty", false,
         "Historia jest jeszcze pusta.\nUruchom START SERII i oddaj pierwszy strzał.\nWyniki pozostaną dostępne po "
         "restarcie aplikacji."},
        {"one unreadable file", true, "Nie udało się odczytać zapisanych sesji. Pliki zostały zachowane."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the former case left, so the broken file is the sole difference between the
        // two.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.unreadable) std::ofstream(folder / "broken.json") << "{ not json";
        loadedHistory();
        auto* page = place(new ArenaHistoryPage(*history), {1000, 600});
        ASSERT_NE(page->message(), nullptr);
        EXPECT_EQ(page->message()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(page->calendar(), nullptr);
        // The page refers to the history, so it goes first; the history is disposed after it and
        // then replaced in the next case.
        delete page;
        history->dispose();
    }
}

TEST_F(ArenaStatisticsViewTest, ADayFiltersTheListAndItsTotals) {
    // The runs have 4, 2 and 3 shots, 9 together, with one miss in the first and one in the last:
    // 7 / 9 is 77.8%. Three runs of 30 s make 1.5 min.
    writeSession(ArenaSession(fields("day1_a", {2025, 3, 5, 9, 0, 0}, 4)));
    writeSession(ArenaSession(fields("day1_b", {2025, 3, 5, 18, 30, 0}, 2, "interrupted")));
    writeSession(ArenaSession(fields("day2_a", {2025, 3, 7, 12, 0, 0}, 3)));
    // Valid JSON that is not an object counts as unreadable too, just like text that does not
    // parse.
    std::ofstream(folder / "broken_1.json") << "[]";
    std::ofstream(folder / "broken_2.json") << "nope";
    loadedHistory();
    ASSERT_EQ(history->unreadableCount(), 2);
    auto* page = place(new ArenaHistoryPage(*history), {1100, 700});
    ASSERT_NE(page->calendar(), nullptr);
    // All days: the newest session is chosen.
    ASSERT_NE(page->details(), nullptr);
    EXPECT_EQ(page->details()->session().id(), "day2_a");
    // The Polish page writes decimals with a comma, whereas the plain totals line in the text
    // tests has a point.
    EXPECT_EQ(page->totals()->text(), "3 serii  •  2 ukończonych  •  9 strzałów  •  1,5 min  •  77,8% trafień  •  "
                                      "2 plików nie udało się odczytać");
    EXPECT_EQ(page->calendarLayout()->title(), "Kalendarz • wszystkie dni");

    page->selectSession("day1_a");
    EXPECT_EQ(page->details()->session().id(), "day1_a");
    // A day without the chosen session chooses that day's newest.
    page->calendar()->dayCell({2025, 3, 7})->click();
    EXPECT_EQ(page->selectedDay(), (CalendarDay{2025, 3, 7}));
    EXPECT_EQ(page->details()->session().id(), "day2_a");
    EXPECT_EQ(page->calendarLayout()->title(), "Kalendarz • 07.03.2025");
    page->calendar()->dayCell({2025, 3, 5})->click();
    // The newest run of that day is the one from 18:30, even though it was interrupted.
    EXPECT_EQ(page->details()->session().id(), "day1_b");
    // Compares just the start, which holds the figures of the chosen day: 4 + 2 = 6 shots.
    EXPECT_TRUE(page->totals()->text().startsWith("2 serii  •  1 ukończonych  •  6 strzałów"));
    // A day without sessions.
    page->calendar()->dayCell({2025, 3, 6})->click();
    EXPECT_EQ(page->details(), nullptr);
    EXPECT_NE(page->findChild<TrText*>("history-day-empty"), nullptr);
    // All days again clears the day and the session.
    page->calendar()->allDaysButton()->click();
    EXPECT_FALSE(page->selectedDay());
    // The shown details are a fallback to the newest session, not a choice, so the stored
    // selection stays empty.
    EXPECT_FALSE(page->selectedSessionId());
    EXPECT_EQ(page->details()->session().id(), "day2_a");
}

TEST_F(ArenaStatisticsViewTest, TheListStandsBesideTheDetailsFrom650PixelsOfBody) {
    writeSession(ArenaSession(fields("one", {2025, 3, 5, 9, 0, 0}, 4)));
    writeSession(ArenaSession(fields("two", {2025, 3, 6, 9, 0, 0}, 4)));
    loadedHistory();
    // Below 850 the calendar folds above the body, which takes the whole width.
    for (const auto& [width, beside] : {std::pair{649, false}, std::pair{650, true}}) {
        SCOPED_TRACE(width);
        auto* page = place(new ArenaHistoryPage(*history), {width, 700});
        // If the calendar stood at the side, the body would be narrower than the page and the
        // widths tested here would not be those of the body.
        ASSERT_FALSE(page->calendarLayout()->sideBySide());
        // The list and the drop-down replace each other: exactly one of them is visible at either
        // width.
        EXPECT_EQ(page->sessionList()->isVisibleTo(page), beside);
        EXPECT_EQ(page->chooser()->isVisibleTo(page), !beside);
        delete page;
    }
    auto* page = place(new ArenaHistoryPage(*history), {600, 700});
    ASSERT_EQ(page->chooser()->count(), 2);
    // Sessions are listed newest first, so index 1 is the older run of 5 March.
    EXPECT_TRUE(page->chooser()->itemText(1).startsWith("05.03.2025  09:00:00 • "));
    page->chooser()->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it itself.
    Q_EMIT page->chooser()->activated(1);
    EXPECT_EQ(page->details()->session().id(), "one");
}

TEST_F(ArenaStatisticsViewTest, AFailedWriteOffersARetryUntilItSucceeds) {
    // A file where the history's folder should be makes every write fail.
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "in the way";
    history = std::make_shared<ArenaHistory>(folder);
    auto* dialog = openDialog(false);
    bool saved = false;
    // The callback runs after a failed write too, which is why the error is checked separately
    // once saving has ended.
    history->save(ArenaSession(fields("r1", {2025, 3, 5, 9, 0, 0}, 2)), [&] { saved = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return saved && !history->saving(); }));
    ASSERT_TRUE(history->error());
    EXPECT_EQ(dialog->footerText(), QString::fromStdString(*history->error()));
    EXPECT_TRUE(dialog->retryButton()->isVisibleTo(dialog));

    // Takes the obstacle away but creates no folder, so the retry has to make it before it can
    // write.
    fs::remove(folder);
    dialog->retryButton()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return !history->error() && !history->saving(); }));
    EXPECT_FALSE(dialog->retryButton()->isVisibleTo(dialog));
    // The retry must write the session whose save had failed, under its own id, and not merely
    // clear the error.
    EXPECT_TRUE(fs::exists(folder / "r1.json"));
}

}  // namespace
}  // namespace tarvona
