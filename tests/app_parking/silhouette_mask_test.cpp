/*
 * Tests a mask built from RGBA bytes that tells whether the pixel under a pair of fractions is
 * opaque enough to count. Picture prepares the bytes, and the tests cover the size check, the
 * alpha limit, positions outside the picture and rounding just below 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/parking/core/silhouette_mask.h"

namespace tarvona {
namespace {

// A transparent picture in straight RGBA with single pixels given an alpha.
struct Picture {
    int width;
    int height;
    // Uses width and height, so it must stay declared after them. Picture{10, 4} starts with 160
    // zero bytes.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0);

    Picture& alpha(int x, int y, std::uint8_t a) {
        // Rows follow one another, four bytes a pixel with alpha last: (3, 1) at width 10 is byte
        // (10 + 3) * 4 + 3 = 55.
        bytes[(std::size_t(y) * width + x) * 4 + 3] = a;
        return *this;
    }
    SilhouetteMask mask() const { return SilhouetteMask(width, height, bytes); }
};

TEST(SilhouetteMask, IsBuiltOnlyFromFourBytesAPixel) {
    EXPECT_THROW(SilhouetteMask(6, 5, std::vector<std::uint8_t>(6 * 5 * 4 - 1)), std::invalid_argument);
    EXPECT_THROW(SilhouetteMask(6, 5, std::vector<std::uint8_t>(6 * 5 * 4 + 4)), std::invalid_argument);
    EXPECT_THROW(SilhouetteMask(6, 5, std::vector<std::uint8_t>(6 * 5 * 3)), std::invalid_argument);
    EXPECT_THROW(SilhouetteMask(0, 5, {}), std::invalid_argument);
    // The product -2 * -5 * 4 is 40, just the bytes given, so the byte count alone can't reject
    // negative sides.
    EXPECT_THROW(SilhouetteMask(-2, -5, std::vector<std::uint8_t>(40)), std::invalid_argument);
    EXPECT_NO_THROW(SilhouetteMask(6, 5, std::vector<std::uint8_t>(6 * 5 * 4)));
}

TEST(SilhouetteMask, CountsAlpha128AndMoreAtThePixelUnderTheFractions) {
    const SilhouetteMask mask = Picture{10, 4}.alpha(3, 1, 128).alpha(7, 2, 127).alpha(0, 0, 255).mask();
    EXPECT_TRUE(mask.contains(0.3, 0.25));
    // 3.9 and 1.96 go down to pixel (3, 1); rounding would read the clear pixel (4, 2).
    EXPECT_TRUE(mask.contains(0.39, 0.49)) << "floor, not round";
    EXPECT_FALSE(mask.contains(0.4, 0.25));
    EXPECT_FALSE(mask.contains(0.75, 0.5)) << "alpha 127 is see-through";
    EXPECT_TRUE(mask.contains(0, 0));
}

TEST(SilhouetteMask, MissesOutsideThePicture) {
    // With every pixel opaque, a miss can only come from the position.
    Picture full{8, 8};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) full.alpha(x, y, 255);
    const SilhouetteMask mask = full.mask();
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    // Truncating -1e-12 would give pixel 0, NaN makes both x < 0 and x >= 1 false, and 1e300
    // doesn't fit an integer.
    for (const auto& [u, v] : {std::pair{1.0, 0.5}, {0.5, 1.0}, {-0.01, 0.5}, {0.5, -1e-12}, {nan, 0.5}, {0.5, nan}, {inf, 0.5},
                              {0.5, -inf}, {1e300, 0.5}}) {
        EXPECT_FALSE(mask.contains(u, v)) << u << ", " << v;
    }
}

// The largest fraction below 1 reads the last pixel of a side of any length,
// and never past it (ASan watches the buffer).
TEST(SilhouetteMask, TheLargestFractionBelowOneReadsTheLastPixel) {
    // Multiplied by 7 this stays just under 7, so the floor is 6, the last index.
    const double below = std::nextafter(1.0, 0.0);
    for (const auto& [w, h] : {std::pair{3, 3}, {1, 1}, {7, 49}, {301, 977}}) {
        Picture picture{w, h};
        EXPECT_FALSE(picture.mask().contains(below, below)) << w << " x " << h;
        // Only the last pixel has changed since the miss above, so a hit proves that it was the
        // one read.
        EXPECT_TRUE(picture.alpha(w - 1, h - 1, 200).mask().contains(below, below)) << w << " x " << h;
    }
}

}  // namespace
}  // namespace tarvona
