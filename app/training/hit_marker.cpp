/*
 * Sets up a view that paints one bullet hole, with a margin that shrinks as the hole grows.
 */
#include "app/training/hit_marker.h"

#include <algorithm>
#include <cmath>

#include "app/training/bullet_hole_painter.h"

namespace tarvona {

namespace {

// A diameter that is not finite or not positive counts as 0, giving an empty box.
double usable(double diameter) { return std::isfinite(diameter) && diameter > 0 ? diameter : 0; }

}  // namespace

HitMarker::HitMarker(double diameter, QWidget* parent)
    : PaintedTargetView(std::make_shared<BulletHolePainter>(), QSizeF(usable(diameter), usable(diameter)),
                        overflowFor(diameter), parent) {}

QMarginsF HitMarker::overflowFor(double diameter) {
    // Diameter 10 gives 11 - 5 + 2 = 8; diameter 30 gives just the spare 2.
    const double side = std::max(0.0, 11 - usable(diameter) / 2) + 2;
    return {side, side, side, side};
}

}  // namespace tarvona
