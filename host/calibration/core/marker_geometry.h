#pragma once

#include <array>
#include <optional>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/camera_points.h"
#include "host/calibration/core/calibration_readings.h"

namespace tarvona::host {

// The four outer corners of a QR code in the code's own order: top left, top
// right, bottom right, bottom left.
using MarkerCorners = std::array<PixelPoint, 4>;

// The crossing of the diagonals top left - bottom right and top right - bottom
// left of corners given in frame fractions; nothing when the diagonals are
// (nearly) parallel.
std::optional<NormalisedPoint> diagonalCrossing(const std::array<NormalisedPoint, 4>& corners);

// The marker centre of corners in pixels of a width x height frame, as a
// camera point.
std::optional<NormalisedPoint> markerCentre(const MarkerCorners& corners, int width, int height);

// Corners to well under a pixel: each side of the code is fitted as a straight
// line through the light-to-dark edges where the white margin meets the code's
// dark outer modules, and the corners are the crossings of adjacent sides.
// rough must lie within about half a module of the truth. Nothing when a side
// shows too few edges.
std::optional<MarkerCorners> refineMarkerCorners(const BgraFrame& frame, const MarkerCorners& rough);

}  // namespace tarvona::host
