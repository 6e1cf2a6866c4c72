#pragma once

#include <string>

namespace tarvona {

// The shortest decimal text that reads back as x, whole numbers keeping ".0"
// ("5.0", "2.4", "0.1", "1e+21"); "NaN", "Infinity" or "-Infinity" when x is not
// finite. Locale-independent: the decimal separator is always a point.
std::string shortestDecimalText(double x);

// x rounded to the given number of decimals (0 or more) in fixed-point form:
// "12.50", "-5", "0.00"; "NaN", "Infinity" or "-Infinity" when x is not finite.
// The value is rounded as it is held, correctly. Locale-independent.
std::string fixedDecimalText(double x, int decimals);

}  // namespace tarvona
