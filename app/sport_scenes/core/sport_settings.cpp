#include "app/sport_scenes/core/sport_settings.h"

namespace tarvona {

Json SportSettings::toJson() const {
    Json json = Json::object();
    json["speed"] = speed;
    json["size"] = size;
    json["limit"] = limit;
    json["delayMin"] = delayMin;
    json["delayMax"] = delayMax;
    json["exposure"] = exposure;
    json["randomOrder"] = randomOrder;
    json["order"] = order;
    json["difficulty"] = difficulty;
    return json;
}

}  // namespace tarvona
