#pragma once

#include <optional>
#include <string_view>

namespace tarvona {

// A measurement as the user typed it: the white space at both ends removed and
// every "," read as "." (a decimal comma is accepted), then read as a real number
// in C notation. Nothing when the whole text is not a number.
std::optional<double> readMeasurement(std::string_view text);

// Whether text reads as a finite measurement from low to high, both included.
bool measurementWithin(std::string_view text, double low, double high);

}  // namespace tarvona
