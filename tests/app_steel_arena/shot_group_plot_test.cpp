/*
 * Checks how placed shots become a picture: first the geometry, then the pixels painted from it.
 * The cases build shots, wrap them in a finished "rings" session and hand that to the plot.
 * Positions are in target units, where the target's edge lies 1 from the centre and y grows
 * downwards. The painting case asks the geometry where things should be and then reads those
 * pixels, so it relies on both using the same scale for the same size.
 */
#include "app/scene/shot_group_plot.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace tarvona {
namespace {

// Leaving out either coordinate makes a shot that has no place on the plot. The target is
// independent of the position, so a shot can be placed and still have hit nothing.
ArenaShot placed(int number, std::optional<int> target, std::optional<double> x, std::optional<double> y) {
    return {.x = x, .y = y, .number = number, .time = double(number), .target = target, .source = "mouse"};
}

std::shared_ptr<const ArenaSession> ringsSession(std::vector<ArenaShot> shots) {
    return std::make_shared<ArenaSession>(ArenaSession::Fields{
        .id = "p", .scoringMode = "rings", .goalCount = 5, .status = "complete", .duration = 5, .shots = shots});
}

TEST(ShotGroupPlotGeometry, TheTargetEdgeAndTheFarthestShotFitWithRoomToSpare) {
    struct Case {
        const char* name;
        std::vector<ArenaShot> shots;
        double width;
        double height;
        double extent;
    };
    // The extent is 1.15 times the largest absolute coordinate, which counts as at least 1. For
    // (2.0, -0.5) that gives 2.0 * 1.15 = 2.3; the straight-line distance, about 2.06, would give
    // 2.37.
    const Case cases[] = {
        {"no placed shot", {placed(1, 0, std::nullopt, std::nullopt)}, 220, 220, 1.15},
        {"inside the target", {placed(1, 0, 0.5, -0.9)}, 220, 220, 1.15},
        {"beyond the edge to the right", {placed(1, std::nullopt, 2.0, -0.5)}, 220, 220, 2.3},
        {"beyond the edge above", {placed(1, std::nullopt, 0.1, -3.0), placed(2, 0, 1.0, 0.0)}, 300, 160, 3.45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShotGroupPlot plot(ringsSession(c.shots));
        const auto g = plot.geometry(c.width, c.height);
        EXPECT_DOUBLE_EQ(g.extent, c.extent);
        // The shorter side sets the scale, so the last case uses 160 / 2 / 3.45, about 23.2 pixels
        // a unit, although the picture is 300 wide.
        EXPECT_DOUBLE_EQ(g.scale, std::min(c.width, c.height) / 2 / c.extent);
        EXPECT_EQ(g.centre, QPointF(c.width / 2, c.height / 2));
        for (const auto& dot : g.dots) {
            EXPECT_GE(dot.centre.x(), 0);
            EXPECT_LE(dot.centre.x(), c.width);
            EXPECT_GE(dot.centre.y(), 0);
            EXPECT_LE(dot.centre.y(), c.height);
        }
    }
}

TEST(ShotGroupPlotGeometry, DotsAndTheGroupCentreLieAtTheirPositions) {
    const ShotGroupPlot plot(ringsSession({placed(1, 0, 0.4, 0.2), placed(2, std::nullopt, -0.2, 0.6),
                                           placed(3, 1, std::nullopt, std::nullopt)}));
    const auto g = plot.geometry(220, 220);
    // Pixels per target unit: half of 220 over the extent 1.15, about 95.65.
    const double k = 110 / 1.15;
    // The third shot hit a target but has no coordinates, so it gets no dot and must not pull the
    // group centre either.
    ASSERT_EQ(g.dots.size(), 2u);
    EXPECT_NEAR(g.dots[0].centre.x(), 110 + 0.4 * k, 1e-9);
    EXPECT_NEAR(g.dots[0].centre.y(), 110 + 0.2 * k, 1e-9);
    EXPECT_TRUE(g.dots[0].onTarget);
    EXPECT_FALSE(g.dots[1].onTarget);
    ASSERT_TRUE(g.groupCentre);
    // The group centre is the mean of the placed shots, misses included: (0.4 - 0.2) / 2 = 0.1
    // across and (0.2 + 0.6) / 2 = 0.4 down.
    EXPECT_NEAR(g.groupCentre->x(), 110 + 0.1 * k, 1e-9);
    EXPECT_NEAR(g.groupCentre->y(), 110 + 0.4 * k, 1e-9);

    // One coordinate alone does not place a shot, so no group centre is left to compute.
    EXPECT_FALSE(ShotGroupPlot(ringsSession({placed(1, 0, std::nullopt, 0.5)})).geometry(220, 220).groupCentre);
}

TEST(ShotGroupPlotPainting, OneShotIsAnAmberDotUnderATealCross) {
    const ShotGroupPlot plot(ringsSession({placed(1, 0, 0.5, 0.5)}));
    QImage picture(220, 220, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    plot.paint(painter, 220, 220);
    painter.end();
    const auto g = plot.geometry(220, 220);
    const QPoint dot = g.dots[0].centre.toPoint();
    // The cross covers the dot's centre; the dot shows beside the cross's arms.
    const QColor cross = picture.pixelColor(dot + QPoint(6, 0));
    EXPECT_GT(cross.green(), 180);
    EXPECT_GT(cross.blue(), 150);
    // One pixel off on both axes clears the thin arms but is still inside the dot.
    const QColor amber = picture.pixelColor(dot + QPoint(1, 1));
    EXPECT_GT(amber.red(), 180);
    EXPECT_LT(amber.blue(), 120);
    // The tenth ring is the target's edge, k from the centre; nothing lies beyond it.
    const QPointF diagonal = QPointF(1, -1) / std::sqrt(2.0);
    // The diagonal runs up and to the right, away from the dot at the lower right and from the
    // horizontal and vertical directions, so the ring alone can light this pixel.
    EXPECT_GT(picture.pixelColor((g.centre + diagonal * g.scale).toPoint()).value(), 10);
    EXPECT_EQ(picture.pixelColor((g.centre + diagonal * (g.scale + 6)).toPoint()), QColor(Qt::black));
}

}  // namespace
}  // namespace tarvona
