#pragma once

#include <cmath>
#include <optional>

#include "engine/core/checked_convert.h"

namespace tarvona {

// The one reader of numbers that come from outside (channel values, files) on
// both sides: a number counts only when it is finite. Each side keeps its own
// lookup of the value (a channel map, call arguments) and hands the number here.

// The number when there is one and it is finite; NaN and the infinities count as absent.
inline std::optional<double> finiteNumber(std::optional<double> number) {
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

// The finite number truncated toward zero to T; absent when it is not finite or
// does not fit T. Never converts NaN, an infinity or an out-of-range value.
template <typename T>
std::optional<T> finiteInteger(std::optional<double> number) {
    const auto finite = finiteNumber(number);
    return finite ? checkedTruncate<T>(*finite) : std::nullopt;
}

// The finite number as T when it has no fractional part and fits T; absent otherwise.
template <typename T>
std::optional<T> finiteWholeNumber(std::optional<double> number) {
    const auto finite = finiteNumber(number);
    if (!finite || std::trunc(*finite) != *finite) return std::nullopt;
    return checkedTruncate<T>(*finite);
}

}  // namespace tarvona
