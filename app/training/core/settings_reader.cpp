/*
 * Looks up values in a settings map and checks each against its type and range. Every broken rule
 * ends in fail(), which throws with the one message given at construction.
 */
#include "app/training/core/settings_reader.h"

#include "app/stage/core/json_numbers.h"

namespace tarvona {

// The map is kept by reference, so it must outlive the reader.
SettingsReader::SettingsReader(const Json& map, std::string message) : _map(map), _message(std::move(message)) {
    require(_map.is_object());
}

const Json& SettingsReader::at(std::string_view key) const {
    const auto found = _map.find(std::string(key));
    // fail() does not return, so the iterator is dereferenced only for a key that was found.
    if (found == _map.end()) fail();
    return *found;
}

double SettingsReader::number(std::string_view key, double minimum, double maximum) const {
    const auto value = jsonFiniteNumber(at(key));
    // The value is tested for presence first; the comparisons would otherwise read an empty
    // optional.
    require(value && *value >= minimum && *value <= maximum);
    return *value;
}

std::int64_t SettingsReader::integer(std::string_view key, std::int64_t minimum, std::int64_t maximum) const {
    const auto value = jsonInteger(at(key));
    require(value && *value >= minimum && *value <= maximum);
    return *value;
}

bool SettingsReader::boolean(std::string_view key) const {
    const Json& value = at(key);
    require(value.is_boolean());
    return value.get<bool>();
}

void SettingsReader::require(bool condition) const {
    if (!condition) fail();
}

void SettingsReader::fail() const { throw GameSettingsFormatError(_message); }

}  // namespace tarvona
