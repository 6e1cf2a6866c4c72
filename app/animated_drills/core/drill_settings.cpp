#include "app/animated_drills/core/drill_settings.h"

namespace tarvona {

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

}  // namespace tarvona
