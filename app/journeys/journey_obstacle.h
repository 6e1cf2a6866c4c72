#pragma once

#include <QPainterPath>

#include "app/walk_route/core/patrol_records.h"

namespace tarvona {

// The props of the journeys' chapter events, in this order.
enum class ObstacleType {
    gate,     // a hall gate or container doors: two wings that slide to the posts
    machine,  // a machine with a round top
    door,     // a car door hinged at its left edge
    hatch,    // a car's boot lid rising from its bottom edge
    log,      // a fallen log across the path
};

// A prop that opens, swings, rises or lies across the path: a pose with its
// type and how far it is open. Made anew with every pose list; never changes.
struct JourneyObstacle : PatrolPose {
    static constexpr int obstacleKind = 30;

    // kind 30, the first frame, no blend, shear, mirroring, slot or id.
    JourneyObstacle(int sprite, Rect rect, ObstacleType type, double depth, double opening);

    ObstacleType type;
    double opening;  // 0 closed .. 1 open
    int sprite;      // index of the prop's picture among the route's sprites

    // The prop's outline at its opening in the canvas's coordinates, filled by
    // the non-zero rule: it clips the prop's picture and stops shots. Every part
    // winds the same way, so that where parts overlap the point stays inside.
    QPainterPath silhouette() const;
};

}  // namespace tarvona
