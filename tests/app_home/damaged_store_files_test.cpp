// The home's own files (history, profiles, stages) found damaged: whatever lies
// at the path, the home starts, tells the shooter once that the file is kept, logs
// the refusal, and keeps the file aside at the next save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/l10n/app_language.h"
#include "app/main/trainer_home_screen.h"
#include "app/ui/notification_bar.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/file_store.h"
#include "engine/core/store_file.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;
using testing::drainEvents;
using testing::pumpEventsUntil;
using testing::waitForFileQueue;

// A home in a root, started over the files a test laid first.
class DamagedStoreFileTest : public testing::HomeTest {
protected:
    std::unique_ptr<TarvonaSystemApp> root;
    // Points into the screen handed to root: null until startHome(), and not to be used after root
    // is reset.
    TrainerHome* home = nullptr;

    // Kept out of SetUp because the base SetUp empties the storage root; a test lays its damaged
    // files after that and starts the home last.
    void startHome() {
        auto* screen = new TrainerHomeScreen(scheduler);
        home = &screen->home();
        root = std::make_unique<TarvonaSystemApp>(screen);
        root->resize(1280, 720);
        root->show();
        ASSERT_TRUE(
            pumpEventsUntil([&] { return home->_historyLoaded->completed() && home->_stagesLoaded->completed(); }));
        // The two flags do not cover the shooter profiles; waiting for the file queue lets their
        // load finish and its notice appear.
        waitForFileQueue();
    }
    // Empty while the bar is hidden, even if it still holds an old text.
    QString notice() const { return root->notifications()->isShowing() ? root->notifications()->text() : QString(); }
    void TearDown() override {
        // The home goes first, while the calibration instance it may use is still set. The
        // language is put back before the base tear-down, which waits for file work that this
        // choice may queue.
        root.reset();
        AppLanguage::choose("pl");
        HomeTest::TearDown();
    }
};

struct DamageCase {
    // Selects the branch in lay() and becomes the test's suffix, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* refusal;  // the logged reason of a refused file; none for a file read but not decoded
};

class DamagedHistory : public DamagedStoreFileTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    // Lays the case at path; false when the case cannot be made here.
    static bool lay(const std::string& name, const fs::path& path) {
        fs::create_directories(path.parent_path());
        // Opening a pipe to read normally blocks until a writer appears, so a home that simply
        // opened it would hang. This case also returns before the output stream below, whose
        // opening would wait for a reader.
        if (name == "pipe") return ::mkfifo(path.c_str(), 0600) == 0;
        if (name == "folder") return fs::create_directories(path / "inside");
        std::ofstream out(path, std::ios::binary);
        if (name == "tooLarge") {
            // A valid history one byte over the limit: refused unread.
            const std::string run = R"({"id":"a","shots":[{"number":1}]})";
            // Each further run adds 34 bytes, 33 and a comma. The loop stops while the closing
            // bracket still fits under the limit, so the subtraction below cannot wrap around.
            std::string text = "[" + run;
            while (text.size() + run.size() + 2 < storeFileLimit(StoreFileKind::history)) text += "," + run;
            text += "]";
            // Spaces after the opening bracket are valid JSON and bring the size to exactly one
            // over. With a limit of 16777216 the text ends at 16777199 bytes, so 18 spaces make
            // 16777217.
            text.insert(1, storeFileLimit(StoreFileKind::history) + 1 - text.size(), ' ');
            out << text;
        }
        // The bytes ff and fe occur in no valid UTF-8, while the JSON around them is well formed:
        // the file can be read but not decoded.
        if (name == "badUtf8") out << "[{\"id\":\"\xff\xfe\",\"shots\":[{\"number\":1}]}]";
        if (name == "noPermission") {
            out << "[]";
            // Closed first so that the valid list is on disk before access is taken away; the
            // permission is then the only obstacle.
            out.close();
            fs::permissions(path, fs::perms::none);
            return ::geteuid() != 0;  // permissions do not stop the superuser
        }
        return true;
    }
};

TEST_P(DamagedHistory, TheHomeStartsTellsOnceLogsAndKeepsTheFileAsideAtTheNextSave) {
    const fs::path path = storedFile("session_history.json");
    if (!lay(GetParam().name, path)) GTEST_SKIP() << "this case cannot be made here";
    // Noted before the start, to prove later that the very pipe or folder was moved aside, not
    // replaced by a regular file.
    const auto kind = fs::symlink_status(path).type();

    ::testing::internal::CaptureStderr();
    startHome();
    EXPECT_TRUE(home->_sessions.empty());
    EXPECT_EQ(notice(), QString::fromUtf8(TrainerHome::historyFileDamagedText));

    SessionRecord run;
    run.id = "new";
    run.shots.push_back(ShotRow{.number = 1});
    home->_sessions = {run};
    bool written = false;
    // The first save after the damage: it must move the old file away before writing. The log
    // capture ends only after it, because the refusal is logged at loading and the move at saving.
    home->_persistSessionHistory()->whenCompleted(home, [&] { written = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return written; }));
    const std::string log = ::testing::internal::GetCapturedStderr();

    // A missing or undecodable file counts as 0 runs here, so it fails the comparison instead of
    // stopping the test.
    EXPECT_EQ(decodeSessionHistory(readWholeFile(path).value_or("")).value_or(std::vector<SessionRecord>{}).size(), 1u);
    const auto keptAside = storedFilesStartingWith("session_history.json.unreadable-");
    ASSERT_EQ(keptAside.size(), 1u);
    EXPECT_EQ(fs::symlink_status(keptAside[0]).type(), kind);
    if (GetParam().refusal) {
        EXPECT_NE(log.find("refused to read " + path.string() + ": " + GetParam().refusal + "\n"), std::string::npos)
            << log;
    }
    EXPECT_NE(log.find("kept the unreadable file " + path.string() + " aside as " + keptAside[0].string() + " ("),
              std::string::npos)
        << log;
    // The noPermission file was moved with no permission bits at all; the owner gets them back.
    fs::permissions(keptAside[0], fs::perms::owner_all, fs::perm_options::add);
}

// The last argument names the tests by case, such as pipe, instead of by number.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedHistory,
                         ::testing::Values(DamageCase{"pipe", "a pipe (FIFO), not a regular file"},
                                           DamageCase{"folder", "a folder, not a regular file"},
                                           DamageCase{"tooLarge", "larger than 16777216 bytes"},
                                           DamageCase{"noPermission", "Permission denied"},
                                           DamageCase{"badUtf8", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The profiles are valid JSON of the wrong shape and the stages break off in mid-object. Both must
// end up in one notice, a paragraph each, in the language chosen before the start.
TEST_F(DamagedStoreFileTest, EachDamagedFileIsToldOnceInTheLanguageInForce) {
    AppLanguage::choose("en");
    store("shooter_profiles.json", "{\"not\": \"a list\"}");
    store("stage_configurations.json", "[{\"name\": ");
    startHome();
    const QString told = notice();
    EXPECT_EQ(told,
              "The file of your saved stages cannot be read. The file will not be deleted: before the next save it is "
              "moved aside, with unreadable added to its name.\n\n"
              "The saved shooter profiles cannot be read. The file will not be deleted: before the next save it is "
              "moved aside, with unreadable added to its name.");

    // Read again, the same file adds nothing.
    home->_loadShooterProfiles();
    // The load runs through the file queue; comparing earlier could pass before the file was read
    // again.
    waitForFileQueue();
    EXPECT_EQ(notice(), told);
}

TEST_F(DamagedStoreFileTest, ReadableFilesTellNothing) {
    store("shooter_profiles.json", "[]");
    store("session_history.json", "[]");
    startHome();
    EXPECT_EQ(notice(), QString());
}

}  // namespace
}  // namespace tarvona
