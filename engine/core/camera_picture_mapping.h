#pragma once

#include <optional>
#include <span>

#include "engine/core/normalised_point.h"

// The camera-to-picture mapping model, the one evaluation that the
// application (calibration, every mapped laser hit) and the host (confining the
// laser detectors to the projection area, setScreenMapping) both call, so that
// both sides agree on which camera points fall inside the picture. Pure: no
// allocation, no state; any thread.
namespace tarvona::camera_picture_mapping {

// |w| below this refuses a point; |w| equal to it is still mapped.
inline constexpr double divisorGuard = 1e-9;
// The largest |radial| a stored or sent mapping may carry.
inline constexpr double radialLimit = 0.3;

// Whether the values make a mapping that may be stored or sent: h holds exactly
// nine finite numbers (h0..h8, row-major), radial is finite with |radial| <= 0.3
// and aspect (camera width / height) is finite and above 0.
bool validMapping(std::span<const double> h, double radial, double aspect);

// The lens-corrected camera point (always a point): a = (x - 0.5) * 2 * aspect,
// c = (y - 0.5) * 2, d = radial * (a² + c²) + 1, giving
// (a * d / (aspect * 2) + 0.5, c * d / 2 + 0.5). Radial 0 returns the point.
NormalisedPoint lensCorrected(NormalisedPoint camera, double radial, double aspect);

// The projective step on a lens-corrected point q: nothing unless h holds nine
// values; w = h6 q.x + h7 q.y + h8, nothing when w is not finite or |w| < 1e-9;
// x = (h0 q.x + h1 q.y + h2) / w and y = (h3 q.x + h4 q.y + h5) / w, nothing when
// either is not finite. Bounded refuses x or y below 0 or above 1 (0 and 1
// themselves are inside).
std::optional<NormalisedPoint> projected(std::span<const double> h, NormalisedPoint corrected, bool bounded);

// The screen point of a camera point: nothing when h does not hold nine values
// or a coordinate of camera is not finite, else the projective step of its
// lens-corrected point.
std::optional<NormalisedPoint> mapped(std::span<const double> h, double radial, double aspect, NormalisedPoint camera,
                                      bool bounded);

}  // namespace tarvona::camera_picture_mapping
