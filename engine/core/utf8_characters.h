#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvona {

// The character that the UTF-8 sequence at text[i] encodes; i moves past it.
// A byte that does not start a valid sequence (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, a value above U+10FFFF)
// gives U+FFFD and moves i past that one byte. i must be below text.size().
char32_t nextUtf8Character(std::string_view text, std::size_t& i);

// Appends c (at most U+10FFFF) in UTF-8.
void appendUtf8Character(std::string& out, char32_t c);

}  // namespace tarvona
