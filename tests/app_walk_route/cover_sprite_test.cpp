/*
 * Checks the function that finds a sprite's opaque rectangle and the one that reads alpha inside
 * it, using byte buffers made by hand. coverSpriteBounds() either gives a past-last rectangle or
 * refuses the sprite; coverSpriteAlpha() then takes that rectangle with the same bytes and
 * fractions across it. For the bounds, alpha 7 or less counts as transparent and 8 or more as
 * opaque.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/walk_route/core/cover_sprite.h"

namespace tarvona {
namespace {

// Straight RGBA bytes of a sprite, every pixel at one alpha.
std::vector<std::uint8_t> sprite(int width, int height, std::uint8_t alpha) {
    std::vector<std::uint8_t> bytes(std::size_t(width) * height * 4, 0);
    for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = alpha;
    return bytes;
}

void setAlpha(std::vector<std::uint8_t>& bytes, int width, int x, int y, std::uint8_t alpha) {
    // Four bytes a pixel, row by row, with alpha last: x 3, y 2 in a width of 10 is byte 95.
    bytes[(std::size_t(y) * width + x) * 4 + 3] = alpha;
}

TEST(CoverSprite, IsRefusedWithoutATenthOfItsPixelsTransparent) {
    EXPECT_FALSE(coverSpriteBounds(10, 10, sprite(10, 10, 255)));

    // Exactly 10 of 100 pixels at alpha 7 or less passes; 9 does not.
    auto bytes = sprite(10, 10, 255);
    // Alternating 0 and 7 along the top row makes ten transparent pixels, so the bounds start at
    // row 1.
    for (int x = 0; x < 10; ++x) setAlpha(bytes, 10, x, 0, x % 2 == 0 ? 0 : 7);
    EXPECT_EQ(coverSpriteBounds(10, 10, bytes), (CoverBounds{0, 1, 10, 10}));
    setAlpha(bytes, 10, 9, 0, 8);
    EXPECT_FALSE(coverSpriteBounds(10, 10, bytes));
}

TEST(CoverSprite, IsRefusedWhenItsOpaquePixelsSpanOneColumnOrOneRow) {
    struct Case {
        const char* what;
        int left, right, top, bottom;  // the opaque block, past-last
        bool accepted;
    };
    for (const Case c : {Case{"one column", 4, 5, 2, 8, false}, {"one row", 2, 8, 4, 5, false}, {"one pixel", 3, 4, 3, 4, false},
                         {"two by two", 3, 5, 3, 5, true}}) {
        auto bytes = sprite(10, 10, 0);
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) setAlpha(bytes, 10, x, y, 255);
        const auto bounds = coverSpriteBounds(10, 10, bytes);
        EXPECT_EQ(bounds.has_value(), c.accepted) << c.what;
        if (bounds) EXPECT_EQ(*bounds, (CoverBounds{c.left, c.top, c.right, c.bottom})) << c.what;
    }
    EXPECT_FALSE(coverSpriteBounds(10, 10, sprite(10, 10, 0))) << "nothing opaque";
    EXPECT_FALSE(coverSpriteBounds(10, 10, sprite(10, 9, 0))) << "bytes of another size";
}

TEST(CoverSprite, ABorderOfAlpha8CountsAsOpaque) {
    auto bytes = sprite(20, 20, 0);
    // The border takes 76 of 400 pixels, which leaves 324 transparent and passes the one-tenth
    // rule.
    for (int i = 0; i < 20; ++i) {
        setAlpha(bytes, 20, i, 0, 8);
        setAlpha(bytes, 20, i, 19, 8);
        setAlpha(bytes, 20, 0, i, 8);
        setAlpha(bytes, 20, 19, i, 8);
    }
    EXPECT_EQ(coverSpriteBounds(20, 20, bytes), (CoverBounds{0, 0, 20, 20}));
}

TEST(CoverSprite, AlphaAddressesTheOpaqueBounds) {
    auto bytes = sprite(10, 10, 0);
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 9; ++x) setAlpha(bytes, 10, x, y, 100);
    setAlpha(bytes, 10, 3, 2, 201);  // the bounds' top-left pixel
    setAlpha(bytes, 10, 8, 5, 202);  // their bottom-right pixel
    const CoverBounds bounds = *coverSpriteBounds(10, 10, bytes);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(coverSpriteAlpha(10, bytes, bounds, 0, 0), 201);
    // The bounds are 6 × 4 from column 3, row 2, so half way is column 6, row 4.
    EXPECT_EQ(coverSpriteAlpha(10, bytes, bounds, 0.5, 0.5), 100);
    // The largest double below 1 still falls on the last column and row; 1 itself is outside, as
    // the range is half open.
    const double below = std::nextafter(1.0, 0.0);
    EXPECT_EQ(coverSpriteAlpha(10, bytes, bounds, below, below), 202);
    for (const auto [u, v] : {std::pair{1.0, 0.5}, {0.5, 1.0}, {-0.01, 0.5}, {inf, 0.5}, {0.5, std::nan("")}})
        EXPECT_EQ(coverSpriteAlpha(10, bytes, bounds, u, v), 0) << u << " " << v;
}

}  // namespace
}  // namespace tarvona
