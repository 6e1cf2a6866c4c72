/*
 * Defines the board's scoring outline and places the board on a scene. The two halves use
 * different units: the outline and isScoring work in board fractions, board and fits in scene
 * pixels, so a scene point must be converted through the board rectangle before it is tested.
 */
#include "app/qualification/core/qit99_geometry.h"

#include <vector>

#include "app/stage/core/target_geometry.h"

namespace tarvona {

namespace {

// A point of the board given in inches from its top-left corner.
Point inches(double x, double y) { return {x / Qit99Geometry::widthInches, y / Qit99Geometry::heightInches}; }

// Built on first use and then kept, so that a hit test does not rebuild the path.
const TargetPath& zone() {
    static const TargetPath path = Qit99Geometry::scoringPath();
    return path;
}

}  // namespace

TargetPath Qit99Geometry::scoringPath() {
    const std::vector<Point> corners{inches(8.5, 2),   inches(14.5, 2), inches(14.5, 8), inches(17.5, 14),
                                     inches(17.5, 28), inches(5.5, 28), inches(5.5, 14), inches(8.5, 8)};
    return TargetGeometry::polygon(corners);
}

bool Qit99Geometry::isScoring(Point point) { return TargetGeometry::contains(zone(), point); }

Rect Qit99Geometry::board(Size scene, const TrainingTimerSettings& settings, double distanceMeters) {
    constexpr double widthMetres = 0.5842;  // 23 in
    constexpr double heightMetres = 0.889;  // 35 in
    // A 1920 px scene showing 4 m, with the shooter at 5 m and the board at 10 m, gives 1920 / 4 x
    // 0.5 = 240 px per metre, so a board of about 140 x 213 px.
    const double pixelsPerMetre =
        scene.width / settings.imageWidthMeters * (settings.shooterDistanceMeters / distanceMeters);
    const double width = widthMetres * pixelsPerMetre;
    const double height = heightMetres * pixelsPerMetre;
    const Point centre{scene.width / 2, scene.height / 2};
    return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
}

bool Qit99Geometry::fits(Size scene, const TrainingTimerSettings& settings, double distanceMeters) {
    // The board is centred, so the bottom limit binds before the top one: on a height of 1080 it
    // may be at most 2 x (540 - 125) = 830 px tall.
    const Rect rect = board(scene, settings, distanceMeters);
    // Each comparison with a side that is not a number is false.
    return rect.top >= 90 && rect.bottom <= scene.height - 125 && rect.left >= 245 && rect.right <= scene.width - 245;
}

}  // namespace tarvona
