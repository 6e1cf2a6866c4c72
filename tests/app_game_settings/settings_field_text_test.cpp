/*
 * Checks the conversions between the text of a settings field and its number. The parsers give an
 * empty optional for refused text, and each table row pairs a text with the expected value or
 * std::nullopt.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/training/core/settings_field_text.h"

namespace tarvona {
namespace {

struct DecimalCase {
    const char* text;
    std::optional<double> value;
};

// Blanks around the number are dropped, but the rest must be used up entirely, so "2,5 min" is
// refused. Forms that C's strtod would accept, such as "inf", "nan" and "0x10", are refused, and
// so is "1e400", which is beyond the range of a double.
TEST(SettingsFieldText, DecimalFieldsTakeACommaOrAPointAndNothingElse) {
    for (const DecimalCase& c :
         {DecimalCase{"2,5", 2.5}, DecimalCase{"2.5", 2.5}, DecimalCase{"  3 ", 3.0}, DecimalCase{"+0,4", 0.4},
          DecimalCase{"-1", -1.0}, DecimalCase{"1e1", 10.0}, DecimalCase{"", std::nullopt},
          DecimalCase{"  ", std::nullopt}, DecimalCase{"abc", std::nullopt}, DecimalCase{"2,5 min", std::nullopt},
          DecimalCase{"1,2,3", std::nullopt}, DecimalCase{"inf", std::nullopt}, DecimalCase{"nan", std::nullopt},
          DecimalCase{"1e400", std::nullopt}, DecimalCase{"0x10", std::nullopt}, DecimalCase{"+-1", std::nullopt}}) {
        EXPECT_EQ(decimalFieldValue(c.text), c.value) << '"' << c.text << '"';
    }
}

struct IntegerCase {
    const char* text;
    std::optional<std::int64_t> value;
};

// A fraction is refused even when it is zero, as in "12.0". The row of twenty nines lies above the
// 64-bit maximum of about 9.2e18 and must be refused, not wrapped or clamped.
TEST(SettingsFieldText, IntegerFieldsTakeWholeDecimalNumbersOnly) {
    for (const IntegerCase& c :
         {IntegerCase{"12", 12}, IntegerCase{" 12 ", 12}, IntegerCase{"+3", 3}, IntegerCase{"-1", -1},
          IntegerCase{"12,5", std::nullopt}, IntegerCase{"12.0", std::nullopt}, IntegerCase{"", std::nullopt},
          IntegerCase{"x1", std::nullopt}, IntegerCase{"99999999999999999999", std::nullopt}}) {
        EXPECT_EQ(integerFieldValue(c.text), c.value) << '"' << c.text << '"';
    }
}

struct ListCase {
    const char* text;
    std::optional<std::vector<std::int64_t>> values;
};

// A run of separators counts as one, so "5,,2" gives 5 and 2. Separators alone give an empty list,
// not a refusal, while a single bad item refuses the whole list.
TEST(SettingsFieldText, AListSplitsAtRunsOfCommasSemicolonsAndBlanks) {
    using List = std::vector<std::int64_t>;
    for (const ListCase& c :
         {ListCase{"3;1 5,,2 6 4", List{3, 1, 5, 2, 6, 4}}, ListCase{"1, 2, 3", List{1, 2, 3}},
          ListCase{" ,; ", List{}}, ListCase{"1, two, 3", std::nullopt}, ListCase{"1.5, 2", std::nullopt}}) {
        EXPECT_EQ(integerListFieldValue(c.text), c.values) << '"' << c.text << '"';
    }
}

// The flag selects the decimal point over the comma. Whole values keep one decimal: 3.0 shows as
// "3,0".
TEST(SettingsFieldText, NumbersFirstShowInTheFormOfTheLanguage) {
    EXPECT_EQ(fieldDecimalText(3.0, false), "3,0");
    EXPECT_EQ(fieldDecimalText(0.4, false), "0,4");
    EXPECT_EQ(fieldDecimalText(2.5, false), "2,5");
    EXPECT_EQ(fieldDecimalText(3.0, true), "3.0");
    EXPECT_EQ(fieldDecimalText(2.5, true), "2.5");
}

}  // namespace
}  // namespace tarvona
