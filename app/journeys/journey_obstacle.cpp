/*
 * Builds the outline of a journey prop from its rectangle, its type and how far it is open. The
 * constructor fills the pose fields shared with the patrol records, and silhouette() computes a
 * new path from them at each call.
 */
#include "app/journeys/journey_obstacle.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace tarvona {
namespace {

// The rectangle as a closed subpath clockwise on screen (y down), like
// QPainterPath::addRect and addEllipse.
void addClockwiseRect(QPainterPath& path, double left, double top, double right, double bottom) {
    path.moveTo(left, top);
    path.lineTo(right, top);
    path.lineTo(right, bottom);
    path.lineTo(left, bottom);
    path.closeSubpath();
}

}  // namespace

JourneyObstacle::JourneyObstacle(int sprite, Rect rect, ObstacleType type, double depth, double opening)
    : type(type), opening(opening), sprite(sprite) {
    // Inherited members cannot stand in the initialiser list, so they are assigned here.
    this->rect = rect;
    this->depth = depth;
    kind = obstacleKind;
    variety = PoseVariety::obstacle;
}

QPainterPath JourneyObstacle::silhouette() const {
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const double w = rect.width(), h = rect.height();
    // An opening that is not a number counts as closed; beyond 0..1 it is clamped.
    const double o = std::isnan(opening) ? 0.0 : std::clamp(opening, 0.0, 1.0);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (type) {
    case ObstacleType::gate: {
        // The width of one wing: with w = 100 and o = 0.4 it is 30, leaving a gap of 40 in the
        // middle. Fully open it is 0, and the path stays empty.
        const double a = 0.5 * w * (1 - o);
        if (a > 0) {
            addClockwiseRect(path, l, t, l + a, b);
            addClockwiseRect(path, r - a, t, r, b);
        }
        break;
    }
    case ObstacleType::machine: {
        addClockwiseRect(path, l, t, r, b);
        // The circle is centred on the top edge, so half of it rises above the rectangle: w = 100
        // gives a radius of 32.5.
        const double radius = 0.65 * w / 2;
        path.addEllipse(QPointF((l + r) / 2, t), radius, radius);
        break;
    }
    case ObstacleType::door:
        // The free edge moves right as the door opens, its top a tenth of the height below the
        // hinge: w = 100, h = 200, o = 0.5 puts it 50 from the hinge and 20 down. Closed, the
        // outline has no area.
        path.addPolygon(QPolygonF({QPointF(l, b), QPointF(l, t), QPointF(l + o * w, t + 0.1 * h), QPointF(l + o * w, b)}));
        path.closeSubpath();
        break;
    case ObstacleType::hatch: {
        // The raised edge shifts right by up to a tenth of the width; closed, both edges coincide.
        const double lean = 0.1 * w * o;
        path.addPolygon(QPolygonF({QPointF(l, b), QPointF(r, b), QPointF(r + lean, b - o * h), QPointF(l + lean, b - o * h)}));
        path.closeSubpath();
        break;
    }
    case ObstacleType::log:
        path.addRoundedRect(QRectF(l, t, w, h), 0.4 * h, 0.4 * h);
        break;
    }
    return path;
}

}  // namespace tarvona
