#include "engine/core/decimal_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/json.h"

namespace tarvona {

std::string shortestDecimalText(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // The JSON writer prints the shortest round-trip form and keeps ".0" on whole numbers.
    return Json(x).dump();
}

std::string fixedDecimalText(double x, int decimals) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // The largest double has 309 digits before the point.
    char text[320 + 64];
    const int shown = decimals < 0 ? 0 : (decimals > 64 ? 64 : decimals);
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, shown);
    return std::string(text, written.ptr);
}

}  // namespace tarvona
