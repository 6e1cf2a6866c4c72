/*
 * Converts between UTF-8 bytes and code points, one character per call. Decoding takes the length,
 * the first bits and the smallest allowed value from the lead byte, then adds six bits per
 * continuation byte; encoding reverses this. A failed decode still moves on by one byte, so a loop
 * over text makes progress.
 */
#include "engine/core/utf8_characters.h"

namespace tarvona {

char32_t nextUtf8Character(std::string_view text, std::size_t& i) {
    constexpr char32_t invalid = 0xFFFD;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t value;
    char32_t smallest;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        ++i;
        return invalid;
    }
    if (i + length > text.size()) {
        ++i;
        return invalid;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return invalid;
        }
        // E2 82 AC starts as 2, becomes 0x82 and then 0x20AC.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // C0 80 would decode to 0, below the 0x80 a two-byte form must reach, so C0 is refused here
    // and 80 on the next call.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return invalid;
    }
    i += length;
    return value;
}

void appendUtf8Character(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    static constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // For U+20AC the length is 3 and the first byte is E0 | 2 = E2; the loop then adds 82 and AC.
    out += static_cast<char>(leads[length] | (c >> (6 * (length - 1))));
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
}

}  // namespace tarvona
