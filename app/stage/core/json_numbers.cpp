/*
 * Turns parsed JSON numbers into plain C++ numbers and returns nothing instead of a wrapped or
 * non-finite value.
 */
#include "app/stage/core/json_numbers.h"

#include <cmath>
#include <limits>

namespace tarvona {

std::optional<std::int64_t> jsonInteger(const Json& value) {
    // Unsigned is asked first because is_number_integer holds for unsigned values too:
    // 9223372036854775808 would otherwise wrap to a negative number.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

std::optional<double> jsonFiniteNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double x = value.get<double>();
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

}  // namespace tarvona
