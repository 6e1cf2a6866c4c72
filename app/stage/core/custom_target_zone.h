#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/plane_geometry.h"
#include "engine/core/json.h"

namespace tarvona {

enum class CustomZoneShape { rectangle, ellipse, polygon };
enum class CustomZoneRole { score, noShoot, obstacle };

std::string_view customZoneShapeName(CustomZoneShape shape);
std::string_view customZoneRoleName(CustomZoneRole role);

// One scoring zone that a user marked on a picture target. Coordinates are
// fractions 0..1 of the picture. An immutable value.
struct CustomTargetZone {
    static constexpr const char* formatMessage = "Nieprawidłowa strefa tarczy.";
    static constexpr std::size_t maximumNameUnits = 80;  // UTF-16 code units of the stored text

    std::string name;  // trimmed, not empty
    CustomZoneShape shape = CustomZoneShape::rectangle;
    Rect bounds;  // the zone (rectangle, inscribed ellipse) or the vertices' bounding box
    CustomZoneRole role = CustomZoneRole::score;
    int points = 0;              // -1000..1000, below 0 for a no-shoot zone
    std::vector<Point> vertices;  // 3..32 for a polygon, empty otherwise

    // Throws CustomTargetFormatError with formatMessage for any fault.
    static CustomTargetZone fromJson(const Json& value);
    Json toJson() const;
    // A new zone with shape, bounds and vertices kept.
    CustomTargetZone copyWith(std::optional<std::string> name = {}, std::optional<int> points = {},
                              std::optional<CustomZoneRole> role = {}) const;
    // Edges belong to the zone (within 1e-9).
    bool contains(Point p) const;

    // (min x, min y, max x, max y) of the vertices; all zero for none.
    static Rect polygonBounds(const std::vector<Point>& vertices);

    friend bool operator==(const CustomTargetZone&, const CustomTargetZone&) = default;
};

}  // namespace tarvona
