/*
 * Writes the walk settings as JSON and reads them back with checks. Single values are checked as
 * they are read, and the pair of pauses is compared once both are known.
 */
#include "app/walk_route/core/patrol_settings.h"

#include <string>

#include "app/stage/core/enum_names.h"
#include "app/training/core/settings_reader.h"

namespace tarvona {

Json PatrolSettings::toJson() const {
    Json json = Json::object();
    json["mode"] = std::string(enumName(patrolLimitNames, mode));
    json["minutes"] = minutes;
    json["shots"] = shots;
    json["speed"] = speed;
    json["gapMin"] = gapMin;
    json["gapMax"] = gapMax;
    json["reaction"] = reaction;
    json["opponents"] = opponents;
    json["sway"] = sway;
    return json;
}

PatrolSettings PatrolSettings::fromJson(const Json& map) {
    const SettingsReader read(map, "Nieprawidłowe ustawienia patrolu");
    PatrolSettings settings;
    // The cast relies on patrolLimitNames keeping the enum's order: index 0 is time, 1 is shots.
    settings.mode = static_cast<PatrolLimit>(read.oneOf("mode", patrolLimitNames));
    settings.minutes = read.number("minutes", 0.1, 60);
    settings.shots = static_cast<int>(read.integer("shots", 1, 500));
    settings.speed = read.number("speed", 0.5, 2);
    settings.gapMin = read.number("gapMin", 1, 12);
    settings.gapMax = read.number("gapMax", 1, 12);
    // Pauses of 5 and 3 pass their own ranges but fail here; the spawn timing needs a difference
    // that is not negative.
    read.require(settings.gapMin <= settings.gapMax);
    settings.reaction = read.number("reaction", 4, 12);
    settings.opponents = static_cast<int>(read.integer("opponents", 1, 2));
    settings.sway = read.boolean("sway");
    return settings;
}

}  // namespace tarvona
