/*
 * Converts a named on/off feature to and from JSON; a missing name loads as empty, a missing or
 * non-boolean flag as off.
 */
#include "app/main/core/stage_feature_definition.h"

#include "app/main/core/stage_json.h"

namespace tarvona {

StageFeatureDefinition StageFeatureDefinition::fromJson(const Json& object) {
    return {readStageText(object, "name", ""), readStageFlag(object, "enabled", false)};
}

Json StageFeatureDefinition::toJson() const {
    Json json = Json::object();
    json["name"] = name;
    json["enabled"] = enabled;
    return json;
}

}  // namespace tarvona
