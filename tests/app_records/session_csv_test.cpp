/*
 * Checks the CSV export of the session history down to the exact characters, together with the
 * name of the export file. Sessions are made by a helper with fixed defaults, exported, and the
 * text is split into lines or searched for a cell. The header is plain, while every data cell is
 * quoted. Each shot becomes one line that repeats the fields of its session.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/stage/core/session_csv.h"
#include "engine/core/local_date_time.h"

namespace tarvona {
namespace {

// The expected texts show the same wall-clock figures that go in here, so the conversion to an
// instant and the export back to text must agree on the time zone.
RecordTime localTime(LocalDateTime value) { return instantOf(DateTimeText{value, std::nullopt}); }

// The text after the last line break is always added as a line, even when empty. A trailing line
// break in the export would therefore raise the line count and fail the size checks.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

SessionRecord record(std::string id, std::vector<ShotRow> shots) {
    SessionRecord session;
    session.id = std::move(id);
    session.shooterName = "Ala";
    session.scenarioName = "IPSC Short";
    // The last component is in microseconds, and 123000 appears as .123 in the exported date.
    session.finishedAt = localTime({2026, 7, 10, 9, 16, 2, 123000});
    session.totalTime = 12.5;
    session.score = 7;
    session.shots = std::move(shots);
    return session;
}

const std::string polishHeader =
    "id_sesji,data,strzelec,scena,czas_calkowity,wynik,numer_strzalu,czas_strzalu,split,strefa,punkty,zrodlo";
const std::string englishHeader =
    "session_id,finished_at,shooter,scenario,total_time,score,shot_number,shot_time,split,zone,points,source";

TEST(SessionCsv, AnEmptyHistoryIsTheHeaderAloneInEitherLanguage) {
    EXPECT_EQ(sessionHistoryCsv({}, false), polishHeader);
    EXPECT_EQ(sessionHistoryCsv({}, true), englishHeader);
    // A record without shots gives no line.
    EXPECT_EQ(sessionHistoryCsv({record("empty", {})}, false), polishHeader);
}

TEST(SessionCsv, OneQuotedLinePerShotInHistoryOrderWithTheRecordRepeated) {
    // Two decimals are cut from the stored double, not from the written number. 2.005 is held
    // slightly below its written value and gives 2.00, while 0.755 is held slightly above and
    // gives 0.76.
    SessionRecord newer = record("b", {ShotRow{.number = 1, .time = 1.25, .split = 1.25, .points = 10, .zone = "A"},
                                       ShotRow{.number = 2, .time = 2.005, .split = 0.755, .points = -5,
                                               .zone = "NO-SHOOT", .attachment = ShotAttachment::movingObject}});
    newer.status = "active";  // a run still in progress is exported as any other
    // This shot names neither zone nor attachment, so its line shows what the defaults export as:
    // MISS and screen.
    SessionRecord older = record("a", {ShotRow{.number = 1, .time = 3, .split = 3, .points = 0}});
    older.finishedAt = localTime({2026, 7, 9, 20, 0, 0, 0});
    older.totalTime = 3;
    older.score = 0;

    for (const bool english : {false, true}) {
        const std::vector<std::string> lines = linesOf(sessionHistoryCsv({newer, older}, english));
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], english ? englishHeader : polishHeader);
        // The first shot's split is written in figures; decimals always with a point.
        EXPECT_EQ(lines[1], R"("b","2026-07-10T09:16:02.123","Ala","IPSC Short","12.50","7","1","1.25","1.25","A","10","screen")");
        EXPECT_EQ(lines[2],
                  R"("b","2026-07-10T09:16:02.123","Ala","IPSC Short","12.50","7","2","2.00","0.76","NO-SHOOT","-5","movingObject")");
        EXPECT_EQ(lines[3], R"("a","2026-07-09T20:00:00.000","Ala","IPSC Short","3.00","0","1","3.00","3.00","MISS","0","screen")");
    }
}

TEST(SessionCsv, CellsKeepQuotesCommasAndLineBreaksInside) {
    // A quote inside a cell is doubled and the whole cell is then wrapped in quotes, so a single
    // quote character becomes four. Commas, line breaks and UTF-8 letters pass through as they
    // are.
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"Plate \"Rack\" 6", R"("Plate ""Rack"" 6")"},
        {"Bill, Drill", R"("Bill, Drill")"},
        {"\"", R"("""")"},
        {"", R"("")"},
        {"dwa\nwiersze", "\"dwa\nwiersze\""},
        {"Zażółć", "\"Zażółć\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(_csvCell(c.text), c.cell) << c.text;
        SessionRecord session = record("q", {ShotRow{.number = 1}});
        session.scenarioName = c.text;
        const std::string csv = sessionHistoryCsv({session}, false);
        // The search runs over the whole text, because a cell with a line break would be torn
        // apart by linesOf. The neighbouring cells in the pattern make sure that the match is the
        // scenario column.
        EXPECT_NE(csv.find(std::string(",\"Ala\",") + c.cell + ",\"12.50\","), std::string::npos) << csv;
    }
}

TEST(SessionCsv, TextCellsThatReadAsFormulasGetALeadingQuoteAndNumbersKeepTheirSign) {
    // Only the first character decides: =, +, -, @, tab and carriage return get an apostrophe in
    // front, while "a=b" and a text that already starts with an apostrophe do not. In the row with
    // inner quotes both rules apply, the apostrophe and the doubling.
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"=SUM(A1)", "\"'=SUM(A1)\""},
        {"+1", "\"'+1\""},
        {"@x", "\"'@x\""},
        {"-x", "\"'-x\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"=\"x\"", "\"'=\"\"x\"\"\""},
        {"a=b", "\"a=b\""},
        {"'=1", "\"'=1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text goes into id, shooter, scenario and zone, so all four text columns are
        // checked at once. Score and points are -5 and must come out without an apostrophe, or a
        // spreadsheet would read them as text.
        SessionRecord session = record(c.text, {ShotRow{.number = 1, .points = -5, .zone = c.text}});
        session.shooterName = c.text;
        session.scenarioName = c.text;
        session.score = -5;
        const std::vector<std::string> lines = linesOf(sessionHistoryCsv({session}, false));
        ASSERT_EQ(lines.size(), 2u);
        const std::string cell = c.cell;
        EXPECT_EQ(lines[1], cell + R"(,"2026-07-10T09:16:02.123",)" + cell + "," + cell + R"(,"12.50","-5","1","0.00","0.00",)" +
                                cell + R"(,"-5","screen")");
    }
}

// The untouched split still prints 0.00, so a NaN in one column does not spread to the others.
TEST(SessionCsv, NumbersThatAreNotNumbersAreWrittenNaN) {
    SessionRecord session = record("n", {ShotRow{.number = 1, .time = std::numeric_limits<double>::quiet_NaN()}});
    session.totalTime = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::string> lines = linesOf(sessionHistoryCsv({session}, true));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("Ala","IPSC Short","NaN","7","1","NaN","0.00",)"), std::string::npos) << lines[1];
}

TEST(SessionCsv, FileNameCarriesTheLocalTimeWithDashes) {
    // Colons and the decimal point become dashes, as a colon is not allowed in Windows file names.
    // All six fraction digits are kept when the last three carry a value, while 123000 shortens to
    // 123.
    EXPECT_EQ(sessionCsvFileName(localTime({2025, 3, 5, 14, 22, 7, 123456})),
              "session_export_2025-03-05T14-22-07-123456.csv");
    EXPECT_EQ(sessionCsvFileName(localTime({2025, 3, 5, 14, 22, 7, 123000})),
              "session_export_2025-03-05T14-22-07-123.csv");
}

}  // namespace
}  // namespace tarvona
