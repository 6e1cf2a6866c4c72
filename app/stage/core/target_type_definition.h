#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/stage/core/target_hitbox_definition.h"
#include "app/stage/core/target_kind.h"
#include "app/stage/core/custom_target_rules.h"
#include "engine/core/json.h"

namespace tarvona {

// A target type of the stage catalogue: how targets of the type are drawn and
// scored, and for a picture of the user's, its file and scoring rules. An
// immutable value.
struct TargetTypeDefinition {
    std::string name = "Cel z pliku";
    std::string description = "cel importowany z pliku";
    TargetKind kind = TargetKind::customImage;
    std::string dimensions = "PNG/JPG/WebP / skala wg dystansu";
    std::string scoringModel = "trafiony w prostokąt celu / miss poza nim";
    std::vector<TargetHitboxDefinition> hitboxes = defaultHitboxes();
    std::optional<std::string> imageSource;  // asset path or file path of a picture target
    bool isAsset = false;                    // imageSource is an application asset
    std::optional<CustomTargetRules> customRules;

    static std::vector<TargetHitboxDefinition> defaultHitboxes();

    // Throws StageRecordTypeError for a value of the wrong type and the
    // CustomTargetFormatError of bad "customRules".
    static TargetTypeDefinition fromJson(const Json& object);
    // "customRules" is written only when set.
    Json toJson() const;

    // Hits on it only ever stop a bullet: the obstacle kind, or a picture whose
    // rules score nothing outside their zones and whose zones, at least one, are
    // all obstacles.
    bool isObstacleOnly() const;
    // Hits on it only ever cost: the two no-shoot kinds, or a picture whose rules
    // score nothing outside their zones and whose zones are no-shoot or obstacle
    // zones with at least one no-shoot zone.
    bool isNoShootOnly() const;
    // A name that is not blank; a custom picture also needs its picture file.
    bool isUsable() const;

    friend bool operator==(const TargetTypeDefinition&, const TargetTypeDefinition&) = default;
};

// The seventeen built-in target types, in their fixed order: user types follow
// them in the home's list.
const std::array<TargetTypeDefinition, 17>& builtInTargetTypes();

}  // namespace tarvona
