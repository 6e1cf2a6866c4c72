/*
 * Holds the texts, the derived names and the JSON form of the challenge settings. toJson and
 * fromJson must use the same eight keys, so a new setting has to be added to both.
 */
#include "app/challenges/core/challenge_settings.h"

#include "app/stage/core/enum_names.h"
#include "app/training/core/settings_reader.h"

namespace tarvona {

// Both text arrays are picked from by the kind, so their entries must stand in the enumerators'
// order. The value name goes into the storage key and the picture path; renaming it would leave
// earlier sessions under the old key.
ChallengeInfo ChallengeInfo::of(ChallengeKind kind) {
    static constexpr std::array<std::string_view, 3> titles{"Tor terenowy", "Kaskada stalowa", "Refleks i pamięć"};
    static constexpr std::array<std::string_view, 3> subtitles{
        "Trzy stanowiska / jeden trening / płynne przejścia",
        "Trafienie zwalnia kolejny mechanizm",
        "Zapamiętaj światła. Odtwórz kolejność.",
    };
    const std::string name(enumName(challengeKindNames, kind));
    return {.title = std::string(enumName(titles, kind)),
            .subtitle = std::string(enumName(subtitles, kind)),
            .storageKey = "challenge_" + name + "_sessions",
            .asset = "assets/images/challenge-" + name + "-v1.png"};
}

Json ChallengeSettings::toJson() const {
    Json json = Json::object();
    json["limit"] = limit;
    json["size"] = size;
    json["speed"] = speed;
    json["transition"] = transition;
    json["release"] = release;
    json["cue"] = cue;
    json["length"] = length;
    json["random"] = random;
    return json;
}

ChallengeSettings ChallengeSettings::fromJson(const Json& map) {
    const SettingsReader read(map, "Nieprawidłowe ustawienia sceny");
    ChallengeSettings settings;
    settings.limit = read.number("limit", 10, 180);
    settings.size = read.number("size", 0.5, 2);
    settings.speed = read.number("speed", 0.5, 2);
    settings.transition = read.number("transition", 1, 5);
    settings.release = read.number("release", 0.2, 3);
    settings.cue = read.number("cue", 0.4, 2);
    // Within 3 to 6 the cast to int loses nothing.
    settings.length = static_cast<int>(read.integer("length", 3, 6));
    settings.random = read.boolean("random");
    return settings;
}

}  // namespace tarvona
