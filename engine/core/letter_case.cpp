/*
 * Changes letter case in UTF-8 text by arithmetic on code points. Each character is tried against
 * ranges whose capitals and small letters lie a fixed distance apart, then against runs of
 * neighbouring pairs, then against a switch of single exceptions. mappedText decodes the text and
 * applies such a mapping character by character. Folding makes two passes, to capitals and then to
 * small letters.
 */
#include "engine/core/letter_case.h"

#include <string_view>

#include "engine/core/utf8_characters.h"

namespace tarvona {

namespace {

bool within(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Runs of case pairs that sit side by side, capital first: in these the capital
// has an even code when capitalAtEven, an odd one otherwise.
bool inPairRun(char32_t c, bool& capitalAtEven) {
    // Ą is U+0104 and ą is U+0105, so here the capital is the even one.
    if (within(c, 0x100, 0x12F) || within(c, 0x132, 0x137) || within(c, 0x14A, 0x177) || within(c, 0x370, 0x373) ||
        within(c, 0x376, 0x377) || within(c, 0x3D8, 0x3EF) || within(c, 0x460, 0x481) || within(c, 0x48A, 0x4BF) ||
        within(c, 0x4D0, 0x52F)) {
        capitalAtEven = true;
        return true;
    }
    // Ł is U+0141 and ł is U+0142, so here the capital is the odd one.
    if (within(c, 0x139, 0x148) || within(c, 0x179, 0x17E) || within(c, 0x4C1, 0x4CE)) {
        capitalAtEven = false;
        return true;
    }
    return false;
}

// The single capital of a letter; c itself when it has none.
char32_t capitalOf(char32_t c) {
    // U+00F7 is the division sign in the middle of the letters, as U+00D7, the multiplication
    // sign, is among the capitals.
    if (within(c, 'a', 'z') || (within(c, 0xE0, 0xFE) && c != 0xF7)) return c - 32;
    // Final sigma, U+03C2, is left out because 32 below it there is no letter; the switch sends it
    // to the ordinary capital sigma.
    if (within(c, 0x3B1, 0x3CB) && c != 0x3C2) return c - 32;
    if (within(c, 0x430, 0x44F)) return c - 32;
    if (within(c, 0x450, 0x45F)) return c - 80;
    if (within(c, 0x3AD, 0x3AF)) return c - 37;
    if (within(c, 0x3CD, 0x3CE)) return c - 63;
    // These capitals lie above their small letters: U+037B gives U+03FD.
    if (within(c, 0x37B, 0x37D)) return c + 130;
    bool capitalAtEven = false;
    // For ą, U+0105, the code is odd while capitals are even, so the result is one less, U+0104; Ą
    // itself is returned unchanged.
    if (inPairRun(c, capitalAtEven)) return (c % 2 == 0) == capitalAtEven ? c : c - 1;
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
    // Only a first guess: U+0390 takes two bytes and its capital spelling six.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // This call moves i past the character; the loop has no step of its own.
        const char32_t c = nextUtf8Character(text, i);
        const std::u32string_view spelt = spelling(c);
        if (!spelt.empty()) {
            for (const char32_t part : spelt) appendUtf8Character(out, part);
        } else if (const char32_t changed = change(c); changed != c) {
            appendUtf8Character(out, changed);
        } else {
            // Copies the source bytes rather than encoding c again, so malformed input is not
            // rewritten.
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

}  // namespace

bool isUpperCaseLetter(char32_t c) { return smallOf(c) != c; }

// ß has no single capital and is recognised by its spelling; U+0138 is a small letter with no
// capital in either table, so it is named here.
bool isLowerCaseLetter(char32_t c) { return capitalOf(c) != c || !capitalSpelling(c).empty() || c == 0x138; }

std::string upperCaseText(std::string_view text) { return mappedText(text, capitalOf, capitalSpelling); }

std::string foldedText(std::string_view text) {
    // Going through capitals first joins small letters that share one: σ and ς both become Σ and
    // then σ, and ß becomes SS and then ss.
    return mappedText(upperCaseText(text), smallOf, [](char32_t) { return std::u32string_view(); });
}

}  // namespace tarvona
