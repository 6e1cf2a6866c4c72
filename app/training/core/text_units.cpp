/*
 * Decodes UTF-8 one character at a time and builds case mapping, trimming and UTF-16 counting on
 * that. The public functions walk the text through nextCharacter, which moves forward by at least
 * one byte, so the loops end on malformed input too. Case rests on two mirrored tables, capitalOf
 * and smallOf, plus spellings for letters whose capital takes several characters; folding runs a
 * text through the capitals and then the small letters.
 */
#include "app/training/core/text_units.h"

#include <string_view>

namespace tarvona {

namespace {

// Stands for a byte that could not be decoded. It has no case and is not white space in the tables
// below, so such a byte is neither changed nor trimmed.
constexpr char32_t invalid = 0xFFFD;

// Decodes the character at text[i] and moves i past it.
char32_t nextCharacter(std::string_view text, std::size_t& i) {
    // The caller must pass i below text.size(). For the bytes C4 85 the lead leaves 4 and the next
    // byte adds 5: (4 << 6) | 5 = 0x105.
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
    // A sequence cut off by the end of the text gives up only its first byte; the bytes after it
    // are then tried as leads of their own.
    if (i + length > text.size()) {
        ++i;
        return invalid;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return invalid;
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses values written with more bytes than they need, such as C0 80 for 0, values past the
    // end of Unicode, and the surrogates, which are not characters.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return invalid;
    }
    i += length;
    return value;
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    // Indexed by the sequence length, so entries 0 and 1 are only fillers. U+0105 takes two bytes:
    // 0xC0 | 4 = C4, then 0x80 | 5 = 85.
    static constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(leads[length] | (c >> (6 * (length - 1))));
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
}

bool within(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Runs of case pairs that sit side by side, capital first: in these the capital
// has an even code when capitalAtEven, an odd one otherwise.
bool inPairRun(char32_t c, bool& capitalAtEven) {
    // Codes that break the alternation must stay out of these runs: 0x130 and 0x131 pair with the
    // plain i and I, 0x138 has no capital, and 0x178 pairs with 0xFF. They would otherwise be
    // matched with a neighbour.
    if (within(c, 0x100, 0x12F) || within(c, 0x132, 0x137) || within(c, 0x14A, 0x177) || within(c, 0x370, 0x373) ||
        within(c, 0x376, 0x377) || within(c, 0x3D8, 0x3EF) || within(c, 0x460, 0x481) || within(c, 0x48A, 0x4BF) ||
        within(c, 0x4D0, 0x52F)) {
        capitalAtEven = true;
        return true;
    }
    if (within(c, 0x139, 0x148) || within(c, 0x179, 0x17E) || within(c, 0x4C1, 0x4CE)) {
        capitalAtEven = false;
        return true;
    }
    return false;
}

// The single capital of a letter; c itself when it has none.
char32_t capitalOf(char32_t c) {
    // 0xF7 is the division sign, which sits among the Latin-1 small letters without being one.
    if (within(c, 'a', 'z') || (within(c, 0xE0, 0xFE) && c != 0xF7)) return c - 32;
    // The final sigma 0x3C2 is left to the switch, because 32 below it there is no letter; its
    // capital is 0x3A3, the same as for 0x3C3.
    if (within(c, 0x3B1, 0x3CB) && c != 0x3C2) return c - 32;
    if (within(c, 0x430, 0x44F)) return c - 32;
    if (within(c, 0x450, 0x45F)) return c - 80;
    if (within(c, 0x3AD, 0x3AF)) return c - 37;
    if (within(c, 0x3CD, 0x3CE)) return c - 63;
    if (within(c, 0x37B, 0x37D)) return c + 130;
    bool capitalAtEven = false;
    // A code whose parity is that of the run's capitals is already a capital. 0x105 is odd in an
    // even-capital run and gives 0x104; 0x142 is even in an odd-capital run and gives 0x141.
    if (inPairRun(c, capitalAtEven)) return (c % 2 == 0) == capitalAtEven ? c : c - 1;
    // Pairs whose distance fits no block. Several small forms may share a capital: 0xB5 and 0x3BC
    // both give 0x39C, which is what makes them fold alike.
    switch (c) {
        case 0xB5: return 0x39C;
        case 0xFF: return 0x178;
        case 0x131: return 'I';
        case 0x17F: return 'S';
        case 0x3AC: return 0x386;
        case 0x3C2: return 0x3A3;
        case 0x3CC: return 0x38C;
        case 0x3D0: return 0x392;
        case 0x3D1: return 0x398;
        case 0x3D5: return 0x3A6;
        case 0x3D6: return 0x3A0;
        case 0x3D7: return 0x3CF;
        case 0x3F0: return 0x39A;
        case 0x3F1: return 0x3A1;
        case 0x3F2: return 0x3F9;
        case 0x3F3: return 0x37F;
        case 0x3F5: return 0x395;
        case 0x3F8: return 0x3F7;
        case 0x3FB: return 0x3FA;
        case 0x4CF: return 0x4C0;
        default: return c;
    }
}

// The small letter of a capital; c itself when it is none.
char32_t smallOf(char32_t c) {
    // The blocks mirror those of capitalOf with the distances reversed; a change to one table
    // needs its counterpart here, or a pair would map in one direction only.
    if (within(c, 'A', 'Z') || (within(c, 0xC0, 0xDE) && c != 0xD7)) return c + 32;
    if (within(c, 0x391, 0x3AB) && c != 0x3A2) return c + 32;
    if (within(c, 0x410, 0x42F)) return c + 32;
    if (within(c, 0x400, 0x40F)) return c + 80;
    if (within(c, 0x388, 0x38A)) return c + 37;
    if (within(c, 0x38E, 0x38F)) return c + 63;
    if (within(c, 0x3FD, 0x3FF)) return c - 130;
    bool capitalAtEven = false;
    if (inPairRun(c, capitalAtEven)) return (c % 2 == 0) == capitalAtEven ? c + 1 : c;
    switch (c) {
        // Has no way back through capitalOf, where 'i' gives 'I'. Both 0x130 and 0x131 therefore
        // end as 'i' when folded.
        case 0x130: return 'i';
        case 0x178: return 0xFF;
        case 0x37F: return 0x3F3;
        case 0x386: return 0x3AC;
        case 0x38C: return 0x3CC;
        case 0x3CF: return 0x3D7;
        case 0x3F4: return 0x3B8;
        case 0x3F7: return 0x3F8;
        case 0x3F9: return 0x3F2;
        case 0x3FA: return 0x3FB;
        case 0x4C0: return 0x4CF;
        default: return c;
    }
}

// Small letters whose capital is spelt with more than one character.
std::u32string_view capitalSpelling(char32_t c) {
    // An empty result means that the letter has no such spelling and capitalOf decides.
    switch (c) {
        case 0xDF: return U"SS";
        case 0x149: return U"\u02BCN";
        case 0x390: return U"\u0399\u0308\u0301";
        case 0x3B0: return U"\u03A5\u0308\u0301";
        default: return {};
    }
}

// Each character of text through change, or through its spelling when spelling
// gives one; characters that change leaves alone keep their bytes.
template <typename Change, typename Spelling>
std::string mappedText(std::string_view text, Change change, Spelling spelling) {
    std::string out;
    // Only a starting size, since the result can grow: 0x390 takes two bytes and its spelling six.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = nextCharacter(text, i);
        const std::u32string_view spelt = spelling(c);
        if (!spelt.empty()) {
            for (const char32_t part : spelt) appendUtf8(out, part);
        } else if (const char32_t changed = change(c); changed != c) {
            appendUtf8(out, changed);
        } else {
            // Copies the source bytes instead of encoding c again; an undecodable byte would
            // otherwise turn into the three bytes of U+FFFD.
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

}  // namespace

bool isUpperCaseLetter(char32_t c) { return smallOf(c) != c; }

// Letters such as 0xDF have no single capital, so their spelling marks them as small; 0x138 has
// neither and is named on its own.
bool isLowerCaseLetter(char32_t c) { return capitalOf(c) != c || !capitalSpelling(c).empty() || c == 0x138; }

std::string upperCaseText(std::string_view text) { return mappedText(text, capitalOf, capitalSpelling); }

std::string foldedText(std::string_view text) {
    // Going through the capitals first joins small letters that share one: the final and the
    // ordinary sigma both become 0x3A3 and then 0x3C3. The capital text is a temporary that lives
    // until mappedText has returned.
    return mappedText(upperCaseText(text), smallOf, [](char32_t) { return std::u32string_view(); });
}

std::string trimmedText(std::string_view text) {
    // text.size() means that no visible character has been found yet; a real start is always
    // smaller. If none turns up, begin stays at or above end and the result is empty.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (!isWhiteSpace(nextCharacter(text, i))) {
            if (begin == text.size()) begin = start;
            // Moves past each visible character, so after the loop it marks the end of the last
            // one and inner white space is kept.
            end = i;
        }
    }
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) units += nextCharacter(text, i) > 0xFFFF ? 2 : 1;
    return units;
}

}  // namespace tarvona
