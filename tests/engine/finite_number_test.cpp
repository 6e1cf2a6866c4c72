/*
 * Holds the conversions from an optional double to a finite double or an integer, where a value
 * that does not fit comes back empty instead of being clamped. finiteInteger drops a fraction,
 * while finiteWholeNumber refuses one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/finite_number.h"

namespace tarvona {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(FiniteNumber, NotANumberAndTheInfinitiesCountAsAbsent) {
    EXPECT_EQ(finiteNumber(2.5), 2.5);
    // -0.0 equals 0.0, so this line does not tell whether the sign survives.
    EXPECT_EQ(finiteNumber(-0.0), 0.0);
    EXPECT_EQ(finiteNumber(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
    EXPECT_FALSE(finiteNumber(std::nullopt));
    EXPECT_FALSE(finiteNumber(nan));
    EXPECT_FALSE(finiteNumber(infinity));
    EXPECT_FALSE(finiteNumber(-infinity));
}

TEST(FiniteNumber, AnIntegerIsTruncatedOnlyWhenFiniteAndInRange) {
    EXPECT_EQ(finiteInteger<int>(2.9), 2);
    EXPECT_EQ(finiteInteger<int>(-2.9), -2);
    // -2^31 is the lowest int and is accepted; 2^31 is one past the highest and is refused.
    EXPECT_EQ(finiteInteger<int>(-2147483648.0), std::numeric_limits<int>::min());
    EXPECT_FALSE(finiteInteger<int>(2147483648.0));
    EXPECT_FALSE(finiteInteger<int>(nan));
    EXPECT_FALSE(finiteInteger<int>(infinity));
    EXPECT_FALSE(finiteInteger<int>(std::nullopt));
    EXPECT_FALSE(finiteInteger<std::uint8_t>(-1.0));
}

TEST(FiniteNumber, AWholeNumberHasNoFraction) {
    EXPECT_EQ(finiteWholeNumber<std::int64_t>(42.0), 42);
    EXPECT_EQ(finiteWholeNumber<std::int64_t>(-0.0), 0);
    EXPECT_EQ(finiteWholeNumber<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(finiteWholeNumber<std::int64_t>(42.5));
    // 2^63 is one past the largest int64, and that largest value itself rounds to 2^63 as a
    // double. A check of the form value <= max would therefore let this through.
    EXPECT_FALSE(finiteWholeNumber<std::int64_t>(9223372036854775808.0));
    EXPECT_FALSE(finiteWholeNumber<std::int64_t>(nan));
    EXPECT_FALSE(finiteWholeNumber<std::int64_t>(-infinity));
    EXPECT_FALSE(finiteWholeNumber<std::int64_t>(std::nullopt));
}

}  // namespace
}  // namespace tarvona
