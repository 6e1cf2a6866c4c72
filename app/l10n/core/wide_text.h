#pragma once

#include <string>
#include <string_view>

namespace tarvona::l10n {

// The translators work on UTF-32 text, the form std::wregex matches code point by
// code point: wchar_t holds one code point on Linux.
static_assert(sizeof(wchar_t) == 4, "wchar_t must hold a whole code point");

// Malformed UTF-8 becomes U+FFFD.
std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view text);

}  // namespace tarvona::l10n
