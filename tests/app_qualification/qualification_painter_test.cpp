/*
 * Renders the qualification target painter into an image and judges it by its pixels. One test
 * finds the board's edges by scanning for cream paper when no board rectangle is given. The other
 * compares a board without shots with the same board after one shot, so that just the hole's own
 * dark pixels are counted.
 */
#include "app/qualification/qualification_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "tests/support/painted_layer.h"

namespace tarvona {
namespace {

QImage paint(const QualificationTargetPainter& painter, QSize size) { return testing::paintedLayer(painter, size); }

bool cream(QRgb p) { return qAlpha(p) == 255 && qRed(p) > 195 && qGreen(p) > 190 && qBlue(p) > 170; }

ArenaShot shotAt(double x, double y) { return {.x = x, .y = y, .number = 1}; }

// Pixels that turned near-black where the board had none.
int newDarkPixels(const QImage& before, const QImage& after) {
    // The loop runs over the size of `after`, so both images must come from the same canvas size.
    int count = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb p = after.pixel(x, y);
            if (p != before.pixel(x, y) && qAlpha(p) > 200 && qGray(p) < 40) ++count;
        }
    }
    return count;
}

TEST(QualificationTargetPainter, WithoutABoardDrawsAWholeBoardCentredOnTheCanvas) {
    const QSize canvas(1000, 1000);
    const QImage image = paint(QualificationTargetPainter(std::nullopt, {}, false), canvas);
    // The paper down the centre line and across the middle.
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        if (!cream(image.pixel(500, y))) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    for (int x = 0; x < canvas.width(); ++x) {
        if (!cream(image.pixel(x, 700))) continue;
        if (left < 0) left = x;
        right = x;
    }
    // Expected paper rows run from 190 to 709, which is 520 high and centred on 450. The width
    // follows the 23:35 shape, about 341.7 pixels. Row 700 still crosses the paper, ten rows above
    // its lower edge.
    EXPECT_NEAR(bottom - top + 1, 520, 2);
    EXPECT_NEAR((top + bottom + 1) / 2.0, 450, 2);
    EXPECT_NEAR(right - left + 1, 520.0 * 23 / 35, 2);
    EXPECT_NEAR((left + right + 1) / 2.0, 500, 2);
}

TEST(QualificationTargetPainter, HolesAreClippedToTheBoard) {
    const QRectF board(100, 100, 800, 1200);  // holes of radius 6.4 with a rim of 9.6
    const QSize canvas(1000, 1400);
    const QImage clean = paint(QualificationTargetPainter(board, {}, false), canvas);
    const int whole = newDarkPixels(clean, paint(QualificationTargetPainter(board, {shotAt(0.5, 0.62)}, false), canvas));
    const int corner = newDarkPixels(clean, paint(QualificationTargetPainter(board, {shotAt(0, 0)}, false), canvas));
    const int outside = newDarkPixels(clean, paint(QualificationTargetPainter(board, {shotAt(-0.05, 0.5)}, false), canvas));
    // A full hole covers about 128.7 pixels. Centred on the board's corner, just a quarter of it
    // lies inside. The shot at x = -0.05 lands 40 pixels left of the board, further than its 9.6
    // rim reaches.
    EXPECT_NEAR(whole, M_PI * 6.4 * 6.4, 20);
    EXPECT_NEAR(double(corner) / whole, 0.25, 0.06);
    EXPECT_EQ(outside, 0);
    // Shots without a place leave no hole.
    EXPECT_EQ(paint(QualificationTargetPainter(board, {ArenaShot{.number = 1}}, false), canvas), clean);
}

}  // namespace
}  // namespace tarvona
