/*
 * Maps a normalised camera point into the picture in two steps: a radial lens correction about the
 * image centre, then a 3x3 projective transform. A point with no usable result comes back as
 * nothing, so callers need no special coordinates.
 */
#include "engine/core/camera_picture_mapping.h"

#include <cmath>

namespace tarvona::camera_picture_mapping {

bool validMapping(std::span<const double> h, double radial, double aspect) {
    if (h.size() != 9) return false;
    for (const double value : h) {
        if (!std::isfinite(value)) return false;
    }
    return std::isfinite(radial) && std::abs(radial) <= radialLimit && std::isfinite(aspect) && aspect > 0;
}

NormalisedPoint lensCorrected(NormalisedPoint camera, double radial, double aspect) {
    // Centred units in which half the height is 1 and half the width is aspect. With aspect 2 and
    // radial 0.1, the point (1, 0.5) has a = 2, c = 0, d = 1.4 and moves to (1.2, 0.5).
    const double a = (camera.x - 0.5) * 2 * aspect;
    const double c = (camera.y - 0.5) * 2;
    const double d = radial * (a * a + c * c) + 1;
    return {a * d / (aspect * 2) + 0.5, c * d / 2 + 0.5};
}

std::optional<NormalisedPoint> projected(std::span<const double> h, NormalisedPoint q, bool bounded) {
    if (h.size() != 9) return std::nullopt;
    const double w = h[6] * q.x + h[7] * q.y + h[8];
    if (!std::isfinite(w) || w == 0 || std::abs(w) < divisorGuard) return std::nullopt;
    const double x = (h[0] * q.x + h[1] * q.y + h[2]) / w;
    const double y = (h[3] * q.x + h[4] * q.y + h[5]) / w;
    // Catches overflow and non-finite entries of h, which this function does not check beforehand.
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    if (bounded && (x < 0 || y < 0 || x > 1 || y > 1)) return std::nullopt;
    return NormalisedPoint{x, y};
}

std::optional<NormalisedPoint> mapped(std::span<const double> h, double radial, double aspect, NormalisedPoint camera,
                                      bool bounded) {
    if (h.size() != 9) return std::nullopt;
    if (!std::isfinite(camera.x) || !std::isfinite(camera.y)) return std::nullopt;
    return projected(h, lensCorrected(camera, radial, aspect), bounded);
}

}  // namespace tarvona::camera_picture_mapping
