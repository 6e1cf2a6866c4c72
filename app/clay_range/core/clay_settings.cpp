#include "app/clay_range/core/clay_settings.h"

#include <charconv>

#include "app/training/core/enum_names.h"

namespace tarvona {

namespace {

std::string charsOf(const char* first, const char* last) { return std::string(first, last); }

// The minutes with one decimal and a decimal comma: 3,0.
std::string minutesText(double minutes) {
    char buffer[64];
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

std::string ClaySettings::label() const {
    switch (mode) {
        case ClaySessionMode::time: return minutesText(minutes) + " min";
        case ClaySessionMode::shots: return std::to_string(count) + " strzałów";
        case ClaySessionMode::targets: break;
    }
    return std::to_string(count) + " rzutek";
}

}  // namespace tarvona
