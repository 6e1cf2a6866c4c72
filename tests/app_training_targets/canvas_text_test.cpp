/*
 * Paints the same four letters with and without letter spacing and compares the columns they
 * cover.
 */
#include "app/ui/canvas_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace tarvona {
namespace {

// The leftmost and rightmost painted columns of a line centred at x 200.
std::pair<int, int> paintedColumns(double letterSpacing) {
    QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished before the pixels are read.
        QPainter canvas(&image);
        canvas.setRenderHint(QPainter::Antialiasing);
        paintText(canvas, QStringLiteral("HHHH"), QPointF(200, 50), TextAnchor::centre,
                  {.colour = 0xFFFFFFFF, .size = 20, .letterSpacing = letterSpacing});
    }
    // Both bounds start inverted, so the first painted pixel sets them; a blank picture gives
    // {400, -1}.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return {left, right};
}

TEST(CanvasText, LetterSpacingWidensTheGapsAndKeepsTheLineCentred) {
    const auto [left, right] = paintedColumns(0);
    const auto [spacedLeft, spacedRight] = paintedColumns(5);
    EXPECT_NEAR((spacedRight - spacedLeft) - (right - left), 3 * 5, 1.5);  // three gaps between four letters
    // Spacing counted after the last letter too would move the middle by 2.5 pixels, beyond the
    // tolerance of 1.
    EXPECT_NEAR((spacedLeft + spacedRight) / 2.0, (left + right) / 2.0, 1.0);
}

}  // namespace
}  // namespace tarvona
