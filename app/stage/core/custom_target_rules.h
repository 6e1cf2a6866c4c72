#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/stage/core/custom_target_zone.h"
#include "app/stage/core/plane_geometry.h"
#include "engine/core/json.h"

namespace tarvona {

// What a live run does with a placed target of this type after its hits.
enum class CustomHitAction { inherit, hide, keep };

std::string_view customHitActionName(CustomHitAction action);

// The user's scoring rules of a picture target: zones in priority order and the
// points of a shot on the picture outside every zone. Stored inside target types
// in the stage file and in scene packages. An immutable value.
struct CustomTargetRules {
    static constexpr const char* formatMessage = "Nieprawidłowe zasady własnej tarczy.";
    static constexpr std::size_t maximumZones = 64;

    std::vector<CustomTargetZone> zones;  // the first zone that contains a point takes the shot
    std::optional<int> outsidePoints;     // -1000..1000; none: a shot outside every zone misses
    CustomHitAction onHit = CustomHitAction::inherit;
    int hitsToHide = 1;  // 1..20

    // Throws CustomTargetFormatError: formatMessage for a fault of the rules
    // object, CustomTargetZone::formatMessage for a fault inside a zone.
    static CustomTargetRules fromJson(const Json& value);
    // Keys "zones", "outsidePoints" (null when none), "onHit", "hitsToHide".
    Json toJson() const;

    // The first zone that contains the picture point, or nullptr.
    const CustomTargetZone* zoneAt(Point p) const;

    friend bool operator==(const CustomTargetRules&, const CustomTargetRules&) = default;
};

}  // namespace tarvona
