#pragma once

#include <string>

namespace tarvona {

// The shortest decimal text that reads back as x, whole numbers keeping ".0"
// ("5.0", "2.4", "0.1", "1e+21"); "NaN", "Infinity" or "-Infinity" when x is not
// finite. Locale-independent: the decimal separator is always a point.
std::string shortestDecimalText(double x);

// x with exactly two decimals, rounded ("2.50", "0.00"); "nan", "inf" or "-inf"
// when x is not finite. Locale-independent.
std::string twoDecimalText(double x);

}  // namespace tarvona
