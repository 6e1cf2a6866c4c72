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

// Letter case, the one rule for every upper-cased label and every comparison that
// ignores case (names of stages, scenes, packages). It knows the letters of Latin
// (ASCII, Latin-1 and Latin Extended-A, so every Polish letter), Greek (U+0370..U+03FF)
// and Cyrillic (U+0400..U+052F); any other character has no case here.
bool isLowerCaseLetter(char32_t c);
bool isUpperCaseLetter(char32_t c);

// The text in capitals ("ćwiczenia łąka" gives "ĆWICZENIA ŁĄKA"). Letters without a
// single capital take their capital spelling: "ß" gives "SS". Characters without
// case and bytes that are not valid UTF-8 stay as they are.
std::string upperCaseText(std::string_view text);

// The form of a text in which texts that differ only in letter case are equal:
// the small letters of its capitals ("Straße", "STRASSE" and "strasse" fold alike).
std::string foldedText(std::string_view text);

}  // namespace tarvona
