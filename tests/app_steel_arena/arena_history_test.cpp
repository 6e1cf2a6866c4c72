/*
 * Checks how ArenaHistory keeps arena runs in memory and as one JSON file per session id. The
 * tests build runs with run(), hand them to save, load or retry, and pump the event loop until the
 * completion callback or the saving state shows that the file work has ended. Where the order of
 * queued work matters, a FileQueueHold is taken before the calls and released after them. The
 * results are then read from the history's own state, from the folder on disk and from the
 * fixture's count of changed signals.
 */
#include "app/scene/arena_history.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/file_store.h"
#include "engine/file_tasks.h"
#include "tests/support/file_queue_hold.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace tarvona {
namespace {

using testing::FileQueueHold;
using testing::pumpEventsUntil;

// A run of the steel arena with the given number of shots, started at hour:00.
ArenaSession run(const std::string& id, int shots, int hour = 10, const std::string& source = "mouse") {
    std::vector<ArenaShot> list;
    // Shots fall 0.5 s apart on plates 0, 1, 2 and so on; the first has no split because no shot
    // comes before it. For shots = 3 the times are 0.5, 1.0 and 1.5, and the run's duration is
    // 1.5. The same arguments give the same content, so tests can call run() again to get the
    // expected JSON.
    for (int i = 1; i <= shots; ++i) {
        list.push_back(ArenaShot{.number = i,
                                 .time = 0.5 * i,
                                 .split = i == 1 ? std::nullopt : std::optional<double>(0.5),
                                 .target = i - 1,
                                 .source = source});
    }
    return ArenaSession({.id = id,
                         .sceneName = "Steel Arena",
                         .scoringMode = "hit",
                         .goalCount = 6,
                         .startedAt = LocalDateTime{.year = 2026, .month = 5, .day = 1, .hour = hour},
                         .status = "active",
                         .duration = 0.5 * shots,
                         .shots = list});
}

// Reads in binary mode so that comparisons are byte for byte. A file that can't be opened gives an
// empty string instead of an error.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before a
    // test goes on to load it.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

class ArenaHistoryTest : public ::testing::Test {
protected:
    // Only the path is built here; the folder itself does not exist until a test or a save creates
    // it. The member order matters: temporary must come before folder, and listener and
    // notifications before history, whose initializer calls create().
    ArenaHistoryTest() : folder(fs::path(temporary.path().toStdString()) / "steel_arena_sessions") {}

    std::shared_ptr<ArenaHistory> create(const fs::path& at) {
        auto made = std::make_shared<ArenaHistory>(at);
        QObject::connect(made.get(), &ArenaHistory::changed, &listener, [this] { ++notifications; });
        return made;
    }
    // Runs one operation of the history and waits until its completion.
    static void await(const std::function<void(ArenaHistory::Done)>& operation) {
        bool finished = false;
        // The callback only sets a flag; pumping events is what lets a completion posted to this
        // thread arrive.
        operation([&finished] { finished = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> list;
        for (const auto& session : history->sessions()) list.push_back(session->id());
        return list;
    }

    QTemporaryDir temporary;
    fs::path folder;
    int notifications = 0;
    QObject listener;  // a history kept alive by its queued writes stops counting here
    std::shared_ptr<ArenaHistory> history = create(folder);
};

TEST_F(ArenaHistoryTest, RunsWithoutResultsOrWithADemonstrationShotAreNotKept) {
    // One run has no shots and the other a single shot from the source "demo"; either condition is
    // enough for a refusal. The completion callback still runs, otherwise await would fail.
    const ArenaSession refused[] = {run("1_1", 0), run("1_2", 1, 10, "demo")};
    for (const ArenaSession& session : refused) {
        await([&](ArenaHistory::Done done) { history->save(session, done); });
        EXPECT_TRUE(history->sessions().empty()) << session.id();
    }
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(history->saving());
    // A refused run must not even create the folder.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ArenaHistoryTest, CheckpointsSavedDuringASlowWriteLeaveOneFileWithTheNewest) {
    // The hold must come before the saves, so that all three are made while no write can finish.
    // They share one id, so the list holds one session and only the third state, with three shots,
    // has to reach the disk.
    FileQueueHold hold;
    history->save(run("17_1", 1));
    history->save(run("17_1", 2));
    history->save(run("17_1", 3));
    EXPECT_TRUE(history->saving());
    EXPECT_EQ(history->sessions().size(), 1u);
    hold.release();

    ASSERT_TRUE(pumpEventsUntil([&] { return !history->saving() && history->pendingCount() == 0; }));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"17_1.json"});
    EXPECT_EQ(fileText(folder / "17_1.json"), compactJson(run("17_1", 3).toJson()));
    EXPECT_FALSE(history->error());
}

TEST_F(ArenaHistoryTest, ReadsEveryValidSessionOnceAndCountsBrokenFilesWithoutTouchingThem) {
    // The file name deliberately differs from the id inside: the session is listed as 5_1, which
    // comes from the content.
    writeText(folder / "named_otherwise.json", compactJson(run("5_1", 2).toJson()));
    writeText(folder / "broken.json", "{\"version\": 1, ");
    writeText(folder / "not_a_session.json", "{\"version\": 1}");
    // A valid session under a .tmp name is neither listed nor counted as unreadable, and the same
    // goes for notes.txt: only names ending in .json are considered.
    writeText(folder / "7_1.json.tmp", compactJson(run("7_1", 2).toJson()));
    writeText(folder / "notes.txt", "not a session");
    fs::create_directories(folder / "inner.json");

    int reads = 0;
    history->load([&] { ++reads; });
    // The second load is asked for before the first can report back. Both callbacks must run, yet
    // the session is listed once and the broken files are not counted twice.
    history->load([&] { ++reads; });
    ASSERT_TRUE(pumpEventsUntil([&] { return reads == 2; }));

    EXPECT_TRUE(history->loaded());
    EXPECT_EQ(ids(), std::vector<std::string>{"5_1"});
    EXPECT_EQ(history->unreadableCount(), 2);  // broken, not a session; a folder is no file
    EXPECT_EQ(fileText(folder / "broken.json"), "{\"version\": 1, ");
    EXPECT_FALSE(history->error());

    await([&](ArenaHistory::Done done) { history->load(done); });
    EXPECT_EQ(history->unreadableCount(), 2);  // read once
}

TEST_F(ArenaHistoryTest, AMissingFolderLoadsEmptyAndTheFirstSaveCreatesIt) {
    await([&](ArenaHistory::Done done) { history->load(done); });
    EXPECT_TRUE(history->loaded());
    EXPECT_TRUE(history->sessions().empty());
    EXPECT_FALSE(history->error());
    // Loading an empty history still notifies once, since the loaded state has changed. The save
    // below adds two more, which makes 3.
    EXPECT_EQ(notifications, 1);

    await([&](ArenaHistory::Done done) { history->save(run("9_1", 1), done); });
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"9_1.json"});
    EXPECT_EQ(notifications, 3);  // kept, written
}

TEST_F(ArenaHistoryTest, ASessionSavedBeforeTheReadEndsWinsOverItsCopyOnDisk) {
    writeText(folder / "3_1.json", compactJson(run("3_1", 2).toJson()));
    FileQueueHold hold;
    // The read is queued ahead of the write, so it still finds the older copy with two shots. The
    // run with four shots is already in memory by then and must not be replaced by it.
    history->load();
    history->save(run("3_1", 4));
    hold.release();

    ASSERT_TRUE(pumpEventsUntil([&] { return history->loaded() && !history->saving(); }));
    ASSERT_EQ(history->sessions().size(), 1u);
    EXPECT_EQ(history->sessions()[0]->shots().size(), 4u);
    EXPECT_EQ(fileText(folder / "3_1.json"), compactJson(run("3_1", 4).toJson()));
}

TEST_F(ArenaHistoryTest, AFailedWriteKeepsTheRunUntilARetryWritesIt) {
    const fs::path blocker = folder.parent_path() / "blocked";
    // A regular file in the place of the parent directory makes creating the folder impossible, so
    // writes fail whatever rights the test runs with.
    writeText(blocker, "a file where the folder should be");
    history = create(blocker / "steel_arena_sessions");

    await([&](ArenaHistory::Done done) { history->save(run("4_1", 2), done); });
    EXPECT_EQ(history->error(), std::optional<std::string>(ArenaHistory::writeFailureText));
    EXPECT_FALSE(history->saving());
    EXPECT_EQ(history->pendingCount(), 1u);
    EXPECT_EQ(ids(), std::vector<std::string>{"4_1"});

    // A later save tries the failed run again in its pass.
    await([&](ArenaHistory::Done done) { history->save(run("4_2", 1), done); });
    // The blocker is still there, so 4_2 joins 4_1 among the pending runs and neither is dropped.
    EXPECT_EQ(history->pendingCount(), 2u);

    fs::remove(blocker);
    const int before = notifications;
    await([&](ArenaHistory::Done done) { history->retry(done); });
    EXPECT_FALSE(history->error());
    EXPECT_FALSE(history->saving());
    EXPECT_EQ(history->pendingCount(), 0u);
    EXPECT_GT(notifications, before);
    EXPECT_EQ(namesIn(blocker / "steel_arena_sessions"), (std::vector<std::string>{"4_1.json", "4_2.json"}));
}

TEST_F(ArenaHistoryTest, AfterAFailedReadRetryReadsTheFolderAgain) {
    // Here the folder path itself is a regular file. That is a read failure, unlike a missing
    // folder, which loads as an empty history.
    writeText(folder, "a file where the folder should be");
    await([&](ArenaHistory::Done done) { history->load(done); });
    EXPECT_FALSE(history->loaded());
    EXPECT_EQ(history->error(), std::optional<std::string>(ArenaHistory::readFailureText));

    fs::remove(folder);
    writeText(folder / "8_1.json", compactJson(run("8_1", 1).toJson()));
    await([&](ArenaHistory::Done done) { history->retry(done); });
    EXPECT_TRUE(history->loaded());
    EXPECT_EQ(ids(), std::vector<std::string>{"8_1"});
    EXPECT_FALSE(history->error());
}

TEST_F(ArenaHistoryTest, ListsSessionsNewestStartFirst) {
    // The hours 10, 12 and 11 differ from the saving order, so the expected list 1_1, 1_2, 1_0 can
    // only come from sorting by start time. It is checked before waiting, because save updates the
    // list at once.
    for (const auto& [id, hour] : {std::pair{"1_0", 10}, {"1_1", 12}, {"1_2", 11}}) {
        history->save(run(id, 1, hour));
    }
    EXPECT_EQ(ids(), (std::vector<std::string>{"1_1", "1_2", "1_0"}));
    ASSERT_TRUE(pumpEventsUntil([&] { return !history->saving(); }));
}

TEST_F(ArenaHistoryTest, AnIdTheReaderWouldRefuseIsAFailedWriteAndNoFile) {
    await([&](ArenaHistory::Done done) { history->save(run("A.b", 2), done); });
    EXPECT_EQ(history->error(), std::optional<std::string>(ArenaHistory::writeFailureText));
    EXPECT_EQ(history->pendingCount(), 1u);
    EXPECT_EQ(ids(), std::vector<std::string>{"A.b"});
    // namesIn throws when the folder is missing, so its existence is tested first; both no folder
    // and an empty one are accepted.
    EXPECT_TRUE(!fs::exists(folder) || namesIn(folder).empty());
}

TEST_F(ArenaHistoryTest, QueuedWritesRunAfterDisposeWithoutNotifying) {
    FileQueueHold hold;
    history->save(run("6_1", 2));
    // A weak pointer watches the history without keeping it alive. Once the fixture's own pointer
    // is reset, it expires only when the queued work lets go of the last reference, which marks
    // the end of the write.
    const std::weak_ptr<ArenaHistory> left = history;
    const int before = notifications;
    history->dispose();
    history.reset();
    hold.release();
    ASSERT_TRUE(pumpEventsUntil([&] { return left.expired(); }));
    EXPECT_TRUE(fs::exists(folder / "6_1.json"));
    EXPECT_EQ(notifications, before);
}

TEST(ArenaHistoryPath, AnEmptyHomeIsUsedAsItIs) {
    const char* kept = std::getenv("HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string home = kept ? kept : "";
    setenv("HOME", "", 1);
    const fs::path path = ArenaHistory::localDirectory();
    const fs::path scene = ArenaHistory::local("forest_patrol_sessions")->directory();
    // HOME is put back before the checks, so the later tests see it whether or not these pass.
    // With an empty home the paths begin at the root, "/Documents/...", with no other directory
    // put in its place.
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(path, fs::path("/Documents/TarvonaSystem/steel_arena_sessions"));
    EXPECT_EQ(scene, fs::path("/Documents/TarvonaSystem/forest_patrol_sessions"));
}

}  // namespace
}  // namespace tarvona
