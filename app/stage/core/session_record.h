#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/shot_row.h"
#include "engine/core/json.h"

namespace tarvona {

// A moment of the records, to the microsecond.
using RecordTime = std::chrono::sys_time<std::chrono::microseconds>;

// The local date-time text of the records: milliseconds, three more digits only
// when the microseconds are not 0, no zone.
std::string recordTimeText(RecordTime time);
// An ISO 8601 date-time (a text without zone is local time), or nothing.
std::optional<RecordTime> readRecordTime(std::string_view text);
// The local start of 1970-01-01: what an unreadable stored date reads as.
RecordTime localEpochStart();
// The time stamp in the names of exported files: the date-time text with every
// ":" and "." replaced by "-".
std::string exportTimeStamp(RecordTime time);
RecordTime recordTimeNow();

// One run of the home stage with its shots. An immutable value.
struct SessionRecord {
    std::string id;  // the local date-time text of the run's start
    std::string status = "complete";  // "active", "complete" or "interrupted"
    std::string scenarioName = "Stage";
    std::string shooterName = "Strzelec";
    RecordTime finishedAt = localEpochStart();
    double totalTime = 0;  // seconds
    int score = 0;
    std::vector<ShotRow> shots;  // in the order they were taken

    // score / totalTime, 0 unless totalTime is above 0. Written, never read back.
    double hitFactor() const;
    // "Zakończona" for a complete run, "Przerwana" otherwise.
    std::string statusLabel() const;

    // Keys in the stored order.
    Json toJson() const;
    // Lenient: missing keys give the defaults, an unreadable "finishedAt" the local
    // start of 1970. Throws StageRecordTypeError for a value of the wrong type.
    static SessionRecord fromJson(const Json& object);

    friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

// The session history file: an array of session objects, newest first.
std::string encodeSessionHistory(const std::vector<SessionRecord>& sessions);
// The records of a stored history, or nothing when the text is not a JSON array
// or a record holds a value of the wrong type. Elements that are not objects are
// skipped.
std::optional<std::vector<SessionRecord>> decodeSessionHistory(std::string_view text);
// The records of a JSON array, as decodeSessionHistory. Throws StageRecordTypeError.
std::vector<SessionRecord> sessionRecordsOf(const Json& array);

// Stored or imported records merged into the history in memory: records without
// shots are dropped, a record in memory wins over one with the same id, and the
// result is sorted by finishedAt, newest first.
std::vector<SessionRecord> mergedSessionHistory(std::vector<SessionRecord> incoming,
                                                const std::vector<SessionRecord>& inMemory);

}  // namespace tarvona
