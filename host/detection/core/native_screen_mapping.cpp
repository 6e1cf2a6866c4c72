/*
 * Passes validation and evaluation on to the shared model in camera_picture_mapping, so no formula
 * is kept here; make checks its raw numbers before a mapping exists.
 */
#include "host/detection/core/native_screen_mapping.h"

#include <algorithm>

#include "engine/core/camera_picture_mapping.h"

namespace tarvona {

std::optional<NativeScreenMapping> NativeScreenMapping::make(std::span<const double> h, double radial,
                                                             double aspect) {
    if (!camera_picture_mapping::validMapping(h, radial, aspect)) return std::nullopt;
    std::array<double, 9> coefficients{};
    // Copies as many numbers as h holds, so the check above must first have accepted exactly nine.
    std::copy(h.begin(), h.end(), coefficients.begin());
    return NativeScreenMapping(coefficients, radial, aspect);
}

std::optional<NormalisedPoint> NativeScreenMapping::transform(NormalisedPoint camera) const {
    return camera_picture_mapping::mapped(_h, _radial, _aspect, camera, false);
}

std::optional<NormalisedPoint> NativeScreenMapping::map(NormalisedPoint camera) const {
    return camera_picture_mapping::mapped(_h, _radial, _aspect, camera, true);
}

}  // namespace tarvona
