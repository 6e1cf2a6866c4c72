/*
 * Converts between UTF-8 and wide strings that hold one code point per element. Both directions
 * accept malformed input and put U+FFFD in its place, so neither reports failure, and a text with
 * faults does not survive a round trip unchanged.
 */
#include "app/l10n/core/wide_text.h"

#include <cstdint>

namespace tarvona::l10n {

namespace {

constexpr wchar_t replacement = 0xFFFD;

// Length of the sequence that a lead byte starts, 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 would pass U+10FFFF.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::wstring wideFromUtf8(std::string_view utf8) {
    std::wstring text;
    text.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = sequenceLength(lead);
        // The second test catches a sequence cut off by the end of the text, before the loop below
        // would read past it.
        if (length == 0 || i + length > utf8.size()) {
            text.push_back(replacement);
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. For C5 82 the lead gives 5, and 5 << 6 | 2 is 0x142, the letter ł.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length && valid; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Two bytes need no such test, since sequenceLength already refuses 0xC0 and 0xC1.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (!valid || overlong || surrogate || code > 0x10FFFF) {
            text.push_back(replacement);
            // Skips the lead alone, so the bytes after it are read afresh: E2 41 gives U+FFFD and
            // then "A", not one mark that swallows the letter.
            ++i;
            continue;
        }
        text.push_back(static_cast<wchar_t>(code));
        i += length;
    }
    return text;
}

std::string utf8FromWide(std::wstring_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const wchar_t c : text) {
        auto code = static_cast<std::uint32_t>(c);
        // Surrogates and values past U+10FFFF have no UTF-8 form; the replacement goes out as the
        // three bytes EF BF BD.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = replacement;
        if (code < 0x80) {
            utf8.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (code >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return utf8;
}

}  // namespace tarvona::l10n
