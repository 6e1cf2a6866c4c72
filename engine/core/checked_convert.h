#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace tarvona {

// The integer value of x truncated toward zero, or nothing when x is not finite
// or does not fit T. Never undefined behaviour.
template <typename T>
std::optional<T> checkedTruncate(double x) {
    static_assert(std::is_integral_v<T>);
    if (!std::isfinite(x)) return std::nullopt;
    const double t = std::trunc(x);
    // The bounds are exact powers of two as doubles: compare against them half-open.
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = -2.0 * static_cast<double>(std::numeric_limits<T>::min() / 2);  // 2^(bits-1) for signed
    const double upper = std::is_signed_v<T> ? high : 2.0 * (static_cast<double>(std::numeric_limits<T>::max() / 2) + 1.0);
    if (t < low || t >= upper) return std::nullopt;
    return static_cast<T>(t);
}

// round(x) half away from zero, refused like checkedTruncate.
template <typename T>
std::optional<T> checkedRound(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return checkedTruncate<T>(std::round(x));
}

// x truncated toward zero and clamped into T's range; NaN gives whenNaN.
template <typename T>
T clampTruncate(double x, T whenNaN = T{}) {
    if (std::isnan(x)) return whenNaN;
    if (auto v = checkedTruncate<T>(x)) return *v;
    return x < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// round(x) half away from zero, clamped into T's range; NaN gives whenNaN.
template <typename T>
T clampRound(double x, T whenNaN = T{}) {
    if (std::isnan(x)) return whenNaN;
    return clampTruncate<T>(std::round(x), whenNaN);
}

}  // namespace tarvona
