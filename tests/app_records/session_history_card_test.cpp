/*
 * Builds a history card inside a shown root window and checks what it lists, counts and opens.
 * Home runs are handed to the card in memory, while arena sessions go to disk as JSON and are read
 * by a scan on the file queue, so files must be stored before the card is made or refreshed. Tests
 * then pump events until the card leaves its loading state. To look at that state, they hold the
 * queue first and release it afterwards. The last test calls the scan directly, without a card.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/l10n/app_language.h"
#include "app/l10n/tr_text.h"
#include "app/main/arena_session_dialog.h"
#include "app/main/session_history_card.h"
#include "app/main/session_history_list.h"
#include "app/scene/scene_history_scan.h"
#include "app/scene/scene_session_dialog.h"
#include "app/training/history_calendar.h"
#include "app/training/history_calendar_layout.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/file_store.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"
#include "tests/app_home/home_fixture.h"
#include "tests/app_l10n/language_fixture.h"
#include "tests/support/file_queue_hold.h"
#include "tests/support/test_support.h"
#include "tests/support/time_zone.h"

namespace fs = std::filesystem;

namespace tarvona {
namespace {

using testing::drainEvents;
using testing::FileQueueHold;
using testing::pumpEventsUntil;
using testing::waitForFileQueue;

// Tests delete this folder with all it holds, and one puts a plain file in its place, so it must
// never point at storage worth keeping.
fs::path documents() { return storage_paths::documentsFolder(); }

// A steel-arena run of hits, started at a local time.
ArenaSession sceneRun(const std::string& id, LocalDateTime startedAt, int shots = 2, double seconds = 30) {
    // Shots come half a second apart and each hits the next target: the third is at 1.5 s with
    // split 0.5 on target 2. The first has no split at all, which is not the same as a split of
    // zero.
    std::vector<ArenaShot> list;
    for (int i = 1; i <= shots; ++i) {
        list.push_back(ArenaShot{.number = i,
                                 .time = 0.5 * i,
                                 .split = i == 1 ? std::nullopt : std::optional<double>(0.5),
                                 .target = i - 1,
                                 .source = "mouse"});
    }
    // The duration is independent of the shots: three shots end at 1.5 s even when the run lasts
    // 60 s. The minutes in the totals come from this value.
    return ArenaSession({.id = id,
                         .sceneName = "Steel Arena",
                         .scoringMode = "hit",
                         .goalCount = 6,
                         .startedAt = startedAt,
                         .status = "complete",
                         .duration = seconds,
                         .shots = list});
}

// The file is named after the session's id, so one id can be stored once per folder. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void storeScene(const std::string& folder, const ArenaSession& session) {
    ASSERT_TRUE(writeFileAtomically(documents() / folder / (session.id() + ".json"), session.toJson().dump()));
}

// Writes any text, valid or not, which is how tests plant unreadable histories.
void storeText(const fs::path& path, const std::string& text) { ASSERT_TRUE(writeFileAtomically(path, text)); }

// A home run of one hit and one miss that finished at a local time.
SessionRecord homeRun(const std::string& id, LocalDateTime finishedAt, int score = 5) {
    // The score is the points of the single hit, so the two always agree.
    SessionRecord record;
    record.id = id;
    record.scenarioName = "Bill Drill";
    record.shooterName = "Ala";
    record.score = score;
    // In the totals these 12.5 s appear as 0.2 min, since 12.5 / 60 is about 0.208.
    record.totalTime = 12.5;
    // The time carries no offset, so the instant depends on the time zone in force when this runs.
    // Tests that switch zones must set the finish again.
    record.finishedAt = instantOf(DateTimeText{finishedAt, std::nullopt});
    // The second row leaves isHit at its default and counts as a shot but not as a hit: hence "2
    // shots, 1 hit" in the expected totals.
    record.shots = {ShotRow{.number = 1, .time = 2, .split = 2, .points = score, .zone = "A", .isHit = true},
                    ShotRow{.number = 2, .time = 4, .split = 2, .points = 0}};
    return record;
}

// All days fall in March 2026, so one calendar month shows every session a test makes.
LocalDateTime at(int day, int hour, int minute) {
    return LocalDateTime{.year = 2026, .month = 3, .day = day, .hour = hour, .minute = minute};
}

// Keeps the order of the labels, so comparing the result checks order and number as well as
// wording.
std::vector<QString> texts(const std::vector<QLabel*>& labels) {
    std::vector<QString> shown;
    for (QLabel* label : labels) shown.push_back(label->text());
    return shown;
}

// The card in a shown root with a dialog layer, the scene folders emptied first.
class SessionHistoryCardTest : public testing::LanguageFixture {
protected:
    // The root must be shown before a card is examined: Qt reports a widget as visible only when
    // its ancestors are visible too.
    void SetUp() override {
        // Done before any card exists, so that no session left by an earlier test enters a scan.
        fs::remove_all(documents());
        page = new QWidget;
        // The layout installs itself on the page, and showCard later fetches it through
        // page->layout().
        new QVBoxLayout(page);
        app = std::make_unique<TarvonaSystemApp>(page);
        app->resize(1400, 900);
        app->show();
    }
    // The app goes first, then the queue runs empty, so a scan still under way cannot overlap the
    // next test's clearing of the folder.
    void TearDown() override {
        app.reset();
        waitForFileQueue();
    }

    // Returns while the scan may still be running. The counters start from zero with each card, so
    // a test can make several.
    SessionHistoryCard* showCard(std::vector<SessionRecord> sessions = {}) {
        csvExports = 0;
        reportExports = 0;
        // Both callbacks capture the fixture and raise its counters, so the card must not outlive
        // the fixture.
        auto* card = new SessionHistoryCard(
            std::move(sessions), [this] { ++csvExports; }, [this] { ++reportExports; }, page);
        page->layout()->addWidget(card);
        // Qt does not show a child by itself when it is added to a parent that is already visible.
        card->show();
        return card;
    }
    // The scan hands its result over through the event loop, so waiting without pumping events
    // would never end the loading state. A timeout fails the test but returns only from this
    // helper.
    static void waitForScan(SessionHistoryCard* card) {
        ASSERT_TRUE(pumpEventsUntil([&] { return !card->state()._loading; }));
    }
    // For tests that care about the finished list. Files stored after this call are seen only
    // after a refresh.
    SessionHistoryCard* scannedCard(std::vector<SessionRecord> sessions = {}) {
        SessionHistoryCard* card = showCard(std::move(sessions));
        waitForScan(card);
        return card;
    }
    // A list that shows no message gives a null pointer, which becomes an empty string here, so a
    // comparison fails instead of crashing.
    static QString message(SessionHistoryCard* card) {
        TrText* shown = card->list()->message();
        return shown ? shown->text() : QString();
    }
    // Titles come in the order of the rows, newest first.
    static std::vector<QString> rowTitles(SessionHistoryCard* card) {
        std::vector<QString> titles;
        for (SessionHistoryRow* row : card->list()->rows()) titles.push_back(row->text());
        return titles;
    }

    // Parent of each card made by showCard.
    QWidget* page = nullptr;
    std::unique_ptr<TarvonaSystemApp> app;
    // Raised only by the callbacks given to the card, so they count real button clicks.
    int csvExports = 0;
    int reportExports = 0;
};

TEST_F(SessionHistoryCardTest, WithNothingStoredItLoadsThenSaysSoWithoutAnExportRow) {
    // Taken before the card is made. Otherwise the scan could finish before the loading state is
    // looked at.
    FileQueueHold hold;
    SessionHistoryCard* card = showCard();
    EXPECT_EQ(message(card), "Wczytywanie historii…");
    EXPECT_TRUE(card->state()._loading);
    EXPECT_FALSE(card->refreshButton()->isEnabled());
    EXPECT_TRUE(card->progress()->isVisible());
    EXPECT_EQ(card->calendarLayout()->title(), "Kalendarz • wszystkie dni");

    // From here the scan can run. Every expectation above describes the card before its result.
    hold.release();
    waitForScan(card);
    EXPECT_EQ(message(card), "Brak zapisanych treningów.");
    EXPECT_EQ(card->list()->totals()->text(), "0 serii • 0 strzałów • 0 trafień • 0.0 min");
    EXPECT_TRUE(card->refreshButton()->isEnabled());
    EXPECT_FALSE(card->progress()->isVisible());
    EXPECT_FALSE(card->notice()->isVisible());
    // Without home runs there is nothing for the row's two buttons to export.
    EXPECT_FALSE(card->exportRow()->isVisible());
}

TEST_F(SessionHistoryCardTest, SceneSessionsAloneAreListedAndCountedWithoutAnExportRow) {
    storeScene("steel_arena_sessions", sceneRun("a", at(5, 10, 0), 3, 60));
    storeScene("drill_tunnel_sessions", sceneRun("b", at(4, 9, 30), 2, 30));
    SessionHistoryCard* card = scannedCard();
    EXPECT_EQ(card->state()._sceneSessions.size(), 2u);
    // 3 + 2 shots, all of them hits, and 60 + 30 seconds, which is 1.5 minutes.
    EXPECT_EQ(card->list()->totals()->text(), "2 serii • 5 strzałów • 5 trafień • 1.5 min");
    ASSERT_EQ(card->list()->rows().size(), 2u);
    // The session of 5 March comes before that of 4 March, although they lie in different folders.
    const SessionHistoryRow* newest = card->list()->rows()[0];
    EXPECT_EQ(newest->text(), "Steel Arena");
    EXPECT_EQ(newest->timeText(), "10:00");
    EXPECT_EQ(newest->countsLine(), "3 strzałów • 3 trafień • 60.00 s");
    EXPECT_TRUE(newest->summaryLine().startsWith("Statyczne • ")) << newest->summaryLine().toStdString();
    EXPECT_FALSE(card->exportRow()->isVisible());
}

TEST_F(SessionHistoryCardTest, ADayWithoutSessionsShowsZeroTotalsAndItsOwnMessage) {
    SessionHistoryCard* card = scannedCard({homeRun("r", at(5, 10, 0))});
    HistoryCalendarFilter* calendar = card->calendarLayout()->calendar();
    // The calendar must already show the run's month, because the day cells below are looked up in
    // it.
    ASSERT_EQ(calendar->month(), (CalendarMonth{2026, 3}));
    calendar->dayCell({2026, 3, 9})->click();
    EXPECT_EQ(card->state()._selectedDay, (CalendarDay{2026, 3, 9}));
    // The totals follow the chosen day, not the whole history: the only run is on 5 March.
    EXPECT_EQ(card->list()->totals()->text(), "0 serii • 0 strzałów • 0 trafień • 0.0 min");
    EXPECT_EQ(message(card), "Brak treningów w wybranym dniu.");
    EXPECT_EQ(card->calendarLayout()->title(), "Kalendarz • 09.03.2026");
    // The export row belongs to the home's runs, whatever the day.
    EXPECT_TRUE(card->exportRow()->isVisible());

    calendar->dayCell({2026, 3, 5})->click();
    // The day is matched by its local date: the run at 10:00 is back with its two shots and one
    // hit.
    EXPECT_EQ(card->list()->totals()->text(), "1 serii • 2 strzałów • 1 trafień • 0.2 min");
    // Clearing the choice leaves no day at all, rather than some special date.
    calendar->allDaysButton()->click();
    EXPECT_EQ(card->state()._selectedDay, std::nullopt);
}

TEST_F(SessionHistoryCardTest, SceneSessionsAreFiledByTheirStartAndHomeRunsByTheirFinish) {
    struct Case {
        const char* zone;
        const char* homeFinished;  // a local time, or universal time with "Z"
        const char* homeClock;
        std::vector<QString> headings;
        // True when the home run is the newer of the two and so takes the upper row.
        bool homeFirst;
    };
    // Warsaw is one hour ahead of universal time in early March, so 23:30Z becomes 00:30 on 6
    // March. New York is five hours behind, so 04:30Z on 6 March is 23:30 on 5 March, which puts
    // both entries under one heading with the scene's 23:58 on top.
    const Case cases[] = {
        {"Europe/Warsaw", "2026-03-06T00:01:00.000", "00:01", {"06.03.2026", "05.03.2026"}, true},
        {"Europe/Warsaw", "2026-03-05T23:30:00.000Z", "00:30", {"06.03.2026", "05.03.2026"}, true},
        {"America/New_York", "2026-03-06T04:30:00.000Z", "23:30", {"05.03.2026"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.homeFinished);
        // Must come before any local time is turned into an instant or shown, and stays in force
        // until this round ends.
        const testing::TimeZone zone(c.zone);
        // Removes the session of the round before, which would otherwise add a third row.
        fs::remove_all(documents());
        // Started at 23:58 and ran for three minutes, past midnight.
        storeScene("steel_arena_sessions", sceneRun("late", at(5, 23, 58), 2, 180));
        // The finish given here is only a filler, replaced on the next line by the case's own
        // time.
        SessionRecord run = homeRun("home", at(6, 0, 0));
        run.finishedAt = *readRecordTime(c.homeFinished);
        SessionHistoryCard* card = scannedCard({run});
        EXPECT_EQ(texts(card->list()->dayHeadings()), c.headings);
        std::vector<QString> clocks;
        for (SessionHistoryRow* row : card->list()->rows()) clocks.push_back(row->timeText());
        const std::vector<QString> newestFirst =
            c.homeFirst ? std::vector<QString>{c.homeClock, "23:58"} : std::vector<QString>{"23:58", c.homeClock};
        EXPECT_EQ(clocks, newestFirst);
        // Takes the card out of the page before the next round adds its own, while this round's
        // zone still applies.
        delete card;
    }
}

TEST_F(SessionHistoryCardTest, OnlyFoldersEndingInSessionsAreReadAndUnreadableFilesAreCountedAndKept) {
    storeScene("steel_arena_sessions", sceneRun("good", at(5, 10, 0)));
    // This folder is scanned, so its broken file is the one the notice counts.
    const fs::path bad = documents() / "steel_arena_sessions" / "broken.json";
    storeText(bad, "{ not a session");
    // Neither a folder in capitals, nor a file, nor a link to a folder is read:
    // each holds an unreadable file that would raise the count.
    for (const char* folder : {"X_SESSIONS", "elsewhere"}) {
        storeScene(folder, sceneRun("other", at(4, 10, 0)));
        storeText(documents() / folder / "broken.json", "[]");
    }
    // The name has the right ending, but it belongs to a file and not to a folder.
    storeText(documents() / "a_sessions", "{}");
    // The link's name also ends correctly, so only its being a link keeps the files behind it out.
    fs::create_directory_symlink(documents() / "elsewhere", documents() / "linked_sessions");

    SessionHistoryCard* card = scannedCard();
    EXPECT_EQ(rowTitles(card), std::vector<QString>{"Steel Arena"});
    EXPECT_TRUE(card->notice()->isVisible());
    // The count is exactly 1: reading any of the excluded places would raise it.
    EXPECT_EQ(card->notice()->text(), "Nie odczytano 1 plików historii. Oryginały pozostają zachowane.");
    // A file that cannot be read is neither repaired, moved nor emptied.
    EXPECT_EQ(readWholeFile(bad), "{ not a session");

    // An English view says it in English.
    useEnglish();
    EXPECT_EQ(card->notice()->text(), "Could not read 1 history files. The originals are kept.");
}

// An id is unique only within its folder. Merging by id alone would drop one of these sessions.
TEST_F(SessionHistoryCardTest, OneIdInTwoFoldersGivesTwoEntries) {
    storeScene("steel_arena_sessions", sceneRun("same", at(5, 10, 0)));
    storeScene("drill_tunnel_sessions", sceneRun("same", at(5, 11, 0)));
    SessionHistoryCard* card = scannedCard();
    EXPECT_EQ(card->list()->rows().size(), 2u);
    // Two sessions of two shots and 30 s each: nothing is counted once for both.
    EXPECT_EQ(card->list()->totals()->text(), "2 serii • 4 strzałów • 4 trafień • 1.0 min");
}

TEST_F(SessionHistoryCardTest, AScanThatBreaksSaysSoAndTheRefreshReadsAgain) {
    // The folder of the scene histories is a file: it cannot be listed.
    storeText(documents(), "not a folder");
    SessionHistoryCard* card = scannedCard({homeRun("r", at(5, 10, 0))});
    EXPECT_EQ(card->notice()->text(), "Nie udało się odczytać całej historii scen.");
    // A failed scan costs only the scene sessions; the home runs stay listed.
    EXPECT_EQ(rowTitles(card), std::vector<QString>{"Bill Drill"});
    EXPECT_EQ(readWholeFile(documents()), "not a folder");

    // The file has to go first, since a folder of the same name cannot be made beside it.
    fs::remove(documents());
    storeScene("steel_arena_sessions", sceneRun("new", at(6, 8, 0)));
    // Taken before the click, so the second scan stays pending while the card is examined.
    FileQueueHold hold;
    card->refreshButton()->click();
    // While it reads, the old notice stays and the button rests.
    EXPECT_TRUE(card->state()._loading);
    EXPECT_FALSE(card->refreshButton()->isEnabled());
    EXPECT_TRUE(card->notice()->isVisible());
    hold.release();
    waitForScan(card);
    // Only a scan that ends well clears the notice.
    EXPECT_FALSE(card->notice()->isVisible());
    EXPECT_EQ(rowTitles(card), (std::vector<QString>{"Steel Arena", "Bill Drill"}));
}

TEST_F(SessionHistoryCardTest, EntriesOfOneDayShareAHeadingAndEachOlderDayHasItsOwn) {
    storeScene("steel_arena_sessions", sceneRun("s", at(5, 9, 15)));
    // Home runs and scene sessions are sorted together: on 5 March the run at 18:00 stands above
    // the scene at 09:15, and both share one heading.
    SessionHistoryCard* card = scannedCard({homeRun("r1", at(5, 18, 0)), homeRun("r2", at(3, 7, 5))});
    EXPECT_EQ(texts(card->list()->dayHeadings()), (std::vector<QString>{"05.03.2026", "03.03.2026"}));
    std::vector<QString> clocks;
    for (SessionHistoryRow* row : card->list()->rows()) clocks.push_back(row->timeText());
    EXPECT_EQ(clocks, (std::vector<QString>{"18:00", "09:15", "07:05"}));
}

TEST_F(SessionHistoryCardTest, EnglishWordsForTheTotalsAndTheRunsSummary) {
    SessionRecord aborted = homeRun("r", at(5, 10, 0), 7);
    // The stored status is a plain word that each language shows in its own way: "Przerwana" or
    // "Aborted".
    aborted.status = "interrupted";
    SessionHistoryCard* card = scannedCard({aborted});
    EXPECT_EQ(card->list()->rows()[0]->summaryLine(), "Ala • 7 pkt • Przerwana");
    // The rows are asked for again after the switch instead of being kept, so the test holds
    // whether the list rewords or rebuilds them.
    useEnglish();
    EXPECT_EQ(card->list()->totals()->text(), "1 runs • 2 shots • 1 hits • 0.2 min");
    EXPECT_EQ(card->list()->rows()[0]->summaryLine(), "Ala • 7 pts • Aborted");
    EXPECT_EQ(card->list()->rows()[0]->countsLine(), "2 shots • 1 hits • 12.50 s");
    EXPECT_EQ(card->csvButton()->text(), "CSV");
    EXPECT_EQ(card->reportButton()->text(), "REPORT");
    EXPECT_EQ(card->refreshButton()->toolTip(), "Refresh history");
}

TEST_F(SessionHistoryCardTest, TheCalendarKeepsItsMonthWhileTheListChanges) {
    SessionHistoryCard* card = scannedCard({homeRun("r", at(5, 10, 0))});
    HistoryCalendarFilter* calendar = card->calendarLayout()->calendar();
    // From March back to January, a month without any session, so a calendar that jumped to the
    // newest entry would be noticed.
    calendar->moveMonth(-2);
    card->setSessions({homeRun("r", at(5, 10, 0)), homeRun("r2", at(6, 10, 0))});
    card->refreshButton()->click();
    // Safe to wait at once, because the click itself sets the loading flag before it returns.
    waitForScan(card);
    // The same object, not an equal one: a rebuilt calendar would lose the month the user had
    // turned to.
    EXPECT_EQ(card->calendarLayout()->calendar(), calendar);
    EXPECT_EQ(calendar->month(), (CalendarMonth{2026, 1}));
    EXPECT_EQ(card->list()->rows().size(), 2u);
}

TEST_F(SessionHistoryCardTest, RowsOpenTheirResultsAndTheExportButtonsRunTheHomesExports) {
    storeScene("steel_arena_sessions", sceneRun("s", at(5, 9, 0)));
    SessionHistoryCard* card = scannedCard({homeRun("r", at(5, 10, 0))});
    // The home run of 10:00 is row 0 and the scene of 9:00 is row 1; the clicks below rely on it.
    ASSERT_EQ(card->list()->rows().size(), 2u);

    card->list()->rows()[0]->click();
    // The cast gives null when nothing is open or when the dialog is of the other kind, so it also
    // checks which dialog the row chose.
    auto* result = qobject_cast<SceneSessionDialog*>(app->dialogs()->top());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->record().id, "r");
    result->closeButton()->click();
    // A closed dialog leaves the layer only once events have run. The next click must start from
    // an empty layer, or the old dialog could be taken for the new one.
    ASSERT_TRUE(pumpEventsUntil([&] { return app->dialogs()->top() == nullptr; }));

    card->list()->rows()[1]->click();
    auto* scene = qobject_cast<ArenaSessionDialog*>(app->dialogs()->top());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->titleText(), "Steel Arena");
    scene->closeButton()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return app->dialogs()->top() == nullptr; }));

    // One click against two, so that swapped callbacks would show in the counts.
    card->csvButton()->click();
    card->reportButton()->click();
    card->reportButton()->click();
    EXPECT_EQ(csvExports, 1);
    EXPECT_EQ(reportExports, 2);
}

TEST_F(SessionHistoryCardTest, TheCalendarAreaFollowsTheWindowsHeight) {
    SessionHistoryCard* card = scannedCard();
    app->resize(1280, 720);
    // The new size reaches the layout through events, so the height is measured only after they
    // have run.
    drainEvents();
    // 396 is 55 % of 720, while 540 below is 50 % of 1080: the share of the window is not the same
    // at both sizes.
    EXPECT_EQ(card->calendarLayout()->parentWidget()->height(), 396);
    app->resize(1920, 1080);
    drainEvents();
    EXPECT_EQ(card->calendarLayout()->parentWidget()->height(), 540);
}

TEST_F(SessionHistoryCardTest, ACardClosedDuringItsScanIsLeftAlone) {
    storeScene("steel_arena_sessions", sceneRun("s", at(5, 9, 0)));
    FileQueueHold hold;
    // The queue is still held, so the card goes while its scan is pending. A result delivered to
    // it later would touch a deleted object.
    delete showCard();
    hold.release();
    waitForFileQueue();
    // What the scan found went nowhere; the files are as they were.
    EXPECT_TRUE(fs::exists(documents() / "steel_arena_sessions" / "s.json"));
}

// The scan stops once its asker is gone, before the listing or between two
// folders, and hands nothing over.
TEST(SceneHistoryScan, StopsWhenItsContextIsGone) {
    // This test has no fixture to empty the folder for it.
    fs::remove_all(documents());
    storeScene("a_sessions", sceneRun("a", at(5, 9, 0)));
    storeScene("b_sessions", sceneRun("b", at(5, 9, 0)));
    for (const bool duringFolders : {false, true}) {
        SCOPED_TRACE(duringFolders ? "between folders" : "before the listing");
        auto context = std::make_unique<QObject>();
        bool done = false;
        // Queued before the scan, so the listing waits behind it in both rounds.
        FileQueueHold listingHeld;
        scanSceneHistories(context.get(), documents(), [&](SceneHistoryScan) { done = true; });
        // Posted right after the listing, this flag tells that the listing is over. The task
        // shares ownership of it and may set it from another thread, hence the shared pointer and
        // the atomic.
        auto listed = std::make_shared<std::atomic<bool>>(false);
        postFileTask([listed] { *listed = true; });
        // Stands behind the listing and the flag, and so in front of the folder reads, which are
        // queued later.
        FileQueueHold foldersHeld;
        if (duringFolders) {
            listingHeld.release();
            ASSERT_TRUE(pumpEventsUntil([&] { return listed->load(); }));
            // The listing's completion queues the first folder's read behind the second hold.
            drainEvents();
        }
        // In the first round the listing has not begun yet; in the second it is done and a folder
        // read is waiting.
        context.reset();
        listingHeld.release();
        foldersHeld.release();
        // The callback refers to locals of this round, so the queue must be empty before they go
        // out of scope.
        waitForFileQueue();
        EXPECT_FALSE(done);
    }

    // With its asker alive, both folders are read in name order.
    QObject asker;
    std::optional<SceneHistoryScan> found;
    scanSceneHistories(&asker, documents(), [&](SceneHistoryScan scan) { found = std::move(scan); });
    ASSERT_TRUE(pumpEventsUntil([&] { return found.has_value(); }));
    ASSERT_EQ(found->sessions.size(), 2u);
    // Folder "a_sessions" comes before "b_sessions", though both sessions started at the same
    // minute.
    EXPECT_EQ(found->sessions[0]->id(), "a");
    EXPECT_EQ(found->unreadable, 0);
    EXPECT_FALSE(found->broken);
}

}  // namespace
}  // namespace tarvona
