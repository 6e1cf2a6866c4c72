/*
 * Stores the named on/off features of a stage and looks them up; a missing "enabled" reads as off.
 */
#include "app/stage/core/stage_feature_definition.h"

#include <algorithm>

#include "app/stage/core/stage_json.h"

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

bool hasEnabledFeature(const std::vector<StageFeatureDefinition>& features, std::string_view name) {
    // One enabled entry is enough: a disabled duplicate of the name does not hide it. An unknown
    // name gives false.
    return std::any_of(features.begin(), features.end(), [name](const StageFeatureDefinition& feature) {
        return feature.enabled && feature.name == name;
    });
}

}  // namespace tarvona
