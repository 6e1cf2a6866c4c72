/*
 * Reads single values out of a stage record's JSON object. The text and number readers share one
 * lookup that tells an absent or null key from a value of the wrong type, and convert what it
 * finds. The variants with a fallback wrap the optional ones, while the flag reader does its own
 * lookup and falls back on a wrong type instead of throwing.
 */
#include "app/stage/core/stage_json.h"

#include <limits>

#include "engine/core/text_units.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

// The value of key, or nullptr when it is absent or null; a present value that
// isAccepted refuses throws.
template <typename Accepts>
const Json* presentValue(const Json& object, const char* key, Accepts isAccepted) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    if (!isAccepted(*found)) throw StageRecordTypeError(key);
    // Points into object, so the result must be used while object is alive and unchanged.
    return &*found;
}

const Json* presentText(const Json& object, const char* key) {
    return presentValue(object, key, [](const Json& value) { return value.is_string(); });
}

const Json* presentNumber(const Json& object, const char* key) {
    return presentValue(object, key, [](const Json& value) { return value.is_number(); });
}

}  // namespace

std::optional<std::string> readStageUntrimmedText(const Json& object, const char* key) {
    const Json* text = presentText(object, key);
    if (!text) return std::nullopt;
    return text->get<std::string>();
}

std::optional<std::string> readStageOptionalText(const Json& object, const char* key) {
    const Json* text = presentText(object, key);
    if (!text) return std::nullopt;
    // Text that is present but empty stays an empty string, not none, so readStageText does not
    // replace it with its fallback.
    return trimmedText(text->get_ref<const std::string&>());
}

std::optional<std::int64_t> readStageOptionalInteger(const Json& object, const char* key) {
    const Json* number = presentNumber(object, key);
    if (!number) return std::nullopt;
    // is_number_integer also holds for unsigned values, so those are split off for the range check
    // below. Without it 9223372036854775808 would turn negative; with it the result is
    // 9223372036854775807.
    if (number->is_number_integer() && !number->is_number_unsigned()) return number->get<std::int64_t>();
    if (number->is_number_unsigned()) {
        const std::uint64_t value = number->get<std::uint64_t>();
        return value > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                                 : std::int64_t(value);
    }
    // Reached by numbers stored as floating point: 2.9 gives 2 and -2.9 gives -2.
    return clampTruncate<std::int64_t>(number->get<double>());
}

std::int64_t readStageInteger(const Json& object, const char* key, std::int64_t fallback) {
    return readStageOptionalInteger(object, key).value_or(fallback);
}

std::optional<double> readStageOptionalDouble(const Json& object, const char* key) {
    const Json* number = presentNumber(object, key);
    if (!number) return std::nullopt;
    return number->get<double>();
}

double readStageDouble(const Json& object, const char* key, double fallback) {
    return readStageOptionalDouble(object, key).value_or(fallback);
}

std::string readStageText(const Json& object, const char* key, std::string_view fallback) {
    return readStageOptionalText(object, key).value_or(std::string(fallback));
}

bool readStageFlag(const Json& object, const char* key, bool fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

}  // namespace tarvona
