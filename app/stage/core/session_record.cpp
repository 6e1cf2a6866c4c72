/*
 * Turns session records into stored JSON and back, and merges stored histories with the one in
 * memory. Dates pass through one local text form, which also supplies the time stamp of exported
 * files. Decoding hands the parsed array to sessionRecordsOf, which builds each record with
 * fromJson, so a type error in one record ends the reading of the whole array. Merging works on
 * finished records and needs no JSON.
 */
#include "app/stage/core/session_record.h"

#include <algorithm>
#include <map>

#include "app/stage/core/stage_json.h"
#include "engine/core/checked_convert.h"
#include "engine/core/local_date_time.h"

namespace tarvona {

std::string recordTimeText(RecordTime time) {
    return localDateTimeText(localDateTimeAt(time), DateTimeFraction::milliseconds);
}

std::optional<RecordTime> readRecordTime(std::string_view text) {
    const auto read = readDateTimeText(text);
    if (!read) return std::nullopt;
    const RecordTime instant = instantOf(*read);
    // A zone can carry a date past the years that the local text can hold.
    const int localYear = localDateTimeAt(instant).year;
    // For example, 23:59 on the last day of year 9999 with a zone of -12:00 is already in year
    // 10000 on a machine set to UTC, so it is refused.
    if (localYear < 0 || localYear > 9999) return std::nullopt;
    return instant;
}

RecordTime localEpochStart() {
    // Without a zone the fields are read as local time, so this instant differs from the clock's
    // zero wherever the local offset is not 0.
    return instantOf(DateTimeText{LocalDateTime{}, std::nullopt});
}

std::string exportTimeStamp(RecordTime time) {
    std::string stamp = recordTimeText(time);
    // Windows allows no colon in file names. A time of 12:30:05.250 becomes 12-30-05-250.
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    std::replace(stamp.begin(), stamp.end(), '.', '-');
    return stamp;
}

RecordTime recordTimeNow() {
    // The system clock may tick finer than a microsecond; the cast drops the rest to fit
    // RecordTime.
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

double SessionRecord::hitFactor() const {
    // The comparison is also false for NaN, so that gives 0 as well. The division is in floating
    // point because totalTime is a double.
    return totalTime > 0 ? score / totalTime : 0.0;
}

std::string SessionRecord::statusLabel() const {
    return status == "complete" ? "Zakończona" : "Przerwana";
}

Json SessionRecord::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["status"] = status;
    object["scenarioName"] = scenarioName;
    object["shooterName"] = shooterName;
    object["finishedAt"] = recordTimeText(finishedAt);
    object["totalTime"] = totalTime;
    object["score"] = score;
    object["hitFactor"] = hitFactor();
    object["shots"] = stageJsonList(shots);
    return object;
}

SessionRecord SessionRecord::fromJson(const Json& object) {
    SessionRecord record;
    record.status = readStageUntrimmedText(object, "status").value_or("complete");
    record.id = readStageText(object, "id", "");
    record.scenarioName = readStageText(object, "scenarioName", "Stage");
    record.shooterName = readStageText(object, "shooterName", "Strzelec");
    if (const auto finished = readStageUntrimmedText(object, "finishedAt")) {
        record.finishedAt = readRecordTime(*finished).value_or(localEpochStart());
    }
    record.totalTime = readStageDouble(object, "totalTime", 0);
    // The stored integer can be wider than int, so it goes through a checked conversion rather
    // than a plain cast.
    record.score = clampTruncate<int>(double(readStageInteger(object, "score", 0)));
    record.shots = readStageList<ShotRow>(object, "shots").value_or(std::vector<ShotRow>{});
    return record;
}

std::string encodeSessionHistory(const std::vector<SessionRecord>& sessions) {
    return compactJson(stageJsonList(sessions));
}

std::vector<SessionRecord> sessionRecordsOf(const Json& array) {
    std::vector<SessionRecord> records;
    for (const Json& element : array) {
        if (element.is_object()) records.push_back(SessionRecord::fromJson(element));
    }
    return records;
}

std::optional<std::vector<SessionRecord>> decodeSessionHistory(std::string_view text) {
    return decodeRecordArray(text, sessionRecordsOf);
}

std::vector<SessionRecord> mergedSessionHistory(std::vector<SessionRecord> incoming,
                                                const std::vector<SessionRecord>& inMemory) {
    // Keyed by id, so each id ends up in the result once.
    std::map<std::string, SessionRecord> byId;
    for (SessionRecord& record : incoming) {
        // Among incoming records with the same id, the last one that has shots wins.
        if (!record.shots.empty()) byId.insert_or_assign(record.id, std::move(record));
    }
    // Runs after the incoming loop so that memory overwrites. Records in memory stay even without
    // shots.
    for (const SessionRecord& record : inMemory) byId.insert_or_assign(record.id, record);
    std::vector<SessionRecord> merged;
    merged.reserve(byId.size());
    for (auto& [id, record] : byId) merged.push_back(std::move(record));
    // The map hands the records over in id order, and the stable sort keeps that order for equal
    // finish times, so the result does not depend on the input order.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const SessionRecord& a, const SessionRecord& b) { return a.finishedAt > b.finishedAt; });
    return merged;
}

}  // namespace tarvona
