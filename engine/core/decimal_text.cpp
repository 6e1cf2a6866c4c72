#include "engine/core/decimal_text.h"

#include <cmath>
#include <cstdio>

#include "engine/core/json.h"

namespace tarvona {

std::string shortestDecimalText(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // The JSON writer prints the shortest round-trip form and keeps ".0" on whole numbers.
    return Json(x).dump();
}

std::string twoDecimalText(double x) {
    char text[400];  // room for the largest double written in full
    std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

}  // namespace tarvona
