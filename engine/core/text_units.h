#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvona {

// UTF-8 text with the white space at both ends removed: the ASCII controls
// 0x09..0x0D, the space, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000 and the byte-order mark U+FEFF.
std::string trimmedText(std::string_view text);

// Length of UTF-8 text in UTF-16 code units: characters beyond U+FFFF count two;
// a byte that does not start a valid sequence counts one.
std::size_t utf16Length(std::string_view text);

// Whether UTF-8 text a sorts before b when both are compared code unit by code
// unit in UTF-16 (so U+1F600, a surrogate pair, sorts before U+FF01); a byte
// that does not start a valid sequence counts as U+FFFD.
bool utf16Less(std::string_view a, std::string_view b);

// Letter case lives beside this file, in letter_case.h.

}  // namespace tarvona
