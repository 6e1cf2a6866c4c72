#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/session_record.h"
#include "engine/core/file_store.h"
#include "engine/core/local_date_time.h"

namespace tarvona {

// The coach's texts that the report shows for its session, in the language of
// the report: one item per conclusion and per comparison, and the recommendation,
// group, best-shot and worst-shot lines.
struct SessionReportCoachTexts {
    std::vector<std::string> conclusions;
    std::vector<std::string> comparisons;
    std::string recommendation;
    std::string groupSummary;
    std::string bestShotSummary;
    std::string worstShotSummary;
};

// The coach's texts of a session as TrainingCoach gives them; history is the
// home's, newest first.
SessionReportCoachTexts coachTextsForReport(const SessionRecord& session, const std::vector<SessionRecord>& history,
                                            bool english);

// The language of a report's captions and of its html element.
enum class ReportLanguage { polish, english };

// text with "&", "<", ">", the double quote, the apostrophe and "/" written as
// character references, so that names and notes typed by a shooter stay text.
std::string htmlEscaped(std::string_view text);

// "DD.MM.YYYY HH:MM" of the date-time's own fields.
std::string _formatReportDate(const LocalDateTime& time);

// The self-contained page of one session: its numbers, the coach's texts and the
// shot table, ready to print. Every text that comes from data is escaped.
std::string _buildSessionReportHtml(const SessionRecord& record, const SessionReportCoachTexts& coach,
                                    ReportLanguage language);

// "session_report_" + the export time stamp of now + ".html".
std::string sessionReportFileName(RecordTime now);

// Creates the storage root with its parents and writes the page of record into
// it under sessionReportFileName(now). Thread safe.
struct WrittenSessionReport {
    WriteOutcome outcome;
    std::filesystem::path file;
};
WrittenSessionReport writeSessionReport(const std::filesystem::path& storageRoot, const SessionRecord& record,
                                        const SessionReportCoachTexts& coach, ReportLanguage language,
                                        RecordTime now);

}  // namespace tarvona
