#include "host/detection/core/native_screen_mapping.h"

#include <cmath>

namespace tarvona {

std::optional<NativeScreenMapping> NativeScreenMapping::make(std::span<const double> h, double radial,
                                                             double aspect) {
    if (h.size() != 9) return std::nullopt;
    std::array<double, 9> coefficients{};
    for (std::size_t i = 0; i < 9; ++i) {
        if (!std::isfinite(h[i])) return std::nullopt;
        coefficients[i] = h[i];
    }
    if (!std::isfinite(radial) || std::fabs(radial) > 0.3) return std::nullopt;
    if (!std::isfinite(aspect) || !(aspect > 0)) return std::nullopt;
    return NativeScreenMapping(coefficients, radial, aspect);
}

std::optional<NormalisedPoint> NativeScreenMapping::transform(NormalisedPoint camera) const {
    // Lens correction: the offset from the centre scales with the squared radius,
    // measured with the horizontal axis stretched by the aspect ratio.
    const double cx = (camera.x - 0.5) * 2 * _aspect;
    const double cy = (camera.y - 0.5) * 2;
    const double k = _radial * (cx * cx + cy * cy) + 1;
    const double u = cx * k / (_aspect + _aspect) + 0.5;
    const double v = cy * k * 0.5 + 0.5;
    const double w = _h[6] * u + _h[7] * v + _h[8];
    if (!std::isfinite(w) || std::fabs(w) <= 1e-9) return std::nullopt;
    const double x = (_h[0] * u + _h[1] * v + _h[2]) / w;
    if (!std::isfinite(x)) return std::nullopt;
    const double y = (_h[3] * u + _h[4] * v + _h[5]) / w;
    return NormalisedPoint{x, y};
}

std::optional<NormalisedPoint> NativeScreenMapping::map(NormalisedPoint camera) const {
    const auto picture = transform(camera);
    if (!picture || !(picture->x >= 0 && picture->x <= 1 && picture->y >= 0 && picture->y <= 1)) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace tarvona
