/*
 * Runs the tvs-session-report program as a separate tool on history files written by the test, and
 * judges it by its exit status, its printed result and the page it leaves. Histories are built as
 * records and encoded by the application's own encoder, so tool and application must agree on the
 * format. One test follows a successful report to its HTML; the other collects the inputs that
 * must end with status 2 and no page.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>

#include "app/stage/core/session_record.h"
#include "engine/core/file_store.h"
#include "engine/core/local_date_time.h"
#include "tests/support/tool_run.h"

namespace tarvona {
namespace {

using testing::ToolRun;

ToolRun runTool(const QStringList& arguments) { return testing::runTool("tvs-session-report", arguments); }

// Builds a finished session on a fixed day, so the hour alone decides which is newest. The id is
// copied before the name is moved from; swapping those two lines would leave it without the text.
SessionRecord run(std::string scenario, int hour, int shots) {
    SessionRecord record;
    record.id = scenario;
    record.scenarioName = std::move(scenario);
    record.finishedAt = instantOf(DateTimeText{LocalDateTime{2026, 4, 1, hour, 0, 0, 0}, std::nullopt});
    for (int n = 1; n <= shots; ++n) {
        ShotRow shot;
        shot.number = n;
        record.shots.push_back(shot);
    }
    return record;
}

TEST(TvsSessionReportTool, WritesTheNewestSessionWithShotsInTheChosenLanguage) {
    QTemporaryDir folder;
    const std::filesystem::path history = folder.filePath("session_history.json").toStdString();
    // The session of 12:00 is the latest but has no shots, so the one of 11:00 must be chosen. It
    // stands last in the list, which shows that neither position nor the larger shot count
    // decides.
    ASSERT_TRUE(writeFileInPlace(
        history, encodeSessionHistory({run("Bez strzałów", 12, 0), run("Starszy", 9, 2), run("Nowszy", 11, 1)})));
    // Neither folder of this path exists yet, so the tool has to create both.
    const QString out = folder.filePath("reports/new");
    const ToolRun written = runTool({"--language", "en", QString::fromStdString(history.string()), out});
    ASSERT_EQ(written.status, 0);
    const std::filesystem::path page = written.printed.value("written", "");
    EXPECT_EQ(page.parent_path(), out.toStdString());
    EXPECT_TRUE(page.filename().string().starts_with("session_report_"));
    const auto text = readWholeFile(page);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<h2>Nowszy</h2>"), std::string::npos);
    EXPECT_NE(text->find("<html lang=\"en\">"), std::string::npos);
}

TEST(TvsSessionReportTool, RefusesBadArgumentsAndHistoriesWithoutASession) {
    QTemporaryDir folder;
    const QString empty = folder.filePath("empty.json");
    ASSERT_TRUE(writeFileInPlace(empty.toStdString(), "[]"));
    const QString broken = folder.filePath("broken.json");
    ASSERT_TRUE(writeFileInPlace(broken.toStdString(), "{not json"));
    const QStringList refused[] = {
        {empty, folder.path()},
        {broken, folder.path()},
        {folder.filePath("missing.json"), folder.path()},
        {"--language", "de", empty, folder.path()},
        {empty},
    };
    for (const QStringList& arguments : refused) {
        EXPECT_EQ(runTool(arguments).status, 2) << arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(QDir(folder.path()).entryList({"session_report_*"}).isEmpty());
}

}  // namespace
}  // namespace tarvona
