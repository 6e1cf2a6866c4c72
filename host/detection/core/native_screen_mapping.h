#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/core/normalised_point.h"

namespace tarvona {

// The host's copy of the camera-to-picture mapping. The host maps no hits with
// it; it only tells which camera pixels look at the projected picture, so that
// the laser detectors search there alone. It evaluates the one model that the
// application calls too (engine/core/camera_picture_mapping.h).
class NativeScreenMapping {
public:
    // A mapping, or nothing unless h holds exactly nine finite numbers (the
    // homography h0..h8, row-major), radial is finite with |radial| <= 0.3 and
    // aspect (camera width / height) is finite and above 0. The channel and the
    // tools adapt their maps and files into these plain values.
    static std::optional<NativeScreenMapping> make(std::span<const double> h, double radial, double aspect);

    const std::array<double, 9>& h() const { return _h; }
    double radial() const { return _radial; }
    double aspect() const { return _aspect; }

    // The camera point after lens correction and homography, unbounded, or
    // nothing when the camera point or the result is not finite or |w| < 1e-9.
    std::optional<NormalisedPoint> transform(NormalisedPoint camera) const;

    // The picture point of a camera point, or nothing when it falls outside the
    // picture (0..1 on both axes, the edges inside) or the mapping degenerates
    // there. No allocation.
    std::optional<NormalisedPoint> map(NormalisedPoint camera) const;

    bool operator==(const NativeScreenMapping&) const = default;

private:
    NativeScreenMapping(const std::array<double, 9>& h, double radial, double aspect)
        : _h(h), _radial(radial), _aspect(aspect) {}

    std::array<double, 9> _h;
    double _radial;
    double _aspect;
};

}  // namespace tarvona
