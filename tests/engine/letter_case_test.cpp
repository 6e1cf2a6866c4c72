/*
 * Checks upper-casing, folding and letter classification for Latin, Greek and Cyrillic text in
 * UTF-8. Folding brings spellings that differ by case to one form, so it goes further than
 * lower-casing: ß becomes ss, ς becomes σ, and both ı and İ become i.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/letter_case.h"

namespace tarvona {
namespace {

struct CaseRow {
    const char* text;
    const char* capitals;
    const char* folded;
};

TEST(LetterCase, CapitalsAndFoldedFormsOfLatinGreekAndCyrillic) {
    const CaseRow rows[] = {
        {"ćwiczenia łąka", "ĆWICZENIA ŁĄKA", "ćwiczenia łąka"},
        {"Zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń"},
        {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń"},
        {"ipsc 15 m / no-shoot", "IPSC 15 M / NO-SHOOT", "ipsc 15 m / no-shoot"},
        {"Straße", "STRASSE", "strasse"},
        {"ÿ àé Ĺľ ſ ı İ", "Ÿ ÀÉ ĹĽ S I İ", "ÿ àé ĺľ s i i"},
        {"Ελλάδα ς όψη", "ΕΛΛΆΔΑ Σ ΌΨΗ", "ελλάδα σ όψη"},
        {"Щит ёлка Ґґ Ӂӂ", "ЩИТ ЁЛКА ҐҐ ӁӁ", "щит ёлка ґґ ӂӂ"},
        {"漢字 😀 ×÷", "漢字 😀 ×÷", "漢字 😀 ×÷"},
    };
    for (const CaseRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(upperCaseText(row.text), row.capitals);
        EXPECT_EQ(foldedText(row.text), row.folded);
        // Folding the capitals must give the same text as folding the original, or a comparison
        // that ignores case would miss matches.
        EXPECT_EQ(foldedText(row.capitals), row.folded);
    }
}

TEST(LetterCase, BrokenBytesAreKept) {
    // The byte ff is never valid in UTF-8, and the last c3 starts a two-byte letter that is cut
    // off. The ł between them shows that decoding picks up again after a bad byte.
    const std::string broken = std::string("a\xff", 2) + "ł" + std::string("\xc3", 1);
    EXPECT_EQ(upperCaseText(broken), std::string("A\xff", 2) + "Ł" + std::string("\xc3", 1));
    EXPECT_EQ(foldedText(upperCaseText(broken)), broken);
}

TEST(LetterCase, TellsSmallLettersFromCapitals) {
    // ĸ has no capital in Unicode and ß becomes two letters, so comparing a letter with its upper
    // case would not be enough.
    for (const char32_t small : {U'a', U'ą', U'ł', U'ż', U'ß', U'ĸ', U'ÿ', U'ς', U'ω', U'я', U'ђ', U'ӂ'}) {
        EXPECT_TRUE(isLowerCaseLetter(small)) << std::hex << unsigned(small);
        EXPECT_FALSE(isUpperCaseLetter(small)) << std::hex << unsigned(small);
    }
    for (const char32_t capital : {U'A', U'Ą', U'Ł', U'Ż', U'Ÿ', U'Σ', U'Ω', U'Я', U'Ђ', U'Ӂ', U'Ӏ'}) {
        EXPECT_TRUE(isUpperCaseLetter(capital)) << std::hex << unsigned(capital);
        EXPECT_FALSE(isLowerCaseLetter(capital)) << std::hex << unsigned(capital);
    }
    // × and ÷ lie 32 apart among the Latin-1 letters, just like a capital and its small letter,
    // but are not a pair.
    for (const char32_t none : {U'1', U'-', U' ', U'×', U'÷', U'漢', U'\u02BC'}) {
        EXPECT_FALSE(isUpperCaseLetter(none)) << std::hex << unsigned(none);
        EXPECT_FALSE(isLowerCaseLetter(none)) << std::hex << unsigned(none);
    }
}

}  // namespace
}  // namespace tarvona
