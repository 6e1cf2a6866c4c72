#include "app/calibration/core/projection_colour_filter.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

const ColourMatrix& ProjectionColourFilter::strength0() {
    static const ColourMatrix m{0.2, 0.18, 0.08, 0, 0, 0.38, 0.82, 0.12, 0, 0, 0.1, 0.12, 0.82, 0, 0, 0, 0, 0, 1, 0};
    return m;
}

const ColourMatrix& ProjectionColourFilter::strengthHalf() {
    static const ColourMatrix m{0.08, 0.1, 0.02, 0, 0, 0.24, 0.57, 0.14, 0, 0, 0.2, 0.32, 0.38, 0, 0, 0, 0, 0, 1, 0};
    return m;
}

const ColourMatrix& ProjectionColourFilter::strength1() {
    static const ColourMatrix m{0.04, 0.06, 0.01, 0, 0, 0.16, 0.42, 0.12, 0, 0, 0.27, 0.38, 0.3, 0, 0, 0, 0, 0, 1, 0};
    return m;
}

ColourMatrix ProjectionColourFilter::matrixForStrength(double strength) {
    // NaN counts as 0, the weakest filter.
    const double s = std::isnan(strength) ? 0.0 : std::clamp(strength, 0.0, 1.0);
    const bool lowerHalf = s <= 0.5;
    const ColourMatrix& from = lowerHalf ? strength0() : strengthHalf();
    const ColourMatrix& to = lowerHalf ? strengthHalf() : strength1();
    const double t = lowerHalf ? 2 * s : 2 * (s - 0.5);
    ColourMatrix result{};
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = from[i] + (to[i] - from[i]) * t;
    return result;
}

void ProjectionColourFilter::setStrength(double strength) {
    if (strength == _strength) return;
    _strength = strength;
    const ColourMatrix m = matrixForStrength(strength);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double weight = std::max(m[row * 5 + column], 0.0);
            _weights[row * 3 + column] = static_cast<std::uint32_t>(std::lround(weight * (1 << weightBits)));
        }
    }
}

void ProjectionColourFilter::apply(const std::uint32_t* source, std::uint32_t* target, std::size_t count) const {
    const std::uint32_t rr = _weights[0], rg = _weights[1], rb = _weights[2];
    const std::uint32_t gr = _weights[3], gg = _weights[4], gb = _weights[5];
    const std::uint32_t br = _weights[6], bg = _weights[7], bb = _weights[8];
    constexpr std::uint32_t half = 1u << (weightBits - 1);
    // Plain integer arithmetic without branches, so that the compiler vectorises the loop.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = source[i];
        const std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const std::uint32_t outR = std::min((rr * r + rg * g + rb * b + half) >> weightBits, a);
        const std::uint32_t outG = std::min((gr * r + gg * g + gb * b + half) >> weightBits, a);
        const std::uint32_t outB = std::min((br * r + bg * g + bb * b + half) >> weightBits, a);
        target[i] = (a << 24) | (outR << 16) | (outG << 8) | outB;
    }
}

}  // namespace tarvona
