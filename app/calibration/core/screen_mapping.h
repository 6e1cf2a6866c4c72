#pragma once

#include <optional>
#include <vector>

#include "engine/core/json.h"

namespace tarvona {

// A point normalised to its frame: 0..1 from the top left, y downward. Camera
// points are fractions of the camera frame, screen points of the calibrated viewport.
struct NormalPoint {
    double x = 0;
    double y = 0;
    bool operator==(const NormalPoint&) const = default;
};

// The camera-to-picture mapping: a projective matrix h0..h8 (row-major, h8 = 1
// when fitted) applied to lens-corrected camera points. The host evaluates the
// same expression with the same guard and bounds to confine its detection.
struct ScreenMapping {
    std::vector<double> h;
    double radial = 0;  // radial lens coefficient k; 0 means no correction
    double aspect = 1;  // camera frame width divided by height

    // The camera point with the radial lens term removed.
    NormalPoint corrected(NormalPoint camera) const { return corrected(camera, radial, aspect); }
    static NormalPoint corrected(NormalPoint camera, double radial, double aspect);

    // The projective step of `map` on a lens-corrected point, for the nine coefficients at h.
    static std::optional<NormalPoint> project(const double* h, NormalPoint corrected, bool bounded);

    // The screen point that camera maps to, or nothing when it cannot be mapped;
    // bounded also refuses points outside 0..1 (the edges themselves are inside).
    std::optional<NormalPoint> map(NormalPoint camera, bool bounded = true) const;

    // {"h", "radial", "aspect"} in this order.
    Json toJson() const;

    // Throws CalibrationTypeError for a missing key or a value of another type, and
    // CalibrationFormatError "Nieprawidłowy profil" for values out of their limits.
    static ScreenMapping fromJson(const Json& json);
};

}  // namespace tarvona
