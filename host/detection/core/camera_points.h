#pragma once

#include "engine/core/normalised_point.h"

namespace tarvona {

// Camera points, one convention for everything a mapping joins (laser spots,
// marker centres, the projection area): a frame measured in pixels has x to
// the right and y downwards, with (0, 0) at the top-left corner of the
// top-left pixel, so pixel (column, row) covers [column, column + 1) x
// [row, row + 1) and has its centre at (column + 0.5, row + 0.5). A normalised
// camera point divides by the frame's width and height: (0, 0) is the frame's
// top-left corner and (1, 1) its bottom-right corner, never a pixel's centre.

// A point of a frame in pixels, in the convention above.
struct PixelPoint {
    double x = 0;
    double y = 0;
};

// The normalised camera point of a point in pixels of a width x height frame.
inline NormalisedPoint normalisedCameraPoint(PixelPoint point, int width, int height) {
    return {point.x / width, point.y / height};
}

// The normalised camera point of the centre of pixel (column, row); a
// fractional column or row (a centroid of pixel indices) is converted alike.
// Pixel indices become camera points here and nowhere else.
inline NormalisedPoint pixelCentre(double column, double row, int width, int height) {
    return normalisedCameraPoint({column + 0.5, row + 0.5}, width, height);
}

}  // namespace tarvona
