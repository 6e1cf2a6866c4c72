/*
 * Checks the colour matrix chosen for a strength and then the packed ARGB pixels it produces. The
 * matrix tests pin the coefficients, and the pixel tests derive their expected bytes from them,
 * through a one-pixel helper or a filter applied to whole buffers. Pixels are premultiplied, so a
 * colour byte must not exceed its alpha. The last test ties the two ways of calling together by
 * demanding identical bits from a bulk call and from single calls.
 */
#include "app/calibration/core/projection_colour_filter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvona {
namespace {

void expectMatrixNear(const ColourMatrix& actual, const ColourMatrix& expected) {
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "entry " << i;
}

// The matrix has rows of five entries, the fifth being the offset. Strengths 0.25 and 0.75 lie
// midway between two constant matrices: entry 0 is 0.2 at strength 0 and 0.14 at 0.25, which puts
// 0.08 at 0.5. Strengths outside 0..1 take the nearer end, and NaN takes strength 0.
TEST(ProjectionColourFilter, MatrixInterpolatesBetweenTheThreeConstantMatrices) {
    struct Case {
        double strength;
        double first, seventh;
    };
    for (const Case& c : {Case{0.25, 0.14, 0.695}, Case{0.75, 0.06, 0.495}}) {
        const ColourMatrix m = ProjectionColourFilter::matrixForStrength(c.strength);
        EXPECT_NEAR(m[0], c.first, 1e-12);
        EXPECT_NEAR(m[6], c.seventh, 1e-12);
        EXPECT_DOUBLE_EQ(m[18], 1.0);  // alpha is kept
        EXPECT_DOUBLE_EQ(m[4], 0.0);   // no offset
    }
    expectMatrixNear(ProjectionColourFilter::matrixForStrength(0), ProjectionColourFilter::strength0());
    expectMatrixNear(ProjectionColourFilter::matrixForStrength(0.5), ProjectionColourFilter::strengthHalf());
    expectMatrixNear(ProjectionColourFilter::matrixForStrength(1), ProjectionColourFilter::strength1());
    expectMatrixNear(ProjectionColourFilter::matrixForStrength(-0.3), ProjectionColourFilter::strength0());
    expectMatrixNear(ProjectionColourFilter::matrixForStrength(1.7), ProjectionColourFilter::strength1());
    expectMatrixNear(ProjectionColourFilter::matrixForStrength(std::nan("")), ProjectionColourFilter::strength0());
}

std::uint32_t filtered(double strength, std::uint32_t pixel) {
    ProjectionColourFilter filter(strength);
    std::uint32_t out = 0;
    filter.apply(&pixel, &out, 1);
    return out;
}

TEST(ProjectionColourFilter, WhiteLosesRedAsTheStrengthGrows) {
    struct Case {
        double strength;
        std::uint32_t red;  // 0.46, 0.2 and 0.11 of 255
    };
    for (const Case& c : {Case{0, 117}, Case{0.5, 51}, Case{1, 28}}) {
        SCOPED_TRACE(c.strength);
        const std::uint32_t out = filtered(c.strength, 0xFFFFFFFF);
        EXPECT_EQ(out >> 24, 0xFFu);
        EXPECT_EQ((out >> 16) & 0xFF, c.red);
        // Green and blue: the row sums of 255, capped at 255.
        const ColourMatrix m = ProjectionColourFilter::matrixForStrength(c.strength);
        // A tolerance of one level absorbs rounding. The cap matters because a row sum can exceed
        // 1, as green does at strength 0 with 1.32.
        EXPECT_NEAR(double((out >> 8) & 0xFF), std::min(255.0, (m[5] + m[6] + m[7]) * 255), 1.0);
        EXPECT_NEAR(double(out & 0xFF), std::min(255.0, (m[10] + m[11] + m[12]) * 255), 1.0);
    }
}

TEST(ProjectionColourFilter, PureRedMapsThroughTheFirstColumn) {
    // Strength 0: red 0.2, green 0.38, blue 0.1 of 200.
    EXPECT_EQ(filtered(0, 0xFFC80000), 0xFF284C14u);
}

TEST(ProjectionColourFilter, KeepsAlphaAndStaysPremultiplied) {
    // Half-transparent premultiplied white: green would be 1.32 × 128, capped at alpha.
    const std::uint32_t out = filtered(0, 0x80808080);
    EXPECT_EQ(out >> 24, 0x80u);
    EXPECT_EQ((out >> 8) & 0xFF, 0x80u);
    // 58.88 gives 59, so the filter rounds to nearest instead of cutting off the fraction.
    EXPECT_EQ((out >> 16) & 0xFF, 59u);  // 0.46 × 128
    EXPECT_EQ(filtered(0.7, 0x00000000), 0x00000000u);
}

TEST(ProjectionColourFilter, FiltersInPlaceAndFollowsANewStrength) {
    ProjectionColourFilter filter(0);
    std::vector<std::uint32_t> pixels(1000, 0xFFFFFFFF);
    // The filter starts at strength 0, so a matrix left over from construction would show as red
    // 117 instead of 28.
    filter.setStrength(1);
    filter.apply(pixels.data(), pixels.data(), pixels.size());
    for (std::uint32_t p : pixels) ASSERT_EQ(p, filtered(1, 0xFFFFFFFF));
}

TEST(ProjectionColourFilter, BulkAndSinglePixelsGiveTheSameBits) {
    // Premultiplied pixels of every kind, in a count that leaves a remainder.
    std::vector<std::uint32_t> pixels(4099);
    std::uint32_t seed = 12345;
    for (std::uint32_t& p : pixels) {
        // Unsigned arithmetic wraps, which makes the pixel sequence the same on each run and
        // failures repeatable.
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t a = seed >> 24;
        // Scaling by alpha keeps the colour at or below it: level 255 with alpha 128 gives 128.
        const auto level = [&](int shift) { return ((seed >> shift) & 0xFF) * a / 255; };
        p = a << 24 | level(0) << 16 | level(8) << 8 | level(16);
    }
    pixels[0] = 0xFFFFFFFF;
    pixels[1] = 0x00000000;
    for (double strength : {0.0, 0.3, 0.5, 1.0}) {
        SCOPED_TRACE(strength);
        ProjectionColourFilter filter(strength);
        std::vector<std::uint32_t> bulk(pixels.size());
        filter.apply(pixels.data(), bulk.data(), pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            std::uint32_t single = 0;
            filter.apply(&pixels[i], &single, 1);
            ASSERT_EQ(bulk[i], single) << "pixel " << i;
            // Red above alpha would no longer be a valid premultiplied pixel.
            ASSERT_LE((bulk[i] >> 16) & 0xFF, bulk[i] >> 24);
        }
    }
}

}  // namespace
}  // namespace tarvona
