/*
 * Turns typed text into a number by normalising it first and then demanding that the parser
 * consume all of it.
 */
#include "app/training/core/measurement_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/text_units.h"

namespace tarvona {

std::optional<double> readMeasurement(std::string_view text) {
    std::string number = trimmedText(text);
    std::replace(number.begin(), number.end(), ',', '.');
    // A leading plus reads as the number itself, as it does for a minus.
    std::string_view digits(number);
    // The parser takes no leading plus, so one is removed; "+-5" keeps its plus and is therefore
    // refused.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Trailing text is refused: "3,5 m" parses up to the space and gives nothing, as does a number
    // too large for a double.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool measurementWithin(std::string_view text, double low, double high) {
    const auto value = readMeasurement(text);
    // The parser accepts "inf" and "nan", hence the check for a finite value.
    return value && std::isfinite(*value) && *value >= low && *value <= high;
}

}  // namespace tarvona
