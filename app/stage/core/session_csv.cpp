#include "app/stage/core/session_csv.h"

#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

const char* const polishHeader =
    "id_sesji,data,strzelec,scena,czas_calkowity,wynik,numer_strzalu,czas_strzalu,split,strefa,punkty,zrodlo";
const char* const englishHeader =
    "session_id,finished_at,shooter,scenario,total_time,score,shot_number,shot_time,split,zone,points,source";

std::string seconds(double value) { return fixedDecimalText(value, 2); }

// A cell of text from the records (names, zones, ids): one that a spreadsheet
// would take for a formula gets a leading "'", so that it is shown as text and
// never run; a tab or carriage return in front counts too, since some
// spreadsheets skip it and read the formula after it. Number cells keep their minus.
std::string textCell(std::string_view text) {
    constexpr std::string_view formulaStarts = "=+-@\t\r";
    if (!text.empty() && formulaStarts.find(text.front()) != std::string_view::npos) {
        return _csvCell("'" + std::string(text));
    }
    return _csvCell(text);
}

}  // namespace

std::string sessionCsvFileName(RecordTime time) { return "session_export_" + exportTimeStamp(time) + ".csv"; }

std::string _csvCell(std::string_view text) {
    std::string cell = "\"";
    for (const char c : text) {
        if (c == '"') cell += '"';
        cell += c;
    }
    return cell + "\"";
}

std::string sessionHistoryCsv(const std::vector<SessionRecord>& sessions, bool english) {
    std::string csv = english ? englishHeader : polishHeader;
    for (const SessionRecord& record : sessions) {
        // The record's cells repeat on every line of its shots.
        const std::string recordCells = textCell(record.id) + "," + textCell(recordTimeText(record.finishedAt)) + "," +
                                        textCell(record.shooterName) + "," + textCell(record.scenarioName) + "," +
                                        _csvCell(seconds(record.totalTime)) + "," +
                                        _csvCell(std::to_string(record.score));
        for (const ShotRow& shot : record.shots) {
            csv += "\n" + recordCells + "," + _csvCell(std::to_string(shot.number)) + "," + _csvCell(seconds(shot.time)) +
                   "," + _csvCell(seconds(shot.split)) + "," + textCell(shot.zone) + "," +
                   _csvCell(std::to_string(shot.points)) + "," + textCell(shotAttachmentName(shot.attachment));
        }
    }
    return csv;
}

}  // namespace tarvona
