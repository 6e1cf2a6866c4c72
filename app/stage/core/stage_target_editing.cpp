/*
 * Does the arithmetic of moving and resizing targets. Centres are stored as fractions of the
 * stage, so a drag turns them into pixels, applies the movement and divides back, which needs a
 * stage of non-zero width and height. Dragging and resizing return the centre unclamped; the
 * resize does clamp its scales.
 */
#include "app/stage/core/stage_target_editing.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

namespace {

double clampedOr(double value, double low, double high, double fallback) {
    // std::clamp would pass a NaN through, as every comparison with it is false. An infinity is
    // clamped to the nearer limit.
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

Point clampedPlacedTargetCentre(Point centre, Point current) {
    return {clampedOr(centre.x, placedTargetMinX, placedTargetMaxX, current.x),
            clampedOr(centre.y, placedTargetMinY, placedTargetMaxY, current.y)};
}

double clampedPlacedTargetScale(double scale, double current) {
    return clampedOr(scale, placedTargetMinScale, placedTargetMaxScale, current);
}

Point draggedTargetCentre(Point stored, Point movement, Size constraints) {
    return {(stored.x * constraints.width + movement.x) / constraints.width,
            (stored.y * constraints.height + movement.y) / constraints.height};
}

std::vector<int> DistanceDragSteps::add(double dy) {
    std::vector<int> steps;
    // An infinity in the total would keep the loop below from ending, and a NaN would stay there
    // until reset.
    if (!std::isfinite(dy)) return steps;
    _accumulated += dy;
    // A movement of 80 gives 1, 1 and keeps 12; a following -50 makes -38, which gives -1 and
    // keeps -4.
    while (std::abs(_accumulated) >= pixelsPerStep) {
        const int step = _accumulated > 0 ? 1 : -1;
        steps.push_back(step);
        _accumulated -= step * pixelsPerStep;
    }
    return steps;
}

PhotoZoneResize _resizePhotoZone(Point stored, double widthScale, double heightScale, Point movement,
                                 PhotoZoneResizeEdge edge, Size unit, Size constraints) {
    Point centre{stored.x * constraints.width, stored.y * constraints.height};
    double width = widthScale * unit.width;
    double height = heightScale * unit.height;
    switch (edge) {
        case PhotoZoneResizeEdge::left:
            // A movement of -20 shifts the centre by -10 and adds 20 to the width, so the right
            // edge stays put.
            centre.x += movement.x / 2;
            width -= movement.x;
            break;
        case PhotoZoneResizeEdge::right:
            centre.x += movement.x / 2;
            width += movement.x;
            break;
        case PhotoZoneResizeEdge::top:
            centre.y += movement.y / 2;
            height -= movement.y;
            break;
        case PhotoZoneResizeEdge::bottom:
            centre.y += movement.y / 2;
            height += movement.y;
            break;
    }
    return {{centre.x / constraints.width, centre.y / constraints.height},
            clampedPlacedTargetScale(width / unit.width, widthScale),
            clampedPlacedTargetScale(height / unit.height, heightScale)};
}

}  // namespace tarvona
