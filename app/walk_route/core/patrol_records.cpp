/*
 * Undoes the drawing of a pose, turning a screen point into fractions of the upright, unmirrored
 * picture.
 */
#include "app/walk_route/core/patrol_records.h"

namespace tarvona {

PoseFractions poseFractions(const PatrolPose& pose, Point point) {
    const Rect& r = pose.rect;
    // With shear 0.01, a point 100 px above the bottom moves 1 px right before the division.
    double u = (point.x - pose.shear * (point.y - r.bottom) - r.left) / (r.right - r.left);
    if (pose.flip) u = 1 - u;
    const double v = (point.y - r.top) / (r.bottom - r.top);
    return {u, v};
}

}  // namespace tarvona
