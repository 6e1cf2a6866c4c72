/*
 * Reads optional stage fields. Missing or null text yields the fallback, but text of another type
 * throws; a flag of another type quietly takes its fallback.
 */
#include "app/main/core/stage_json.h"

#include "app/training/core/text_units.h"

namespace tarvona {

// An empty string counts as present, so readStageText returns it instead of the fallback.
std::optional<std::string> readStageOptionalText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw StageRecordTypeError(key);
    return trimmedText(found->get_ref<const std::string&>());
}

std::string readStageText(const Json& object, const char* key, std::string_view fallback) {
    return readStageOptionalText(object, key).value_or(std::string(fallback));
}

bool readStageFlag(const Json& object, const char* key, bool fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

}  // namespace tarvona
