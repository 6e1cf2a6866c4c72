/*
 * Exports the latest session as an HTML report and checks which session is chosen, what the page
 * says and which status is left. Stored sessions come first, then the shots of a run not yet
 * saved, and with neither no file is written. Tests set these lists straight in a started home,
 * export, and read back the pages found in the storage root. The export calls back in each of
 * these cases, so one helper waits for all of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/file_store.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

ShotRow shot(int number, double time, int points, bool hit) {
    ShotRow row;
    row.number = number;
    row.time = time;
    // Taken over from the time, so it is a true split only for a first shot.
    row.split = time;
    row.points = points;
    row.zone = hit ? "A" : "MISS";
    row.isHit = hit;
    return row;
}

// The id is the same in each record, so a test with two of them tells them apart by scenario name.
// The score of 12 is set on its own and is not the sum of the shots, which is 5.
SessionRecord stored(std::string scenario, std::string shooter) {
    SessionRecord record;
    record.id = "2026-03-01T10:00:00.000";
    record.scenarioName = std::move(scenario);
    record.shooterName = std::move(shooter);
    record.totalTime = 3;
    record.score = 12;
    record.shots = {shot(1, 1, 5, true), shot(2, 2, 0, false)};
    return record;
}

// A started home; each export waits for its end.
class SessionReportTest : public testing::HomeTest {
protected:
    TrainerHome home{scheduler};

    void SetUp() override {
        testing::HomeTest::SetUp();
        home.startUp();
        // Lets the start-up load finish, so that it cannot add to the sessions a test sets
        // afterwards.
        testing::waitForFileQueue();
    }
    void TearDown() override {
        // The home ends before the base fixture takes down what the home was started with.
        home.dispose();
        testing::HomeTest::TearDown();
    }
    void exportReport() {
        bool done = false;
        home._exportLatestSessionReport([&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    }
    static std::vector<std::string> reports() {
        std::vector<std::string> pages;
        for (const auto& file : storedFilesStartingWith("session_report_")) {
            // An ASSERT needs a function that returns nothing, so a wrong extension is only noted
            // here.
            EXPECT_EQ(file.extension(), ".html");
            pages.push_back(*readWholeFile(file));
        }
        return pages;
    }
};

TEST_F(SessionReportTest, WithoutStoredSessionsOrShotsNoFileIsWritten) {
    // Both lists must be empty, since the report falls back from one to the other.
    home._sessions.clear();
    home._shots.clear();
    exportReport();
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(home._statusText, "gotowy");
}

TEST_F(SessionReportTest, TheNewestStoredSessionIsReportedWithTheCoachsTextsOfItsHistory) {
    home._sessions = {stored("Nowsza <sesja>", "Ala/Ola"), stored("Starsza", "Ala")};
    home._shots = {shot(1, 0.5, 5, true)};  // the stored history comes first
    std::vector<std::string> analysed;
    // Stands in for the coach and notes each call. The result "of 2 pl" shows one call that was
    // given the whole history, the reported session included, and the home's language.
    home._sessionReportCoach = [&](const SessionRecord& record, const std::vector<SessionRecord>& history,
                                   bool english) {
        analysed.push_back(record.scenarioName + " of " + std::to_string(history.size()) +
                           (english ? " en" : " pl"));
        return SessionReportCoachTexts{{"Wniosek & więcej"}, {}, "", "", "", ""};
    };
    exportReport();
    EXPECT_EQ(analysed, (std::vector<std::string>{"Nowsza <sesja> of 2 pl"}));
    const auto pages = reports();
    ASSERT_EQ(pages.size(), 1u);
    // Names and coach texts reach the page escaped: angle brackets, the ampersand and even the
    // slash in the shooter's name.
    EXPECT_NE(pages[0].find("<h2>Nowsza &lt;sesja&gt;</h2>"), std::string::npos);
    EXPECT_NE(pages[0].find("Strzelec: Ala&#47;Ola</p>"), std::string::npos);
    EXPECT_NE(pages[0].find("<li>Wniosek &amp; więcej</li>"), std::string::npos);
    EXPECT_EQ(home._statusText, "raport zapisany");
}

TEST_F(SessionReportTest, AnUnsavedRunIsReportedAsCompleteAndTimedByTheRunClock) {
    home._sessions.clear();
    home._shots = {shot(2, 1.75, 0, false), shot(1, 0.5, 5, true)};  // newest first
    home._score = 5;
    // Later than the last shot at 1.75 s, so a total of 2.5 can only come from the run clock.
    home._elapsedBeforeClock = 2.5;
    // Asked for directly first, since the record's status and shot order are easier to check here
    // than in the page.
    const std::optional<SessionRecord> record = home._latestReportedSession();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status, "complete");
    EXPECT_EQ(record->scenarioName, home._activeScenario().name);
    EXPECT_EQ(record->shooterName, "Strzelec");
    EXPECT_EQ(record->totalTime, 2.5);
    ASSERT_EQ(record->shots.size(), 2u);
    EXPECT_EQ(record->shots[0].number, 1);  // oldest first

    AppLanguage::choose("en");
    exportReport();
    const auto pages = reports();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(pages[0].find("<div>Time</div><div class=\"value\">2.50 s</div>"), std::string::npos);
    // 5 points in 2.5 s give 2.00.
    EXPECT_NE(pages[0].find("<div>Hit factor</div><div class=\"value\">2.00</div>"), std::string::npos);
    EXPECT_TRUE(home._sessions.empty());  // reporting stores nothing
}

TEST_F(SessionReportTest, AReportThatCannotBeWrittenLeavesTheStatus) {
    home._sessions = {stored("Stage", "Ala")};
    const std::filesystem::path root = storage_paths::storageRoot();
    // No file work may be under way in the folder while it is swapped for a plain file.
    testing::waitForFileQueue();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root.parent_path());
    ASSERT_TRUE(writeFileInPlace(root, "not a folder"));
    exportReport();
    // The callback came, but a failed write must not claim "raport zapisany".
    EXPECT_EQ(home._statusText, "gotowy");
    std::filesystem::remove(root);
}

}  // namespace
}  // namespace tarvona
