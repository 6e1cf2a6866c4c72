/*
 * Turns clay settings into JSON and back, and words the end condition for display. Enums are
 * stored by name, so the name arrays must keep the order of their enumerators. Reading checks the
 * values one by one and then the two interval limits together, so a caller gets complete settings
 * or none.
 */
#include "app/clay_range/core/clay_settings.h"

#include <charconv>

#include "app/stage/core/enum_names.h"
#include "app/training/core/settings_reader.h"

namespace tarvona {

namespace {

std::string charsOf(const char* first, const char* last) { return std::string(first, last); }

// The minutes with one decimal and a decimal comma: 3,0.
std::string minutesText(double minutes) {
    char buffer[64];
    // to_chars ignores the locale and writes a point, which the loop below can therefore rely on:
    // 2.5 becomes "2.5", then "2,5". It adds no terminating zero, so the text is cut at end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, minutes, std::chars_format::fixed, 1);
    if (error != std::errc()) return "0,0";
    std::string text = charsOf(buffer, end);
    for (char& c : text) {
        if (c == '.') c = ',';
    }
    return text;
}

}  // namespace

Json ClaySettings::toJson() const {
    Json json = Json::object();
    json["mode"] = std::string(enumName(claySessionModeNames, mode));
    json["count"] = count;
    json["minutes"] = minutes;
    json["randomDelay"] = randomDelay;
    json["interval"] = interval;
    json["minInterval"] = minInterval;
    json["maxInterval"] = maxInterval;
    json["speed"] = speed;
    json["clayScale"] = clayScale;
    json["direction"] = std::string(enumName(clayDirectionNames, direction));
    json["pairs"] = pairs;
    return json;
}

ClaySettings ClaySettings::fromJson(const Json& map) {
    const SettingsReader check(map, "Nieprawidłowe ustawienia rzutek");
    Json withScale = map;
    // The default goes into a copy, so the caller's map stays as it was.
    if (!withScale.contains("clayScale") || withScale["clayScale"].is_null()) withScale["clayScale"] = 1.0;
    const SettingsReader read(withScale, check.message());
    ClaySettings settings;
    // The position of the name is cast straight to the enum: "shots" is at index 1 and gives
    // ClaySessionMode::shots.
    settings.mode = static_cast<ClaySessionMode>(read.oneOf("mode", claySessionModeNames));
    settings.direction = static_cast<ClayDirection>(read.oneOf("direction", clayDirectionNames));
    settings.count = static_cast<int>(read.integer("count", 1, 1000));
    settings.minutes = read.number("minutes", 0.1, 180);
    settings.interval = read.number("interval", 0.4, 30);
    settings.minInterval = read.number("minInterval", 0.4, 30);
    settings.maxInterval = read.number("maxInterval", 0.4, 30);
    settings.speed = read.number("speed", 0.6, 1.6);
    settings.clayScale = read.number("clayScale", 0.5, 2.0);
    // Equal limits pass, 6 and 5 do not. This also holds when randomDelay is off, so unused limits
    // must still be in order.
    read.require(settings.minInterval <= settings.maxInterval);
    settings.pairs = read.boolean("pairs");
    settings.randomDelay = read.boolean("randomDelay");
    return settings;
}

std::string ClaySettings::label() const {
    switch (mode) {
        case ClaySessionMode::time: return minutesText(minutes) + " min";
        case ClaySessionMode::shots: return std::to_string(count) + " strzałów";
        // Leaves the switch for the return below, which gives the function a result for any mode
        // value.
        case ClaySessionMode::targets: break;
    }
    return std::to_string(count) + " rzutek";
}

}  // namespace tarvona
