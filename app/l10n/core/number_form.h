#pragma once

#include <string>
#include <string_view>

namespace tarvona::l10n {

// The number form of a Polish view: every decimal point that stands between two
// digits becomes a comma ("0.67 s" → "0,67 s", "11.4 px" → "11,4 px"). A run of
// digits with more than one point (a version "1.2.3", a dotted date) is kept as
// it is, and so is a point that ends a sentence. UTF-8 in and out.
std::string withDecimalCommas(std::string_view text);

// x rounded to decimals in fixed-point form, in the number form of the view:
// a point in English, a comma in Polish ("2.5" / "2,5").
std::string localDecimalText(double x, int decimals, bool english);

}  // namespace tarvona::l10n
