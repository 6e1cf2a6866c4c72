#pragma once

#include <string>
#include <string_view>

namespace tarvona {

// Letter case, the one rule of the application and the host for every
// upper-cased label and every comparison that ignores case (names of stages,
// scenes and packages, shot and voice profiles, voice identifiers). It knows the
// letters of Latin (ASCII, Latin-1 and Latin Extended-A, so every Polish letter),
// Greek (U+0370..U+03FF) and Cyrillic (U+0400..U+052F); any other character has
// no case here.
bool isLowerCaseLetter(char32_t c);
bool isUpperCaseLetter(char32_t c);

// The UTF-8 text in capitals ("ćwiczenia łąka" gives "ĆWICZENIA ŁĄKA"). Letters
// without a single capital take their capital spelling: "ß" gives "SS".
// Characters without case and bytes that are not valid UTF-8 stay as they are.
std::string upperCaseText(std::string_view text);

// The form of a text in which texts that differ only in letter case are equal:
// the small letters of its capitals ("Straße", "STRASSE" and "strasse" fold alike).
std::string foldedText(std::string_view text);

}  // namespace tarvona
