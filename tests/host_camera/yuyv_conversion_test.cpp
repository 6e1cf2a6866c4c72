/*
 * Tests the conversion of packed YUYV bytes to BGRA: the colour arithmetic, the walk over pixels
 * and padded rows, and the refusal of input whose sizes do not fit together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/camera/core/yuyv_conversion.h"

namespace tarvona::host {
namespace {

TEST(YuyvConversion, ConvertsStudioRangeColours) {
    struct Case {
        std::uint8_t y, u, v;
        std::uint8_t b, g, r;
    };
    // Luma runs from 16 to 235 and chroma is centred on 128. For red, 1.164 * (81 - 16) + 1.596 *
    // (240 - 128) is about 254, hence the tolerance of 2 below.
    const Case cases[] = {
        {16, 128, 128, 0, 0, 0},          // black
        {235, 128, 128, 255, 255, 255},   // white
        {81, 90, 240, 0, 0, 255},         // red
        {145, 54, 34, 0, 255, 0},         // green
        {41, 240, 110, 255, 0, 0},        // blue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Y " << int(c.y) << " U " << int(c.u) << " V " << int(c.v));
        // Four bytes hold two pixels that share one U and one V, so both must come out in the same
        // colour.
        const std::vector<std::uint8_t> pair{c.y, c.u, c.y, c.v};
        BgraImage image;
        ASSERT_TRUE(convertYuyvToBgra(pair.data(), pair.size(), 2, 1, 4, image));
        for (int pixel = 0; pixel < 2; ++pixel) {
            EXPECT_NEAR(image.pixels[pixel * 4 + 0], c.b, 2);
            EXPECT_NEAR(image.pixels[pixel * 4 + 1], c.g, 2);
            EXPECT_NEAR(image.pixels[pixel * 4 + 2], c.r, 2);
            EXPECT_EQ(image.pixels[pixel * 4 + 3], 255);
        }
    }
}

TEST(YuyvConversion, EachPixelKeepsItsOwnLumaAndRowsFollowTheStride) {
    // Two rows of 2 pixels, padded to 8 bytes a row.
    const std::vector<std::uint8_t> bytes{16, 128, 235, 128, 0xEE, 0xEE, 0xEE, 0xEE,
                                          235, 128, 16, 128};
    // The input is 8 + 4 = 12 bytes long: the last row may end without its padding. Reading on
    // into the 0xEE bytes would spoil the second row.
    BgraImage image;
    ASSERT_TRUE(convertYuyvToBgra(bytes.data(), bytes.size(), 2, 2, 8, image));
    EXPECT_EQ(image.stride, 8);
    EXPECT_EQ(image.pixels[0], 0);
    EXPECT_EQ(image.pixels[4], 255);
    EXPECT_EQ(image.pixels[8], 255);
    EXPECT_EQ(image.pixels[12], 0);
}

TEST(YuyvConversion, RefusesShortOrOddInput) {
    const std::vector<std::uint8_t> bytes(4 * 2 * 3 - 1, 128);
    BgraImage image;
    EXPECT_FALSE(convertYuyvToBgra(bytes.data(), bytes.size(), 4, 3, 8, image));  // one byte short
    EXPECT_FALSE(convertYuyvToBgra(bytes.data(), bytes.size(), 3, 1, 6, image));  // odd width
    EXPECT_FALSE(convertYuyvToBgra(bytes.data(), bytes.size(), 4, 1, 7, image));  // stride below 2 × width
    EXPECT_FALSE(convertYuyvToBgra(nullptr, 0, 0, 0, 0, image));
    // A refused call must leave the image untouched.
    EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
}  // namespace tarvona::host
