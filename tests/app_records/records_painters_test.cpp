/*
 * Paints the sparkline and the target zones into off-screen images and checks them pixel by pixel.
 * Small helpers turn an image into rows, counts or a yes or no, and the tests compare these with
 * coordinates worked out from the image size. Tolerances leave room for antialiased edges. Where
 * two painter states must look identical, whole images are compared instead.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <vector>

#include "app/ui/sparkline_painter.h"
#include "app/training/target_zone_painter.h"
#include "tests/support/painted_layer.h"

namespace tarvona {
namespace {

using testing::paintedLayer;

// Colours as painted, without premultiplication.
QColor colourAt(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Faint pixels are refused before the colours are compared, because a nearly transparent pixel
// carries little usable colour. The tolerance applies to red, green and blue separately, not to
// their sum.
bool near(QColor colour, QRgb wanted, int tolerance = 40) {
    const QColor target = QColor::fromRgba(wanted);
    return colour.alpha() > 100 && std::abs(colour.red() - target.red()) <= tolerance &&
           std::abs(colour.green() - target.green()) <= tolerance && std::abs(colour.blue() - target.blue()) <= tolerance;
}

// The rows of one column where the sparkline's gold shows.
std::vector<int> goldRows(const QImage& image, int x) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        // The wider tolerance of 60 lets in edge pixels where the line blends with whatever lies
        // beneath it.
        if (near(colourAt(image, x, y), SparklinePainter::lineColour, 60)) rows.push_back(y);
    }
    return rows;
}

// The rows where anything at all is painted.
std::vector<int> paintedRows(const QImage& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                rows.push_back(y);
                // One painted pixel is enough, and leaving the inner loop here keeps each row in
                // the list only once.
                break;
            }
        }
    }
    return rows;
}

double meanOf(const std::vector<int>& rows) {
    double sum = 0;
    for (int row : rows) sum += row;
    // The -1 for an empty list is more than 1.5 away from every expected row, so a missing line
    // fails the comparison instead of dividing by zero.
    return rows.empty() ? -1 : sum / double(rows.size());
}

const QSize strip(240, 28);

TEST(SparklinePainter, FewerThanTwoValuesDrawOnlyTheBaseline) {
    // No value and one value behave alike, since a line needs two points.
    for (const std::vector<double>& values : {std::vector<double>{}, std::vector<double>{4.2}}) {
        const QImage image = paintedLayer(SparklinePainter(values), strip);
        const std::vector<int> rows = paintedRows(image);
        ASSERT_FALSE(rows.empty());
        // A line 1 pixel wide centred on h − 3, across the whole width.
        EXPECT_GE(rows.front(), strip.height() - 4);
        // The line is centred on 28 - 3 = 25 and covers 24.5 to 25.5, so antialiasing touches rows
        // 24 and 25 and no others.
        EXPECT_LE(rows.back(), strip.height() - 3);
        EXPECT_GT(qAlpha(image.pixel(0, strip.height() - 3)), 0);
        EXPECT_GT(qAlpha(image.pixel(strip.width() - 1, strip.height() - 3)), 0);
        EXPECT_TRUE(goldRows(image, strip.width() / 2).empty());
    }
}

TEST(SparklinePainter, ValuesAreScaledBetweenTheMarginsWithLargerValuesHigher) {
    // The smallest value lies on 28 - 4 = 24 and the largest on 4, a span of 20 pixels. For 0, 5,
    // 10 the middle value lands on 24 - 5 / 10 * 20 = 14. For 1 and 1.00005 the range is taken as
    // 1, so the rise is about 0.001 pixel. Scaled by its true range, the line would climb to 4 and
    // magnify noise.
    const struct {
        const char* name;
        std::vector<double> values;
        double leftRow, middleRow, rightRow;  // the line's centre, h = 28
    } cases[] = {
        {"equal values lie 4 px above the bottom", {3, 3, 3}, 24, 24, 24},
        {"a range under 0.0001 counts as 1", {1, 1.00005}, 24, 24, 24},
        {"rising", {0, 5, 10}, 24, 14, 4},
        {"falling times are not turned over", {2.5, 1.5, 0.5}, 4, 14, 24},
        {"negative values", {-10, 0, -5}, 24, 4, 14},
    };
    for (const auto& c : cases) {
        const QImage image = paintedLayer(SparklinePainter(c.values), strip);
        // The probes sit 2 pixels inside the edges, where a slope of 10 rows over 120 columns has
        // moved the line by less than a fifth of a row.
        EXPECT_NEAR(meanOf(goldRows(image, 2)), c.leftRow, 1.5) << c.name;
        EXPECT_NEAR(meanOf(goldRows(image, strip.width() / 2)), c.middleRow, 1.5) << c.name;
        EXPECT_NEAR(meanOf(goldRows(image, strip.width() - 3)), c.rightRow, 1.5) << c.name;
        // Even at a peak or a trough the thickness of the line has to stay inside the strip, not
        // only its centre.
        for (int y : goldRows(image, strip.width() / 2)) {
            EXPECT_GE(y, 2) << c.name;
            EXPECT_LE(y, strip.height() - 2) << c.name;
        }
    }
}

TEST(SparklinePainter, TwoValuesJoinTheLeftEdgeToTheRightEdge) {
    const QImage image = paintedLayer(SparklinePainter({1, 2}), strip);
    EXPECT_FALSE(goldRows(image, 0).empty());
    EXPECT_FALSE(goldRows(image, strip.width() - 1).empty());
    // Samples every 20 columns show that the line has no gaps between its ends.
    for (int x = 0; x < strip.width(); x += 20) EXPECT_FALSE(goldRows(image, x).empty()) << x;
}

TEST(SparklinePainter, RepaintsOnlyForOtherValues) {
    const SparklinePainter painter({1, 2, 3});
    // Equal contents in separate painter objects must not cause a repaint, so the values are
    // compared and not the objects' identity.
    EXPECT_FALSE(SparklinePainter({1, 2, 3}).shouldRepaint(painter));
    EXPECT_TRUE(SparklinePainter({1, 2}).shouldRepaint(painter));
    EXPECT_TRUE(SparklinePainter({1, 2, 4}).shouldRepaint(painter));
}

CustomTargetZone zone(CustomZoneShape shape, Rect bounds, CustomZoneRole role = CustomZoneRole::score,
                      std::vector<Point> vertices = {}) {
    CustomTargetZone z;
    z.name = "A";
    z.shape = shape;
    z.bounds = bounds;
    z.role = role;
    z.vertices = std::move(vertices);
    return z;
}

const QSize canvas(400, 300);

// Only alpha is looked at, so a pixel of any colour counts as painted once it is not fully
// transparent.
bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) return false;
        }
    }
    return true;
}

TEST(TargetZonePainter, NothingToShowDrawsNothing) {
    TargetZonePainter painter;
    EXPECT_TRUE(blank(paintedLayer(painter, canvas)));
    // A selected index of 0 with no zones points past the end of the list, and the painter has to
    // cope with that without drawing.
    painter.selectedIndex = 0;
    EXPECT_TRUE(blank(paintedLayer(painter, canvas)));
}

// The middle of the zone's box, (100, 60) to (300, 240) on the canvas.
const Rect box{0.25, 0.2, 0.75, 0.8};

TEST(TargetZonePainter, OutlinesEachShapeInItsRoleColour) {
    // On the canvas the corners are (100, 240), (300, 240) and (300, 60). The side that closes the
    // triangle runs through (200, 150), so the probe there also shows that a stored polygon is
    // closed.
    const std::vector<Point> triangle{{0.25, 0.8}, {0.75, 0.8}, {0.75, 0.2}};
    const struct {
        const char* name;
        CustomTargetZone zone;
        QRgb colour;
        QPoint onOutline;
        QPoint outside;  // inside the box, outside the shape, away from the label
    } cases[] = {
        {"rectangle", zone(CustomZoneShape::rectangle, box), TargetZonePainter::scoreColour, {100, 150}, {50, 150}},
        {"ellipse", zone(CustomZoneShape::ellipse, box, CustomZoneRole::noShoot), TargetZonePainter::noShootColour,
         {100, 150}, {297, 237}},
        {"polygon", zone(CustomZoneShape::polygon, box, CustomZoneRole::obstacle, triangle),
         TargetZonePainter::obstacleColour, {200, 150}, {110, 130}},
    };
    for (const auto& c : cases) {
        TargetZonePainter painter;
        painter.zones = {c.zone};
        const QImage image = paintedLayer(painter, canvas);
        EXPECT_TRUE(near(colourAt(image, c.onOutline.x(), c.onOutline.y()), c.colour)) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(c.outside)), 0) << c.name;
        // The faint fill inside the shape.
        const QColor inside = colourAt(image, 250, 200);
        EXPECT_NEAR(inside.alphaF(), TargetZonePainter::fillOpacity, 0.02) << c.name;
        // The label's dark box sits at the top-left corner of the bounds, also for the polygon.
        int dark = 0;
        for (int y = 61; y < 72; ++y) {
            for (int x = 101; x < 112; ++x) {
                const QColor pixel = colourAt(image, x, y);
                if (pixel.alpha() > 150 && pixel.lightness() < 40) ++dark;
            }
        }
        EXPECT_GT(dark, 10) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(98, 58)), 0) << c.name;
    }
}

// The painted pixels of one row across the left edge of the box.
int strokePixels(const QImage& image) {
    int count = 0;
    // Thirteen columns around x = 100 are wide enough for either stroke. The fill stays out of the
    // count only while its alpha is at most 100.
    for (int x = 94; x <= 106; ++x) count += colourAt(image, x, 150).alpha() > 100 ? 1 : 0;
    return count;
}

TEST(TargetZonePainter, TheSelectedZoneIsFilledAndStrokedMoreStrongly) {
    TargetZonePainter painter;
    painter.zones = {zone(CustomZoneShape::rectangle, box)};
    const QImage plain = paintedLayer(painter, canvas);
    painter.selectedIndex = 0;
    const QImage selected = paintedLayer(painter, canvas);
    // The centre of the box is far from stroke and label, so the two opacities can be read there
    // directly.
    EXPECT_NEAR(colourAt(selected, 200, 150).alphaF(), TargetZonePainter::selectedFillOpacity, 0.02);
    EXPECT_NEAR(colourAt(plain, 200, 150).alphaF(), TargetZonePainter::fillOpacity, 0.02);
    EXPECT_GT(strokePixels(selected), strokePixels(plain));
    EXPECT_GE(strokePixels(selected), 3);
}

TEST(TargetZonePainter, TheDraggedZoneComesAfterTheStoredZones) {
    const CustomTargetZone first = zone(CustomZoneShape::rectangle, {0.05, 0.05, 0.4, 0.4});
    const CustomTargetZone dragged = zone(CustomZoneShape::ellipse, {0.5, 0.5, 0.9, 0.9});
    // Numbered and highlighted exactly as if it were stored one past the last zone.
    for (const int selectedIndex : {-1, 0, 1, 2}) {
        TargetZonePainter stored;
        stored.zones = {first, dragged};
        stored.selectedIndex = selectedIndex;
        TargetZonePainter dragging;
        dragging.zones = {first};
        dragging.dragZone = dragged;
        dragging.selectedIndex = selectedIndex;
        EXPECT_EQ(paintedLayer(dragging, canvas), paintedLayer(stored, canvas)) << selectedIndex;
    }
    // Equal images alone would also result if the highlight were left out of both painters. This
    // part proves that selecting index 1 visibly changes the dragged zone.
    TargetZonePainter dragging;
    dragging.zones = {first};
    dragging.dragZone = dragged;
    const QImage unselected = paintedLayer(dragging, canvas);
    dragging.selectedIndex = 1;
    EXPECT_NE(paintedLayer(dragging, canvas), unselected);
}

TEST(TargetZonePainter, PolygonInProgressIsAnOpenWhitePathWithDots) {
    const auto white = [](const QImage& image, int x, int y) { return near(colourAt(image, x, y), 0xFFFFFFFF, 30); };
    TargetZonePainter single;
    single.polygonPoints = {{0.5, 0.5}};
    const QImage dot = paintedLayer(single, canvas);
    EXPECT_TRUE(white(dot, 200, 150));
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(dot.pixel(x, y)) > 0) {
                // Distances are taken from pixel centres. A pixel touched by a circle of radius 4
                // has its centre at most about 4.71 away, so 5 allows for antialiasing and nothing
                // larger.
                EXPECT_LE(std::hypot(x + 0.5 - 200, y + 0.5 - 150), 5.0) << x << "," << y;
            }
        }
    }

    TargetZonePainter corner;
    // The points fall on (100, 75), (300, 75) and (300, 225). A closing side would pass through
    // (200, 150), the midpoint between first and last, which is why that pixel has to stay empty.
    corner.polygonPoints = {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}};
    const QImage path = paintedLayer(corner, canvas);
    EXPECT_TRUE(white(path, 200, 75));   // along the first side
    EXPECT_TRUE(white(path, 300, 150));  // along the second side
    EXPECT_EQ(qAlpha(path.pixel(200, 150)), 0);  // not closed back to the first point
    EXPECT_TRUE(white(path, 100, 77));  // a dot of radius 4 on each point, beside the line
    EXPECT_TRUE(white(path, 302, 225));
}

}  // namespace
}  // namespace tarvona
