/*
 * Exports a run to CSV and checks both the file and what the home reports. Each test starts from a
 * settled home whose memory already holds one run of two shots, starts the export, and pumps the
 * event loop until the export calls back. The callback arrives after a failed write too, so the
 * success and the failure test share one waiting helper and differ only in the status, file and
 * notification they then look at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/l10n/app_language.h"
#include "app/ui/notification_bar.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "engine/core/file_store.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;
using testing::waitForFileQueue;

// A home in a root, started and settled, holding one stored run of two shots.
class SessionExportTest : public testing::SettledHomeTest {
protected:
    void SetUp() override {
        testing::SettledHomeTest::SetUp();
        SessionRecord record;
        record.id = "2026-07-10T09:15:00.250";
        record.scenarioName = "IPSC Short";
        record.totalTime = 12.5;
        record.score = 8;
        record.shots = {ShotRow{.number = 1, .time = 1.25, .split = 1.25, .points = 5, .zone = "A", .isHit = true},
                        ShotRow{.number = 2, .time = 2, .split = 0.75, .points = 3, .zone = "C", .isHit = true}};
        // Set in memory only; the export works from this list and needs no history file.
        home._sessions = {record};
    }
    void exportAndWait() {
        bool finished = false;
        home._exportSessionHistory([&] { finished = true; });
        // A timeout ends only this helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(pumpEventsUntil([&] { return finished; }));
    }
};

TEST_F(SessionExportTest, WritesOneFileInTheHomesLanguageAndSaysSo) {
    const struct {
        const char* language;
        const char* header;
    } cases[] = {
        {"pl", "id_sesji,data,strzelec"},
        {"en", "session_id,finished_at,shooter"},
    };
    for (const auto& c : cases) {
        // Clears the file of the previous language, or the second round would count two.
        for (const auto& file : storedFilesStartingWith("session_export_")) std::filesystem::remove(file);
        AppLanguage::choose(c.language);
        // Without this the second round would pass on the text left by the first.
        home._statusText = "gotowy";
        exportAndWait();
        EXPECT_EQ(home._statusText, "eksport CSV") << c.language;
        const auto files = storedFilesStartingWith("session_export_");
        ASSERT_EQ(files.size(), 1u) << c.language;
        EXPECT_EQ(files[0].extension(), ".csv");
        const std::string text = *readWholeFile(files[0]);
        EXPECT_TRUE(text.starts_with(c.header)) << text;
        // Header and two shot lines, with nothing after the last.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
        // The run's total 12.5 is written as 12.50 and the second shot's time 2 as 2.00, so times
        // carry two decimals while score and points stay whole.
        EXPECT_NE(text.find(R"("12.50","8","2","2.00","0.75","C","3","screen")"), std::string::npos) << text;
    }
}

TEST_F(SessionExportTest, AFailedWriteKeepsTheStatusAndTellsTheShooter) {
    const std::filesystem::path storageRoot = storage_paths::storageRoot();
    // A plain file will stand where the folder belongs, so no export file can be created beneath
    // it.
    std::filesystem::remove_all(storageRoot);
    std::filesystem::create_directories(storageRoot.parent_path());
    ASSERT_TRUE(writeFileInPlace(storageRoot, "not a folder"));
    exportAndWait();
    EXPECT_EQ(home._statusText, "gotowy");
    EXPECT_TRUE(root->notifications()->isShowing());
    EXPECT_EQ(root->notifications()->text(), QString::fromUtf8(TrainerHome::csvExportFailureText));
    // Frees the path, so that a folder can stand there again.
    std::filesystem::remove(storageRoot);
}

}  // namespace
}  // namespace tarvona
