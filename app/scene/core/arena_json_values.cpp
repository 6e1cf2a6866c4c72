/*
 * Checks the JSON type before converting and reports a mismatch by the key alone, so callers pass
 * the key for the message even when they already hold the value; present() does the lookup on
 * which required() and real() build.
 */
#include "app/scene/core/arena_json_values.h"

#include <limits>

#include "app/scene/core/arena_record_error.h"
#include "app/stage/core/json_numbers.h"
#include "engine/core/checked_convert.h"

namespace tarvona::arena_json {

const Json* present(const Json& object, const char* key) {
    const auto found = object.find(key);
    // Points into the object, so it is valid only while the object lives and is not changed.
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

const Json& required(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value) throw ArenaRecordTypeError(key);
    return *value;
}

double number(const Json& value, const char* key) {
    if (!value.is_number()) throw ArenaRecordTypeError(key);
    return value.get<double>();
}

std::optional<double> real(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value) return std::nullopt;
    return number(*value, key);
}

int integer(const Json& value, const char* key) {
    const auto whole = jsonInteger(value);
    // Checked before the cast, which would otherwise turn 3000000000 into another number.
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) {
        throw ArenaRecordTypeError(key);
    }
    return static_cast<int>(*whole);
}

int truncated(const Json& value, const char* key) {
    const auto whole = value.is_number() ? checkedTruncate<int>(value.get<double>()) : std::nullopt;
    if (!whole) throw ArenaRecordTypeError(key);
    return *whole;
}

bool flag(const Json& value, const char* key) {
    if (!value.is_boolean()) throw ArenaRecordTypeError(key);
    return value.get<bool>();
}

// Refers into the value, so do not pass a temporary whose text must last.
const std::string& text(const Json& value, const char* key) {
    if (!value.is_string()) throw ArenaRecordTypeError(key);
    return value.get_ref<const std::string&>();
}

}  // namespace tarvona::arena_json
