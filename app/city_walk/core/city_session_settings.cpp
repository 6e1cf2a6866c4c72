/*
 * Turns the session limit into display text and converts it to and from JSON, where both limits
 * travel whichever mode is in force.
 */
#include "app/city_walk/core/city_session_settings.h"

#include <charconv>
#include <cmath>

#include "app/stage/core/enum_names.h"
#include "app/training/core/settings_reader.h"

namespace tarvona {

namespace {

// minutes with the given number of decimals, the point written as a comma.
std::string commaFixed(double minutes, int decimals) {
    char buffer[64];
    // std::to_chars ignores the locale, so the separator to replace is a point on every system.
    // The longest valid text, 180.00, fits easily.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, minutes, std::chars_format::fixed, decimals);
    std::string text(buffer, written.ptr);
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = ',';
    return text;
}

}  // namespace

std::string CitySessionSettings::label() const {
    if (mode == CitySessionMode::shots) return std::to_string(shots) + " strzałów";
    // The test looks at the unrounded value, so 2.999 reads "3,00 min", not "3 min".
    return commaFixed(minutes, std::floor(minutes) == minutes ? 0 : 2) + " min";
}

Json CitySessionSettings::toJson() const {
    Json json = Json::object();
    json["mode"] = std::string(enumName(citySessionModeNames, mode));
    json["shots"] = shots;
    json["minutes"] = minutes;
    return json;
}

CitySessionSettings CitySessionSettings::fromJson(const Json& map) {
    const SettingsReader read(map, "Nieprawidłowe ustawienia sesji");
    CitySessionSettings settings;
    // The cast holds only while citySessionModeNames lists its names in the order of the enum.
    settings.mode = static_cast<CitySessionMode>(read.oneOf("mode", citySessionModeNames));
    settings.shots = static_cast<int>(read.integer("shots", 1, 1000));
    settings.minutes = read.number("minutes", 0.1, 180);
    return settings;
}

}  // namespace tarvona
