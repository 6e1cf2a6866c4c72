/*
 * Builds the printable page of one session and writes it to disk. The coach's texts are gathered
 * first by coachTextsForReport and passed in, so building the page runs no analysis of its own.
 * The page grows line by line in one string, and only the finished string goes to the file store.
 * The small markup helpers differ in whether they escape: text from data must pass through
 * htmlEscaped exactly once, either in the helper or at the call.
 */
#include "app/stage/core/session_report_html.h"

#include <cstdio>

#include "app/stage/core/maker_contact.h"
#include "app/stage/core/training_coach.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

// The fixed words of the page in one language.
struct ReportCaptions {
    // The two caption sets below fill these fields by position. All have the same type, so a field
    // added or moved here without the same change in both sets can still compile and put words in
    // the wrong place.
    const char* pageTitle;
    const char* heading;
    const char* shooter;
    const char* points;
    // Serves both as the caption of the total time tile and as the heading of the shot time
    // column.
    const char* time;
    const char* shots;
    const char* hitFactor;
    const char* conclusions;
    const char* grouping;
    const char* comparison;
    const char* recommendation;
    const char* shotTable;
    const char* zone;
    const char* pointsColumn;
    // The words of the Status column, chosen per shot by countsAsHit.
    const char* hit;
    const char* miss;
    const char* closingNote;
};

// Captions go into the page unescaped, so they must not contain characters that HTML would read as
// markup.
constexpr ReportCaptions polishCaptions{
    "Raport sesji TarvonaSystem",
    "TarvonaSystem - raport sesji",
    "Strzelec",
    "Punkty",
    "Czas",
    "Strzały",
    "Współczynnik",
    "Wnioski trenera",
    "Analiza skupienia",
    "Porównanie",
    "Rekomendacja",
    "Tabela strzałów",
    "Strefa",
    "Pkt",
    "trafienie",
    "pudło",
    "Raport HTML jest przygotowany do wydruku albo zapisania jako PDF w systemowym oknie drukowania.",
};

constexpr ReportCaptions englishCaptions{
    "TarvonaSystem session report",
    "TarvonaSystem - session report",
    "Shooter",
    "Points",
    "Time",
    "Shots",
    "Hit factor",
    "Coach conclusions",
    "Grouping analysis",
    "Comparison",
    "Recommendation",
    "Shot table",
    "Zone",
    "Pts",
    "hit",
    "miss",
    "This HTML report is ready to print or save as PDF from the system print dialog.",
};

// The grid has four columns to match the four tiles of the page; a fifth tile would wrap to a
// second row.
constexpr const char* styleRules[] = {
    "body { font-family: Arial, sans-serif; margin: 32px; color: #121619; }",
    "h1, h2 { margin-bottom: 8px; }",
    ".muted { color: #66737b; }",
    ".grid { display: grid; grid-template-columns: repeat(4, 1fr); gap: 12px; margin: 18px 0; }",
    ".box { border: 1px solid #d4d9dd; border-radius: 8px; padding: 12px; }",
    ".value { font-size: 24px; font-weight: 800; }",
    "table { width: 100%; border-collapse: collapse; margin-top: 12px; }",
    "th, td { border-bottom: 1px solid #e2e6e9; padding: 8px; text-align: left; }",
    "th { background: #f2f4f5; }",
    "@media print { body { margin: 16mm; } }",
};

// Pads with a zero but never cuts: 7 gives 07 and 123 stays 123. The buffer holds the longest int
// with its sign.
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Inserts content as it stands, because callers nest markup in it. Text from data has to be
// escaped before it comes here.
std::string element(const char* tag, const std::string& content) {
    return std::string("<") + tag + ">" + content + "</" + tag + ">";
}

// Escapes each text itself, so callers pass them raw. No texts give an empty list element.
std::string listItems(const std::vector<std::string>& texts) {
    std::string items;
    for (const std::string& text : texts) items += element("li", htmlEscaped(text));
    return element("ul", items);
}

// Escapes neither argument; the page passes only captions and formatted numbers.
std::string tile(const char* caption, const std::string& value) {
    return std::string("<div class=\"box\"><div>") + caption + "</div><div class=\"value\">" + value + "</div></div>";
}

std::string shotRow(const ShotRow& shot, const ReportCaptions& captions) {
    // The order must match the table head in _buildSessionReportHtml. The zone is the only free
    // text here, hence the only escaped cell.
    const std::string cells[] = {
        std::to_string(shot.number),      fixedDecimalText(shot.time, 2) + " s", fixedDecimalText(shot.split, 2) + " s",
        htmlEscaped(shot.zone),           std::to_string(shot.points),      countsAsHit(shot) ? captions.hit : captions.miss,
    };
    // The row brings its own indentation, since all rows are joined into one string before the
    // page's line helper sees them.
    std::string row = std::string(10, ' ') + "<tr>";
    for (const std::string& cell : cells) row += "\n" + std::string(12, ' ') + element("td", cell);
    return row + "\n" + std::string(10, ' ') + "</tr>";
}

}  // namespace

std::string htmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // A single pass over the input, so the ampersands it writes are not escaped again. A second
    // call would do that: "<" becomes "&lt;" and then "&amp;lt;". The bytes of multi-byte UTF-8
    // characters never equal these ASCII characters and pass through unchanged.
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            case '/': escaped += "&#47;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// The year is not padded, unlike the other fields.
std::string _formatReportDate(const LocalDateTime& time) {
    return twoDigits(time.day) + "." + twoDigits(time.month) + "." + std::to_string(time.year) + " " +
           twoDigits(time.hour) + ":" + twoDigits(time.minute);
}

std::string _buildSessionReportHtml(const SessionRecord& record, const SessionReportCoachTexts& coach,
                                    ReportLanguage language) {
    const ReportCaptions& captions = language == ReportLanguage::polish ? polishCaptions : englishCaptions;
    const char* languageCode = language == ReportLanguage::polish ? "pl" : "en";
    std::string page;
    // Captures page by reference, so the calls below must stay in document order. Only the first
    // line of a text gets the indent.
    const auto line = [&page](int indent, const std::string& text) { page += std::string(indent, ' ') + text + "\n"; };

    line(0, "<!doctype html>");
    line(0, std::string("<html lang=\"") + languageCode + "\">");
    line(0, "<head>");
    line(2, "<meta charset=\"utf-8\">");
    line(2, element("title", captions.pageTitle));
    line(2, "<style>");
    for (const char* rule : styleRules) line(4, rule);
    line(2, "</style>");
    line(0, "</head>");
    line(0, "<body>");
    line(2, element("h1", captions.heading));
    // The parts are joined first and escaped as a whole; the paragraph tags stay outside so that
    // they remain markup.
    line(2, std::string("<p class=\"muted\">") +
                htmlEscaped(std::string(makerContact.company) + " | " + makerContact.web + " | " +
                            makerContact.email + " | " + makerContact.telephone) +
                "</p>");
    line(2, element("h2", htmlEscaped(record.scenarioName)));
    // The finish time is shown in the local time of the machine that builds the report.
    line(2, element("p", htmlEscaped(_formatReportDate(localDateTimeAt(record.finishedAt))) + " | " +
                             captions.shooter + ": " + htmlEscaped(record.shooterName)));
    line(2, "<div class=\"grid\">");
    line(4, tile(captions.points, std::to_string(record.score)));
    line(4, tile(captions.time, fixedDecimalText(record.totalTime, 2) + " s"));
    line(4, tile(captions.shots, std::to_string(record.shots.size())));
    line(4, tile(captions.hitFactor, fixedDecimalText(record.hitFactor(), 2)));
    line(2, "</div>");
    line(2, element("h2", captions.conclusions));
    line(2, listItems(coach.conclusions));
    line(2, element("h2", captions.grouping));
    line(2, element("p", htmlEscaped(coach.groupSummary)));
    // The line break sits between two separately escaped texts; escaping the joined string would
    // print the tag as text.
    line(2, element("p", htmlEscaped(coach.bestShotSummary) + "<br>" + htmlEscaped(coach.worstShotSummary)));
    line(2, element("h2", captions.comparison));
    line(2, listItems(coach.comparisons));
    line(2, element("h2", captions.recommendation));
    line(2, element("p", htmlEscaped(coach.recommendation)));
    line(2, element("h2", captions.shotTable));
    line(2, "<table>");
    line(4, std::string("<thead><tr><th>#</th><th>") + captions.time + "</th><th>Split</th><th>" + captions.zone +
                "</th><th>" + captions.pointsColumn + "</th><th>Status</th></tr></thead>");
    std::string rows;
    // A session without shots leaves an empty table body under the head.
    for (const ShotRow& shot : record.shots) rows += shotRow(shot, captions);
    line(4, "<tbody>" + rows + "</tbody>");
    line(2, "</table>");
    line(2, std::string("<p class=\"muted\">") + captions.closingNote + "</p>");
    line(0, "</body>");
    line(0, "</html>");
    return page;
}

std::string sessionReportFileName(RecordTime now) { return "session_report_" + exportTimeStamp(now) + ".html"; }

WrittenSessionReport writeSessionReport(const std::filesystem::path& storageRoot, const SessionRecord& record,
                                        const SessionReportCoachTexts& coach, ReportLanguage language,
                                        RecordTime now) {
    WrittenSessionReport written;
    // Set before the write, so the path is filled in even when writing fails; callers have to look
    // at the outcome. Two calls with the same root and the same now address the same file.
    written.file = storageRoot / sessionReportFileName(now);
    written.outcome = writeFileAtomically(written.file, _buildSessionReportHtml(record, coach, language));
    return written;
}

SessionReportCoachTexts coachTextsForReport(const SessionRecord& session, const std::vector<SessionRecord>& history,
                                            bool english) {
    SessionTrainingAnalysis analysis = TrainingCoach::analyze(session, history, english);
    // Fills SessionReportCoachTexts by position. The last four are all strings, so a swapped pair
    // would compile and show under the wrong heading. The english flag has to agree with the
    // ReportLanguage given to the page, or captions and coach texts mix languages.
    return {std::move(analysis.conclusions),     std::move(analysis.comparisons),
            std::move(analysis.recommendation),  std::move(analysis.groupSummary),
            std::move(analysis.bestShotSummary), std::move(analysis.worstShotSummary)};
}

}  // namespace tarvona
