/*
 * Converts a target type to and from JSON. Loading starts from a default-constructed object and
 * replaces fields as they are found, so absent entries keep the member defaults. Nested hitboxes
 * and custom rules convert themselves.
 */
#include "app/main/core/target_type_definition.h"

#include "app/main/core/stage_json.h"

namespace tarvona {

std::vector<TargetHitboxDefinition> TargetTypeDefinition::defaultHitboxes() {
    return {{"obszar", "widoczny obszar celu", "hit"}, {"poza", "obszar poza celem", "miss"}};
}

TargetTypeDefinition TargetTypeDefinition::fromJson(const Json& object) {
    TargetTypeDefinition type;
    type.name = readStageText(object, "name", type.name);
    type.description = readStageText(object, "description", type.description);
    // A missing kind is read as customImage, whatever default the member has.
    type.kind = targetKindFromName(readStageText(object, "kind", targetKindName(TargetKind::customImage)));
    type.dimensions = readStageText(object, "dimensions", type.dimensions);
    type.scoringModel = readStageText(object, "scoringModel", type.scoringModel);
    // Without a list in the JSON, the hitboxes the type was constructed with stay.
    if (auto hitboxes = readStageList<TargetHitboxDefinition>(object, "hitboxes")) type.hitboxes = std::move(*hitboxes);
    type.imageSource = readStageOptionalText(object, "imageSource");
    type.isAsset = readStageFlag(object, "isAsset", false);
    const auto rules = object.find("customRules");
    if (rules != object.end() && !rules->is_null()) type.customRules = CustomTargetRules::fromJson(*rules);
    return type;
}

Json TargetTypeDefinition::toJson() const {
    Json json = Json::object();
    json["name"] = name;
    json["description"] = description;
    json["kind"] = targetKindName(kind);
    json["dimensions"] = dimensions;
    json["scoringModel"] = scoringModel;
    Json list = Json::array();
    for (const TargetHitboxDefinition& hitbox : hitboxes) list.push_back(hitbox.toJson());
    json["hitboxes"] = std::move(list);
    // Written as null when unset, which readStageOptionalText turns back into no value.
    json["imageSource"] = imageSource ? Json(*imageSource) : Json(nullptr);
    json["isAsset"] = isAsset;
    // Unlike imageSource, absent rules leave out the key altogether; fromJson accepts both a
    // missing key and null.
    if (customRules) json["customRules"] = customRules->toJson();
    return json;
}

}  // namespace tarvona
