/*
 * Converts a target type to and from JSON and judges from its kind, or from a custom picture's
 * zones, what hits on it can do. Reading starts from a default-built type, so its texts and
 * hitboxes serve as fallbacks. The two role checks share one helper, which hands out zones only
 * when nothing outside them scores.
 */
#include "app/stage/core/target_type_definition.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/stage/core/stage_json.h"
#include "engine/core/text_units.h"

namespace tarvona {

namespace {

// The zones of a custom picture's rules that score nothing outside them; nullptr
// for any other type.
const std::vector<CustomTargetZone>* zonesWithoutOutsidePoints(const TargetTypeDefinition& type) {
    // Outside points of 0 also count as set: a shot beside the zones would then be a hit, so the
    // zones alone cannot describe the type.
    if (type.kind != TargetKind::customImage || !type.customRules || type.customRules->outsidePoints) return nullptr;
    return &type.customRules->zones;
}

std::size_t zonesOfRole(const std::vector<CustomTargetZone>& zones, CustomZoneRole role) {
    return std::count_if(zones.begin(), zones.end(), [role](const CustomTargetZone& zone) { return zone.role == role; });
}

}  // namespace

std::vector<TargetHitboxDefinition> TargetTypeDefinition::defaultHitboxes() {
    return {{"obszar", "widoczny obszar celu", "hit"}, {"poza", "obszar poza celem", "miss"}};
}

TargetTypeDefinition TargetTypeDefinition::fromJson(const Json& object) {
    TargetTypeDefinition type;
    type.name = readStageText(object, "name", type.name);
    type.description = readStageText(object, "description", type.description);
    // An absent kind and an unknown name both end as customImage, and toJson then writes that name
    // in place of the unknown one.
    type.kind = targetKindFromName(readStageText(object, "kind", targetKindName(TargetKind::customImage)));
    type.dimensions = readStageText(object, "dimensions", type.dimensions);
    type.scoringModel = readStageText(object, "scoringModel", type.scoringModel);
    // A list that is read replaces the default hitboxes as a whole; the two are not merged.
    if (auto hitboxes = readStageList<TargetHitboxDefinition>(object, "hitboxes")) type.hitboxes = std::move(*hitboxes);
    type.imageSource = readStageOptionalText(object, "imageSource");
    type.isAsset = readStageFlag(object, "isAsset", false);
    const auto rules = object.find("customRules");
    // A null entry is read like an absent one.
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
    json["hitboxes"] = stageJsonList(hitboxes);
    // An unset source is written as an explicit null, so the key is always present.
    json["imageSource"] = imageSource ? Json(*imageSource) : Json(nullptr);
    json["isAsset"] = isAsset;
    if (customRules) json["customRules"] = customRules->toJson();
    return json;
}

bool TargetTypeDefinition::isObstacleOnly() const {
    if (kind == TargetKind::obstacle) return true;
    const auto* zones = zonesWithoutOutsidePoints(*this);
    // Without the check for an empty list, a picture with no zones would pass, as 0 obstacles
    // equal 0 zones.
    return zones && !zones->empty() && zonesOfRole(*zones, CustomZoneRole::obstacle) == zones->size();
}

bool TargetTypeDefinition::isNoShootOnly() const {
    if (kind == TargetKind::noShoot || kind == TargetKind::noShootSenior) return true;
    const auto* zones = zonesWithoutOutsidePoints(*this);
    // Obstacles may stand beside no-shoot zones: two no-shoot and one obstacle pass, but a single
    // score zone fails the type.
    return zones && zonesOfRole(*zones, CustomZoneRole::noShoot) > 0 && zonesOfRole(*zones, CustomZoneRole::score) == 0;
}

bool TargetTypeDefinition::isUsable() const {
    if (trimmedText(name).empty()) return false;
    if (kind != TargetKind::customImage) return true;
    std::error_code error;
    // The overload with an error code makes a failed file check return false instead of throwing.
    // A relative path is resolved against the working directory.
    return imageSource && std::filesystem::is_regular_file(*imageSource, error);
}

}  // namespace tarvona
