#include "app/qualification/core/qit99_geometry.h"

#include <vector>

#include "app/stage/core/target_geometry.h"

namespace tarvona {

namespace {

// A point of the board given in inches from its top-left corner.
Point inches(double x, double y) { return {x / Qit99Geometry::widthInches, y / Qit99Geometry::heightInches}; }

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

}  // namespace tarvona
