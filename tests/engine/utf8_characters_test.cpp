/*
 * Checks UTF-8 decoding and encoding one character at a time, including how bad bytes are
 * replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/utf8_characters.h"

namespace tarvona {
namespace {

std::vector<char32_t> characters(std::string_view text) {
    std::vector<char32_t> out;
    // The loop has no step of its own: nextUtf8Character moves i past what it read.
    for (std::size_t i = 0; i < text.size();) out.push_back(nextUtf8Character(text, i));
    return out;
}

TEST(Utf8Characters, DecodesEveryLengthAndReplacesBadBytesOneByOne) {
    EXPECT_EQ(characters("aż€😀"), (std::vector<char32_t>{U'a', U'ż', U'€', U'😀'}));
    // A stray continuation byte, an overlong "/", a surrogate and a cut sequence.
    EXPECT_EQ(characters("\x80" "\xC0\xAF" "\xED\xA0\x80" "\xE2\x82"),
              (std::vector<char32_t>(8, char32_t{0xFFFD})));
}

TEST(Utf8Characters, EncodesWhatItDecodes) {
    std::string out;
    for (const char32_t c : {U'a', U'ż', U'€', U'😀', char32_t{0x10FFFF}}) appendUtf8Character(out, c);
    EXPECT_EQ(out, "aż€😀\xF4\x8F\xBF\xBF");
    EXPECT_EQ(characters(out), (std::vector<char32_t>{U'a', U'ż', U'€', U'😀', char32_t{0x10FFFF}}));
}

}  // namespace
}  // namespace tarvona
