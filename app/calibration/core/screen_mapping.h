#pragma once

#include <optional>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/normalised_point.h"

namespace tarvona {

// The camera-to-picture mapping: a projective matrix h0..h8 (row-major, h8 = 1
// when fitted) applied to lens-corrected camera points. The application's value
// with its JSON form; corrected, project and map are the one evaluation in
// engine/core/camera_picture_mapping.h that the host calls too.
struct ScreenMapping {
    std::vector<double> h;
    double radial = 0;  // radial lens coefficient k; 0 means no correction
    double aspect = 1;  // camera frame width divided by height

    // The camera point with the radial lens term removed.
    NormalisedPoint corrected(NormalisedPoint camera) const { return corrected(camera, radial, aspect); }
    static NormalisedPoint corrected(NormalisedPoint camera, double radial, double aspect);

    // The projective step of `map` on a lens-corrected point, for the nine coefficients at h.
    static std::optional<NormalisedPoint> project(const double* h, NormalisedPoint corrected, bool bounded);

    // The screen point that camera maps to, or nothing when it cannot be mapped;
    // bounded also refuses points outside 0..1 (the edges themselves are inside).
    std::optional<NormalisedPoint> map(NormalisedPoint camera, bool bounded = true) const;

    // {"h", "radial", "aspect"} in this order.
    Json toJson() const;

    // Throws CalibrationTypeError for a missing key or a value of another type, and
    // CalibrationFormatError "Nieprawidłowy profil" for values out of their limits.
    static ScreenMapping fromJson(const Json& json);
};

}  // namespace tarvona
