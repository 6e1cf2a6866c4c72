#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

// The numbers that the shooter types into the settings dialogs' fields.

// The text trimmed of white space at both ends, each "," read as ".", as a number
// with an optional sign, a fraction and an exponent; nothing for anything else,
// a value beyond a double's range included.
std::optional<double> decimalFieldValue(std::string_view text);

// The text trimmed of white space at both ends as a decimal integer with an
// optional sign; nothing for anything else, a fraction or a value beyond 64 bits.
std::optional<std::int64_t> integerFieldValue(std::string_view text);

// The pieces of a typed list: the text split at every run of commas, semicolons
// and white space, each piece read as a decimal integer; nothing when a piece is
// not one.
std::optional<std::vector<std::int64_t>> integerListFieldValue(std::string_view text);

// A number as the fields first show it: its shortest decimal text, whole numbers
// with ".0", in the number form of the view: in Polish the point written as ","
// (3.0 shows as 3,0 and 0.4 as 0,4), in English kept (3.0, 0.4). The fields read
// either separator back.
std::string fieldDecimalText(double value, bool english);

}  // namespace tarvona
