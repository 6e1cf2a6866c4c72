/*
 * Trims, measures and compares UTF-8 text by decoding it one character at a time with
 * nextUtf8Character, which also moves the index along. A byte that is not valid UTF-8 comes back
 * as U+FFFD, so it is kept by trimming and counts one unit.
 */
#include "engine/core/text_units.h"

#include <string>
#include <string_view>

#include "engine/core/utf8_characters.h"

namespace tarvona {

namespace {

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// The UTF-16 code units of text.
std::u16string utf16Units(std::string_view text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextUtf8Character(text, i);
        // U+1F600 leaves 0xF600 after the subtraction; its upper bits 0x3D and lower ten bits
        // 0x200 give the pair D83D DE00.
        if (c > 0xFFFF) {
            units.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(char16_t(c));
        }
    }
    return units;
}

}  // namespace

std::string trimmedText(std::string_view text) {
    // The two start crossed, so text of nothing but white space gives an empty string. For " a b "
    // they end as 1 and 4.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (!isWhiteSpace(nextUtf8Character(text, i))) {
            if (begin == text.size()) begin = start;
            end = i;
        }
    }
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) units += nextUtf8Character(text, i) > 0xFFFF ? 2 : 1;
    return units;
}

bool utf16Less(std::string_view a, std::string_view b) { return utf16Units(a) < utf16Units(b); }

}  // namespace tarvona
