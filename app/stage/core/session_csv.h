#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/session_record.h"

namespace tarvona {

// "session_export_" + the export time stamp + ".csv".
std::string sessionCsvFileName(RecordTime time);

// One cell of a shot line: the text in double quotes, each quote inside doubled.
std::string _csvCell(std::string_view text);

// The whole history as CSV, one line per shot: the header (Polish unless english),
// then the shots of each record in history order. Lines end in one line feed,
// the last line in none; numbers with decimals have two and a point. A text cell
// (id, finish time, shooter, scenario, zone, source) that begins with "=", "+",
// "-", "@", a tab or a carriage return gets a leading "'", so that a spreadsheet
// shows it as text instead of running it as a formula.
std::string sessionHistoryCsv(const std::vector<SessionRecord>& sessions, bool english);

}  // namespace tarvona
