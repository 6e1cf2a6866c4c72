/*
 * Reads and writes a hit zone's three texts under the same three JSON keys, with empty text as the
 * fallback when reading.
 */
#include "app/stage/core/target_hitbox_definition.h"

#include "app/stage/core/stage_json.h"

namespace tarvona {

TargetHitboxDefinition TargetHitboxDefinition::fromJson(const Json& object) {
    return {readStageText(object, "name", ""), readStageText(object, "description", ""),
            readStageText(object, "scoreLabel", "")};
}

Json TargetHitboxDefinition::toJson() const {
    Json json = Json::object();
    json["name"] = name;
    json["description"] = description;
    json["scoreLabel"] = scoreLabel;
    return json;
}

}  // namespace tarvona
