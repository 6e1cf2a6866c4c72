#pragma once

#include <cstdint>
#include <vector>

#include "app/stage/core/stage_target_instance.h"
#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// Placing targets on the projected picture in the builder: the home's clamps of
// a placed target's centre and scales, a Shift drag that steps the distance, and
// the resizing of a photo zone edge by edge. Pure functions of logical pixels and
// normalised stage points.

// The centre of a placed target stays 6 % from the stage's sides, 14 % from its top
// and bottom; its scales stay within 0.25..4.
inline constexpr double placedTargetMinX = 0.06;
inline constexpr double placedTargetMaxX = 0.94;
inline constexpr double placedTargetMinY = 0.14;
inline constexpr double placedTargetMaxY = 0.86;
inline constexpr double placedTargetMinScale = 0.25;
inline constexpr double placedTargetMaxScale = 4.0;

// A normalised centre clamped into the placeable area; a coordinate that is not
// a number keeps the target's own.
Point clampedPlacedTargetCentre(Point centre, Point current);
// A scale clamped into 0.25..4; one that is not a number keeps current.
double clampedPlacedTargetScale(double scale, double current);

// The centre after a drag by movement (pixels) on a stage of size constraints,
// from the stored normalised centre.
Point draggedTargetCentre(Point stored, Point movement, Size constraints);

// The distance steps of a drag with Shift held: each 34 px of vertical movement
// is one step, farther downwards (+1) and nearer upwards (-1); the rest is kept
// for the next movement. Reset at the start, end and cancel of every drag.
class DistanceDragSteps {
public:
    static constexpr double pixelsPerStep = 34;

    void reset() { _accumulated = 0; }
    // Adds a vertical movement; gives the steps it completes, in order.
    std::vector<int> add(double dy);
    double accumulated() const { return _accumulated; }

private:
    double _accumulated = 0;
};

enum class PhotoZoneResizeEdge { left, right, top, bottom };

// A photo zone after one movement of an edge's handle.
struct PhotoZoneResize {
    Point centre;  // normalised
    double widthScale = 1;
    double heightScale = 1;
};

// The zone whose box centre is stored (normalised) at the given scales, with
// unit the box size at scale 1, after its edge moved by movement (pixels) on a
// stage of size constraints: the centre moves by half the movement along the
// edge's axis and the size grows or shrinks by the movement, so the opposite
// edge stays while the scale is within 0.25..4.
PhotoZoneResize _resizePhotoZone(Point stored, double widthScale, double heightScale, Point movement,
                                 PhotoZoneResizeEdge edge, Size unit, Size constraints);

}  // namespace tarvona
