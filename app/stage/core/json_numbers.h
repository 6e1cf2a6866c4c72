#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/json.h"

namespace tarvona {

// The value of a JSON integer (a number written without a fraction: 5, not
// 5.0); nothing for any other value or one beyond the 64-bit signed range.
std::optional<std::int64_t> jsonInteger(const Json& value);

// The value of a JSON number of either kind when it is finite; nothing otherwise.
std::optional<double> jsonFiniteNumber(const Json& value);

}  // namespace tarvona
