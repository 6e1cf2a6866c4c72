/*
 * Follows the session history between memory and its JSON file: how a run is saved shot by shot,
 * how the stored list is merged in at start-up, and what happens when the file cannot be written
 * or read. Tests put a run into the home's records by hand, ask for a save, and wait on the handle
 * of the newest queued write before they decode the file. Loading and saving share the file queue,
 * so the order of start-up, save and wait matters in each test.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/notification_bar.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "engine/core/file_store.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::drainEvents;
using testing::FileQueueGate;
using testing::pumpEventsUntil;
using testing::waitForFileQueue;

// The helpers are static and take the home as an argument because each test builds its own, often
// after storing a file that start-up must find.
class SessionHistoryTest : public testing::HomeTest {
protected:
    // One more shot of the current run, as the shot intake records it.
    static void addShot(TrainerHome& home, int points) {
        // Numbers follow the count of shots, and the time is the number in seconds: the third shot
        // is number 3 at 3.0 s. Newer shots go to the front, the order the home keeps.
        const int number = int(home._shots.size()) + 1;
        home._shots.insert(home._shots.begin(), ShotRow{.number = number, .time = number * 1.0, .points = points});
        home._score += points;
    }
    // A new run as arming it prepares the records.
    static void armRun(TrainerHome& home, std::string id) {
        home._sessionId = std::move(id);
        // A final save ends saving for its run, so the flag has to be cleared before the next run
        // can be stored.
        home._sessionSaved = false;
        // What a final save stores unless the test sets another status first; an active save
        // stores "active" instead.
        home._sessionStatus = "interrupted";
        home._shots.clear();
        home._score = 0;
    }
    // Waits for every queued history write to finish.
    static void waitForHistoryWrites(TrainerHome& home) {
        // Holds on to the write that is newest now, so one queued while events are pumped does not
        // move the goal.
        const auto last = home._historyWrites;
        ASSERT_TRUE(pumpEventsUntil([&] { return last->completed(); }));
    }
    // A missing file and an undecodable one both come back as an empty list, so tests that care
    // about the difference look at the files themselves.
    static std::vector<SessionRecord> storedHistory() {
        const auto text = readWholeFile(storedFile("session_history.json"));
        if (!text) return {};
        return decodeSessionHistory(*text).value_or(std::vector<SessionRecord>{});
    }
    static void storeHistory(const std::vector<SessionRecord>& sessions) {
        store("session_history.json", encodeSessionHistory(sessions));
    }
    // Shots are numbered from 1 to the given count; a count of 0 gives a record without shots.
    static SessionRecord storedRun(std::string id, int shots, RecordTime finishedAt) {
        SessionRecord record;
        record.id = std::move(id);
        record.finishedAt = finishedAt;
        for (int i = 1; i <= shots; ++i) record.shots.push_back(ShotRow{.number = i});
        return record;
    }
    // Puts a file where the storage root's folder belongs, so that writes fail.
    static void blockStorageRoot() {
        const std::filesystem::path root = storage_paths::storageRoot();
        // Whatever was stored goes with the folder, so a test stores what it needs only after the
        // block is lifted.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root.parent_path());
        ASSERT_TRUE(writeFileInPlace(root, "not a folder"));
    }
};

// Each active save writes the whole run so far under the same id: after the third shot there is
// still one record, now with three shots.
TEST_F(SessionHistoryTest, EveryShotStoresTheRunAsActiveAndTheFinalSaveReplacesItOnce) {
    TrainerHome home(scheduler);
    home.startUp();
    home._selectedStageIndex = 1;
    armRun(home, "2026-07-10T10:00:00.000");
    for (int shot = 1; shot <= 5; ++shot) {
        addShot(home, 2);
        home._saveFinishedSession(shot * 1.5, /*active=*/true);
        waitForHistoryWrites(home);
        const auto stored = storedHistory();
        ASSERT_EQ(stored.size(), 1u) << shot;
        EXPECT_EQ(stored[0].status, "active");
        EXPECT_EQ(stored[0].shots.size(), std::size_t(shot));
    }
    home._sessionStatus = "complete";
    // The last active save passed 5 * 1.5 = 7.5 s, so the 8.0 read back below comes from this
    // save.
    home._saveFinishedSession(8.0);
    waitForHistoryWrites(home);
    // Saving ends with the final save: a later stop writes nothing more.
    const auto lastWrite = home._historyWrites;
    home._saveFinishedSession(9.0);
    // The same handle means that no write was queued, which the file's contents alone would not
    // prove.
    EXPECT_EQ(home._historyWrites, lastWrite);

    const auto stored = storedHistory();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, "2026-07-10T10:00:00.000");
    EXPECT_EQ(stored[0].status, "complete");
    EXPECT_EQ(stored[0].scenarioName, home._stages[1].name);
    EXPECT_EQ(stored[0].shooterName, "Strzelec");
    EXPECT_EQ(stored[0].totalTime, 8.0);
    // Five shots of 2 points each.
    EXPECT_EQ(stored[0].score, 10);
    ASSERT_EQ(stored[0].shots.size(), 5u);
    EXPECT_EQ(stored[0].shots.front().number, 1);  // oldest first
    EXPECT_EQ(stored[0].shots.back().number, 5);
    EXPECT_EQ(home._sessions, stored);

    // A second run comes first; a run without shots is never stored.
    armRun(home, "second");
    addShot(home, 1);
    home._saveFinishedSession(1.0);
    // Arms the next run without waiting for the second run's write, so that write must carry the
    // values taken when it was asked for.
    armRun(home, "shotless");
    home._saveFinishedSession(1.0);
    waitForHistoryWrites(home);
    const auto both = storedHistory();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].id, "second");
    EXPECT_EQ(both[0].status, "interrupted");
    EXPECT_EQ(both[1].id, "2026-07-10T10:00:00.000");
}

// The copy of "run" in memory finished 24 hours ago and the stored one an hour ago, yet the one in
// memory with four shots is kept: the rule is memory first, not newest first. Both would sort
// ahead of "older" at 48 hours.
TEST_F(SessionHistoryTest, TheLoadKeepsRecordsWithShotsLetsMemoryWinAndSortsNewestFirst) {
    const RecordTime now = recordTimeNow();
    storeHistory({storedRun("older", 1, now - std::chrono::hours(48)), storedRun("empty", 0, now),
                  storedRun("run", 2, now - std::chrono::hours(1))});
    TrainerHome home(scheduler);
    // A run of this session that was saved before the load, under a stored id.
    home._sessions.push_back(storedRun("run", 4, now - std::chrono::hours(24)));
    home.startUp();
    ASSERT_TRUE(pumpEventsUntil([&] { return home._historyLoaded->completed(); }));
    ASSERT_EQ(home._sessions.size(), 2u);
    EXPECT_EQ(home._sessions[0].id, "run");
    EXPECT_EQ(home._sessions[0].shots.size(), 4u);
    EXPECT_EQ(home._sessions[1].id, "older");
}

TEST_F(SessionHistoryTest, AShotSavedBeforeTheLoadCompletesWaitsAndKeepsTheLoadedHistory) {
    storeHistory({storedRun("earlier", 3, recordTimeNow() - std::chrono::hours(2))});
    TrainerHome home(scheduler);
    {
        FileQueueGate gate;  // the load cannot run yet
        home.startUp();
        armRun(home, "now");
        addShot(home, 5);
        // Asked for while the load is held back. Writing at once would replace the stored file
        // with this run alone and lose "earlier".
        home._saveFinishedSession(1.0, true);
        gate.release();
    }
    waitForHistoryWrites(home);
    const auto stored = storedHistory();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].id, "now");
    EXPECT_EQ(stored[1].id, "earlier");
}

TEST_F(SessionHistoryTest, TheFileLiesAtTheStorageRoot) {
    TrainerHome home(scheduler);
    EXPECT_EQ(home._sessionStorageFile(), storage_paths::storageRoot() + "/session_history.json");
    EXPECT_EQ(home._stageStorageDirectoryPath(), storage_paths::storageRoot());
}

TEST_F(SessionHistoryTest, AFailedWriteKeepsTheRunAndTheRetryStoresItOnceTheFolderIsWritable) {
    auto* screen = new TrainerHomeScreen(scheduler);
    // Refers into the screen, so it may be used only while the screen lives.
    TrainerHome& home = screen->home();
    auto root = std::make_unique<TarvonaSystemApp>(screen);
    root->resize(1280, 720);
    root->show();
    // The load has to be over before the root is blocked, so that the write alone meets the
    // failure.
    ASSERT_TRUE(pumpEventsUntil([&] { return home._historyLoaded->completed(); }));
    blockStorageRoot();

    armRun(home, "kept");
    addShot(home, 3);
    home._saveFinishedSession(2.0);
    // A failed write completes as well, so the same wait serves for both outcomes.
    waitForHistoryWrites(home);
    NotificationBar& bar = *root->notifications();
    EXPECT_EQ(bar.text(), "Nie udało się zapisać historii. Wyniki pozostają w pamięci.");
    ASSERT_EQ(home._sessions.size(), 1u);

    // Stays until dismissed, then its retry writes what is in memory.
    scheduler.advance(std::chrono::minutes(1));
    drainEvents();
    EXPECT_TRUE(bar.isShowing());
    // Leaves nothing at the path, so the retried write also has to make the folder.
    std::filesystem::remove(storage_paths::storageRoot());
    QPushButton* retry = nullptr;
    // The button is looked up by its Polish label, so the test depends on the language being
    // Polish.
    for (QPushButton* button : bar.findChildren<QPushButton*>()) {
        if (button->text() == "PONÓW") retry = button;
    }
    ASSERT_NE(retry, nullptr);
    retry->click();
    // Called after the click, so that it takes up the handle of the retried write and not of the
    // failed one.
    waitForHistoryWrites(home);
    EXPECT_FALSE(bar.isShowing());
    const auto stored = storedHistory();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, "kept");
}

TEST_F(SessionHistoryTest, AnUnreadableHistorySurvivesBesideTheNewFile) {
    // Well-formed JSON, but the score is text where a number belongs, so the history cannot be
    // decoded.
    const std::string damaged = R"([{"id": "a", "score": "seven", "shots": [{}]}])";
    store("session_history.json", damaged);
    TrainerHome home(scheduler);
    home.startUp();
    ASSERT_TRUE(pumpEventsUntil([&] { return home._historyLoaded->completed(); }));
    EXPECT_TRUE(home._sessions.empty());

    armRun(home, "new");
    addShot(home, 1);
    home._saveFinishedSession(1.0, true);
    waitForHistoryWrites(home);
    ASSERT_EQ(storedHistory().size(), 1u);
    const auto keptAside = storedFilesStartingWith("session_history.json.unreadable-");
    // The new history takes the usual name, while the damaged text stays whole under a name that
    // begins with the prefix above.
    ASSERT_EQ(keptAside.size(), 1u);
    EXPECT_EQ(readWholeFile(keptAside[0]), damaged);
}

}  // namespace
}  // namespace tarvona
