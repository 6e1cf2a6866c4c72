/*
 * Encodes BGRA frames with encodeBgraPng, reads the PNG back with Qt and compares it pixel by
 * pixel with the source. Frames that cannot be read must give an empty result instead.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <vector>

#include "host/diagnostics/bgra_png.h"

namespace tarvona::host {
namespace {

QImage decoded(const std::string& png) {
    return QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
}

TEST(BgraPng, KeepsEveryPixelOfFramesOfAnyShape) {
    struct Case {
        int width;
        int height;
        int padding;  // bytes after each row
    };
    // The shapes include padded rows: 5 pixels with 12 spare bytes give a stride of 32, of which
    // 20 bytes are picture.
    for (const Case c : {Case{1, 1, 0}, Case{7, 3, 0}, Case{5, 4, 12}, Case{300, 2, 4}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "+" << c.padding);
        const int stride = 4 * c.width + c.padding;
        // The padding keeps 0xEE, so an encoder that took rows as packed would produce wrong
        // pixels.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride * c.height), 0xEE);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                std::uint8_t* pixel = bytes.data() + y * stride + 4 * x;
                // The casts wrap in the 300-pixel row: at x = 37, y = 0 blue is 259 and is stored
                // as 3.
                pixel[0] = static_cast<std::uint8_t>(x * 7 + y);    // blue
                pixel[1] = static_cast<std::uint8_t>(x * 3 + 100);  // green
                pixel[2] = static_cast<std::uint8_t>(255 - x - y);  // red
                pixel[3] = 17;                                      // alpha, left out
            }
        }
        const BgraFrame frame{bytes.data(), bytes.size(), c.width, c.height, stride};
        const QImage image = decoded(encodeBgraPng(frame));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.width(), c.width);
        ASSERT_EQ(image.height(), c.height);
        EXPECT_FALSE(image.hasAlphaChannel());
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t* pixel = frame.pixel(x, y);
                // qRgb sets alpha to 255, so the 17 in the source must not come through.
                ASSERT_EQ(image.pixel(x, y), qRgb(pixel[2], pixel[1], pixel[0])) << x << "," << y;
            }
        }
    }
}

TEST(BgraPng, AFrameThatCannotBeReadGivesNothing) {
    std::vector<std::uint8_t> bytes(16, 0);
    // Three rows of 8 bytes need 24 bytes, but only 16 are there.
    EXPECT_TRUE(encodeBgraPng(BgraFrame{bytes.data(), bytes.size(), 2, 3, 8}).empty());  // too few bytes
    EXPECT_TRUE(encodeBgraPng(BgraFrame{bytes.data(), bytes.size(), 0, 1, 8}).empty());
}

}  // namespace
}  // namespace tarvona::host
