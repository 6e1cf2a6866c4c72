/*
 * Checks the printable HTML report of one run, from the text of the page to the file on disk. Most
 * tests build a page from the same two-shot run and coach texts, change what they are about, and
 * count exact fragments in the result. The Polish page is compared as a whole, which makes it the
 * reference for layout, while the English test looks at captions and at data that must stay as
 * stored. The last test writes reports into a folder of its own below the storage root and removes
 * it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/stage/core/session_report_html.h"
#include "engine/core/file_store.h"
#include "engine/core/storage_paths.h"

namespace tarvona {
namespace {

// Without a zone the fields count as local time, so the date on the page can be compared with the
// fields typed here.
RecordTime localTime(LocalDateTime value) { return instantOf(DateTimeText{value, std::nullopt}); }

ShotRow shotRow(int number, double time, double split, int points, const char* zone, bool hit) {
    ShotRow row;
    row.number = number;
    row.time = time;
    row.split = split;
    row.points = points;
    row.zone = zone;
    row.isHit = hit;
    return row;
}

// The values tell the sources on the page apart. The score of 10 is not the sum of the shots'
// points (5 + 0), so the points box must show the record's score. The finish time ends in
// 59.999999 seconds, so rounding would show 09:06 and not 09:05. The hit factor is 10 / 4 = 2.50.
SessionRecord twoShotRun() {
    SessionRecord record;
    record.scenarioName = "Bill Drill";
    record.shooterName = "Ala";
    record.finishedAt = localTime({2026, 3, 7, 9, 5, 59, 999999});
    record.totalTime = 4;
    record.score = 10;
    record.shots = {shotRow(1, 1.5, 1.5, 5, "A", true), shotRow(2, 2.25, 0.75, 0, "MISS", false)};
    return record;
}

// The values are given in field order, which is not the order on the page. The second list goes
// under the comparison heading, after the grouping analysis that is filled from the last three
// texts.
SessionReportCoachTexts coachTexts() {
    return {{"Pierwszy strzał szybki.", "Dwa trafienia."}, {"Lepiej niż ostatnio.", "Rekord: 10 pkt."}, "Powtórz.",
            "Skupienie w środku.", "Najlepszy: #1", "Najsłabszy: #2"};
}

// Counts matches that do not overlap, because the search goes on behind each match. The part must
// not be empty, or the search would stay at the same place forever.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

// Compares every character, spaces and line ends included, so any change to the template has to be
// repeated here. The table rows bring their own indentation and are joined without a line break,
// which is why the first row starts on the line of the tbody tag.
TEST(SessionReportHtml, PolishPageHasTheLayoutLineByLine) {
    const std::string expected =
        "<!doctype html>\n"
        "<html lang=\"pl\">\n"
        "<head>\n"
        "  <meta charset=\"utf-8\">\n"
        "  <title>Raport sesji TarvonaSystem</title>\n"
        "  <style>\n"
        "    body { font-family: Arial, sans-serif; margin: 32px; color: #121619; }\n"
        "    h1, h2 { margin-bottom: 8px; }\n"
        "    .muted { color: #66737b; }\n"
        "    .grid { display: grid; grid-template-columns: repeat(4, 1fr); gap: 12px; margin: 18px 0; }\n"
        "    .box { border: 1px solid #d4d9dd; border-radius: 8px; padding: 12px; }\n"
        "    .value { font-size: 24px; font-weight: 800; }\n"
        "    table { width: 100%; border-collapse: collapse; margin-top: 12px; }\n"
        "    th, td { border-bottom: 1px solid #e2e6e9; padding: 8px; text-align: left; }\n"
        "    th { background: #f2f4f5; }\n"
        "    @media print { body { margin: 16mm; } }\n"
        "  </style>\n"
        "</head>\n"
        "<body>\n"
        "  <h1>TarvonaSystem - raport sesji</h1>\n"
        "  <p class=\"muted\">Tarvona Systems sp. z o.o. | www.tarvona-system.example | kontakt@tarvona-system.example"
        " | +48 22 000 00 00</p>\n"
        "  <h2>Bill Drill</h2>\n"
        "  <p>07.03.2026 09:05 | Strzelec: Ala</p>\n"
        "  <div class=\"grid\">\n"
        "    <div class=\"box\"><div>Punkty</div><div class=\"value\">10</div></div>\n"
        "    <div class=\"box\"><div>Czas</div><div class=\"value\">4.00 s</div></div>\n"
        "    <div class=\"box\"><div>Strzały</div><div class=\"value\">2</div></div>\n"
        "    <div class=\"box\"><div>Współczynnik</div><div class=\"value\">2.50</div></div>\n"
        "  </div>\n"
        "  <h2>Wnioski trenera</h2>\n"
        "  <ul><li>Pierwszy strzał szybki.</li><li>Dwa trafienia.</li></ul>\n"
        "  <h2>Analiza skupienia</h2>\n"
        "  <p>Skupienie w środku.</p>\n"
        "  <p>Najlepszy: #1<br>Najsłabszy: #2</p>\n"
        "  <h2>Porównanie</h2>\n"
        "  <ul><li>Lepiej niż ostatnio.</li><li>Rekord: 10 pkt.</li></ul>\n"
        "  <h2>Rekomendacja</h2>\n"
        "  <p>Powtórz.</p>\n"
        "  <h2>Tabela strzałów</h2>\n"
        "  <table>\n"
        "    <thead><tr><th>#</th><th>Czas</th><th>Split</th><th>Strefa</th><th>Pkt</th><th>Status</th></tr>"
        "</thead>\n"
        "    <tbody>          <tr>\n"
        "            <td>1</td>\n"
        "            <td>1.50 s</td>\n"
        "            <td>1.50 s</td>\n"
        "            <td>A</td>\n"
        "            <td>5</td>\n"
        "            <td>trafienie</td>\n"
        "          </tr>          <tr>\n"
        "            <td>2</td>\n"
        "            <td>2.25 s</td>\n"
        "            <td>0.75 s</td>\n"
        "            <td>MISS</td>\n"
        "            <td>0</td>\n"
        "            <td>pudło</td>\n"
        "          </tr></tbody>\n"
        "  </table>\n"
        "  <p class=\"muted\">Raport HTML jest przygotowany do wydruku albo zapisania jako PDF w systemowym oknie "
        "drukowania.</p>\n"
        "</body>\n"
        "</html>\n";
    EXPECT_EQ(_buildSessionReportHtml(twoShotRun(), coachTexts(), ReportLanguage::polish), expected);
}

TEST(SessionReportHtml, EnglishPageTranslatesEveryCaptionAndKeepsTheDataAsStored) {
    SessionRecord record = twoShotRun();
    record.scenarioName = "Strzelanie ćwiczebne";
    const std::string page = _buildSessionReportHtml(record, coachTexts(), ReportLanguage::english);
    // Each caption must occur exactly once, so a caption that is missing and one that is printed
    // twice both fail.
    for (const char* caption :
         {"<html lang=\"en\">", "<title>TarvonaSystem session report</title>", "<h1>TarvonaSystem - session report</h1>",
          "| Shooter: Ala</p>", "<div>Points</div>", "<div>Time</div>", "<div>Shots</div>", "<div>Hit factor</div>",
          "<h2>Coach conclusions</h2>", "<h2>Grouping analysis</h2>", "<h2>Comparison</h2>",
          "<h2>Recommendation</h2>", "<h2>Shot table</h2>",
          "<th>#</th><th>Time</th><th>Split</th><th>Zone</th><th>Pts</th><th>Status</th>", "<td>hit</td>",
          "<td>miss</td>",
          "This HTML report is ready to print or save as PDF from the system print dialog."}) {
        EXPECT_EQ(count(page, caption), 1u) << caption;
    }
    // The record and the coach texts stay Polish on the English page, so a word in this list must
    // not occur in them. The search is exact: the coach's "Dwa trafienia." does not contain
    // "trafienie" and so does not disturb it.
    for (const char* polish : {"Strzelec", "Punkty", "Czas", "Strzały", "Współczynnik", "Wnioski", "Analiza",
                               "Porównanie</h2>", "Rekomendacja", "Tabela", "Strefa", "Pkt", "trafienie", "pudło",
                               "wydruku", "raport sesji"}) {
        EXPECT_EQ(page.find(polish), std::string::npos) << polish;
    }
    // Names and the coach's texts are data: they stay as given.
    EXPECT_EQ(count(page, "<h2>Strzelanie ćwiczebne</h2>"), 1u);
    EXPECT_EQ(count(page, "<li>Lepiej niż ostatnio.</li>"), 1u);
}

// The ampersand must not be replaced after the other characters, since "<" would first become
// "&lt;" and then "&amp;lt;". Existing entities are not recognised, so text that is escaped twice
// comes out visibly changed.
TEST(SessionReportHtml, EscapesEachMarkupCharacter) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"&", "&amp;"},    {"<", "&lt;"},   {">", "&gt;"},
        {"\"", "&quot;"},  {"'", "&#39;"},  {"/", "&#47;"},
        {"Łódź 10 m", "Łódź 10 m"},  // plain text, Polish letters included, stays
        {"<a href=\"x\">'&'</a>", "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;&#47;a&gt;"},
        {"&amp;", "&amp;amp;"},  // an entity typed by the user is text too
    };
    for (const auto& c : cases) EXPECT_EQ(htmlEscaped(c.text), c.escaped) << c.text;
}

// Puts markup characters into each kind of text that comes from data: stage name, shooter, zone,
// both coach lists and the four single coach texts. The li and br tags around them must stay real
// tags, so each text has to be escaped by itself before it is joined into the page.
TEST(SessionReportHtml, EveryTextFromDataIsEscapedWhereItIsShown) {
    SessionRecord record = twoShotRun();
    record.scenarioName = "<script>Stage & co</script>";
    record.shooterName = "Jan/Kowalski";
    record.shots[0].zone = "A<B>";
    // The field order is conclusions, comparison, recommendation, grouping analysis, best shot and
    // weakest shot. The digits 1 to 9 show which text ended up where.
    const SessionReportCoachTexts coach{{"<i>1</i>"}, {"'2'", "\"3\""}, "4 & 5", "6<", "7>", "8/9"};
    const std::string page = _buildSessionReportHtml(record, coach, ReportLanguage::polish);
    for (const char* shown :
         {"<h2>&lt;script&gt;Stage &amp; co&lt;&#47;script&gt;</h2>", "Strzelec: Jan&#47;Kowalski</p>",
          "<td>A&lt;B&gt;</td>", "<ul><li>&lt;i&gt;1&lt;&#47;i&gt;</li></ul>",
          "<ul><li>&#39;2&#39;</li><li>&quot;3&quot;</li></ul>", "<p>4 &amp; 5</p>", "<p>6&lt;</p>",
          "<p>7&gt;<br>8&#47;9</p>"}) {
        EXPECT_EQ(count(page, shown), 1u) << shown;
    }
    EXPECT_EQ(page.find("<script>"), std::string::npos);
}

// A time of zero or less is printed as it is, but its hit factor is 0.00. Otherwise the quotient
// is rounded to two decimals, so 10 points in 3 s give 3.33. The double nearest to 0.005 lies
// slightly above it, hence 0.01 s and not 0.00 s.
TEST(SessionReportHtml, NumbersHaveTwoDecimalsAndTheHitFactorNeedsRunTime) {
    const struct {
        double totalTime;
        int score;
        const char* time;
        const char* hitFactor;
    } cases[] = {
        {0, 25, "0.00 s", "0.00"},
        {-2, 25, "-2.00 s", "0.00"},
        {3, 10, "3.00 s", "3.33"},
        {0.005, 0, "0.01 s", "0.00"},
    };
    for (const auto& c : cases) {
        SessionRecord record = twoShotRun();
        record.totalTime = c.totalTime;
        record.score = c.score;
        const std::string page = _buildSessionReportHtml(record, {}, ReportLanguage::polish);
        // The caption is part of the searched text, so the value is checked in its own box and
        // cannot be confused with the same number elsewhere.
        EXPECT_EQ(count(page, std::string("<div>Czas</div><div class=\"value\">") + c.time + "</div>"), 1u)
            << c.totalTime;
        EXPECT_EQ(count(page, std::string("<div>Współczynnik</div><div class=\"value\">") + c.hitFactor + "</div>"),
                  1u)
            << c.totalTime;
    }
}

// Only the shots are cleared, while score and time stay. Sections without content keep their tags:
// two empty lists for conclusions and comparison, and a lone line break between the missing best
// and weakest shot.
TEST(SessionReportHtml, AnEmptyRunAndEmptyCoachTextsKeepEverySection) {
    SessionRecord record = twoShotRun();
    record.shots.clear();
    const std::string page = _buildSessionReportHtml(record, {}, ReportLanguage::polish);
    EXPECT_EQ(count(page, "    <tbody></tbody>\n"), 1u);
    EXPECT_EQ(count(page, "  <ul></ul>\n"), 2u);
    EXPECT_EQ(count(page, "  <p><br></p>\n"), 1u);
    // The boxes for points and time show 10 and 4.00 s, so a value of exactly 0 can come only from
    // the number of shots.
    EXPECT_EQ(count(page, "<div class=\"value\">0</div>"), 1u);  // no shots
}

// Day, month, hour and minute are padded to two digits, but the year is not: 987 stays three
// digits long and 12345 keeps all five. Seconds are cut off, so the last microsecond of the year
// still shows 31.12. and does not roll over to January.
TEST(SessionReportHtml, DateShowsTheLocalFieldsToTheMinute) {
    const struct {
        LocalDateTime time;
        const char* text;
    } cases[] = {
        {{2026, 12, 31, 23, 59, 59, 999999}, "31.12.2026 23:59"},
        {{2026, 1, 2, 3, 4, 5, 0}, "02.01.2026 03:04"},
        {{987, 6, 5, 0, 0, 0, 0}, "05.06.987 00:00"},
        {{12345, 10, 10, 10, 10, 0, 0}, "10.10.12345 10:10"},
    };
    for (const auto& c : cases) EXPECT_EQ(_formatReportDate(c.time), c.text) << c.text;
}

TEST(SessionReportFile, IsWrittenIntoTheStorageRootUnderTheExportName) {
    const std::filesystem::path root = std::filesystem::path(storage_paths::storageRoot()) / "report-file-test";
    // An ASSERT that fails further down leaves the test before the clean-up at its end, so files
    // from such a run are removed here first.
    std::filesystem::remove_all(root);
    const RecordTime now = localTime({2026, 5, 4, 13, 2, 1, 250000});
    // The name comes from the moment of writing, passed in as now, and not from the time when the
    // run finished, which lies in March.
    EXPECT_EQ(sessionReportFileName(now), "session_report_2026-05-04T13-02-01-250.html");

    // Neither folder exists at this point, so writeSessionReport has to create the whole path.
    const WrittenSessionReport written =
        writeSessionReport(root / "missing" / "parents", twoShotRun(), coachTexts(), ReportLanguage::english, now);
    // The file is read back below, so the test stops here with the writer's own error text if the
    // write failed.
    ASSERT_TRUE(written.outcome) << written.outcome.error;
    EXPECT_EQ(written.file, root / "missing" / "parents" / "session_report_2026-05-04T13-02-01-250.html");
    EXPECT_EQ(readWholeFile(written.file),
              _buildSessionReportHtml(twoShotRun(), coachTexts(), ReportLanguage::english));

    // A file where the folder should be: the write fails and leaves nothing.
    ASSERT_TRUE(writeFileInPlace(root / "blocked", "x"));
    // The folder argument is a regular file, so no report can be created below it. The root itself
    // exists by now because the first report was written beneath it.
    const WrittenSessionReport refused =
        writeSessionReport(root / "blocked", twoShotRun(), coachTexts(), ReportLanguage::polish, now);
    EXPECT_FALSE(refused.outcome);
    // The file in the way must keep its content, so the failed write neither replaced nor emptied
    // it.
    EXPECT_EQ(readWholeFile(root / "blocked"), "x");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tarvona
