/*
 * Gives each drill kind its texts, storage key and backdrop path, and carries the settings to JSON
 * and back. toJson and fromJson share their key names, so a key renamed in one must be renamed in
 * the other or saved settings no longer read back.
 */
#include "app/animated_drills/core/drill_settings.h"

#include "app/stage/core/enum_names.h"
#include "app/training/core/settings_reader.h"

namespace tarvona {

DrillInfo DrillInfo::of(DrillKind kind) {
    static constexpr std::array<std::string_view, 3> titles{"Biathlon zimowy", "Tunel perspektywy", "Kolor i komenda"};
    static constexpr std::array<std::string_view, 3> subtitles{
        "Pięć strzałów / zamykane przesłony / zimowy krajobraz",
        "Transport tarczy / zmienne odległości / trafienia w ruchu",
        "Głos Dorviego / kolory i symbole / losowy układ",
    };
    // The value name goes into both the key and the path: tunnel gives "drill_tunnel_sessions" and
    // "assets/images/drill-tunnel-v1.png". Renaming a kind would therefore lose its stored history
    // and its picture.
    const std::string name(enumName(drillKindNames, kind));
    return {.title = std::string(enumName(titles, kind)),
            .subtitle = std::string(enumName(subtitles, kind)),
            .storageKey = "drill_" + name + "_sessions",
            .asset = "assets/images/drill-" + name + "-v1.png"};
}

Json DrillSettings::toJson() const {
    Json json = Json::object();
    json["rounds"] = rounds;
    json["limit"] = limit;
    json["travel"] = travel;
    json["hold"] = hold;
    json["size"] = size;
    json["snow"] = snow;
    json["random"] = random;
    json["voice"] = voice;
    json["volume"] = volume;
    json["rule"] = rule;
    return json;
}

DrillSettings DrillSettings::fromJson(const Json& map) {
    const SettingsReader read(map, "Nieprawidłowe ustawienia sceny");
    DrillSettings settings;
    settings.rounds = static_cast<int>(read.integer("rounds", 1, 30));
    settings.limit = read.number("limit", 2, 60);
    // The lower bound of 1 matters to the model, which divides by travel to place the tunnel
    // target.
    settings.travel = read.number("travel", 1, 8);
    settings.hold = read.number("hold", 1, 10);
    settings.size = read.number("size", 0.5, 1.5);
    settings.volume = read.number("volume", 0, 1);
    settings.snow = read.boolean("snow");
    settings.random = read.boolean("random");
    settings.voice = read.boolean("voice");
    settings.rule = std::string(drillRuleNames[read.oneOf("rule", drillRuleNames)]);
    return settings;
}

}  // namespace tarvona
