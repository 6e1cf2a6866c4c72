#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/stage_record_type_error.h"
#include "engine/core/json.h"

namespace tarvona {

// Reading rules shared by the stage records. A key that is absent or null gives
// the record's default; a present value of another JSON type throws
// StageRecordTypeError.

// Text, trimmed.
std::string readStageText(const Json& object, const char* key, std::string_view fallback);
// Text, trimmed, or none.
std::optional<std::string> readStageOptionalText(const Json& object, const char* key);
// Text as stored, not trimmed, or none.
std::optional<std::string> readStageUntrimmedText(const Json& object, const char* key);
// Any number, truncated toward zero and saturated at the 64-bit limits (1e300
// gives the largest integer), or none.
std::optional<std::int64_t> readStageOptionalInteger(const Json& object, const char* key);
std::int64_t readStageInteger(const Json& object, const char* key, std::int64_t fallback);
// Any number as a double, or none.
std::optional<double> readStageOptionalDouble(const Json& object, const char* key);
double readStageDouble(const Json& object, const char* key, double fallback);
// A literal true or false; any other value (also a text or a number) gives the default.
bool readStageFlag(const Json& object, const char* key, bool fallback);

// A list whose object elements are read with Record::fromJson; elements that are
// not objects are skipped.
template <typename Record>
std::optional<std::vector<Record>> readStageList(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (!found->is_array()) throw StageRecordTypeError(key);
    std::vector<Record> records;
    for (const Json& element : *found) {
        if (element.is_object()) records.push_back(Record::fromJson(element));
    }
    return records;
}

// A stored file that is one JSON array, read by readArray (which may throw
// StageRecordTypeError); nothing when the text is not such an array or a
// record refuses a value.
template <typename ReadArray>
auto decodeRecordArray(std::string_view text, ReadArray readArray) -> std::optional<decltype(readArray(Json()))> {
    const auto parsed = parseJson(text);
    if (!parsed || !parsed->is_array()) return std::nullopt;
    try {
        return readArray(*parsed);
    } catch (const StageRecordTypeError&) {
        return std::nullopt;
    }
}

// Records written element by element with their toJson.
template <typename Record>
Json stageJsonList(const std::vector<Record>& records) {
    Json list = Json::array();
    for (const Record& record : records) list.push_back(record.toJson());
    return list;
}

}  // namespace tarvona
