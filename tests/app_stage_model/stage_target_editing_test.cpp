/*
 * Checks the arithmetic behind editing placed targets: turning a vertical drag into distance
 * steps, keeping centres and scales within limits, moving a centre, and resizing a photo zone by
 * one edge. Centres are stored as fractions of the stage and movements come in pixels, so the
 * stage size links the two. Most checks are tables of inputs and worked results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/stage/core/stage_target_editing.h"

namespace tarvona {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Movements add up with their sign, and each full 34 px gives one step of 1 or -1. For example 100
// gives two steps and keeps 32, while 30 then -70 makes -40, which gives -1 and keeps -6.
TEST(DistanceDragSteps, EachThirtyFourPixelsIsOneStepAndTheRestIsKept) {
    const struct {
        std::vector<double> movements;
        std::vector<int> steps;
        double rest;
    } cases[] = {
        {{33}, {}, 33},
        {{34}, {1}, 0},
        {{100}, {1, 1}, 32},
        {{-34}, {-1}, 0},
        {{-100}, {-1, -1}, -32},
        {{20, 20}, {1}, 6},
        {{30, -60}, {}, -30},  // back up past the start
        {{30, -70}, {-1}, -6},
        {{33.9, 0.1}, {1}, 0},
        {{nan, 34}, {1}, 0},  // a movement that is not a number is left out
    };
    for (const auto& c : cases) {
        DistanceDragSteps drag;
        std::vector<int> steps;
        for (const double dy : c.movements) {
            // One movement can give several steps or none, so they are gathered over the whole
            // drag before comparing.
            for (const int step : drag.add(dy)) steps.push_back(step);
        }
        EXPECT_EQ(steps, c.steps) << c.movements.front();
        EXPECT_NEAR(drag.accumulated(), c.rest, 1e-9) << c.movements.front();
        drag.reset();
        EXPECT_EQ(drag.accumulated(), 0);
    }
}

// Centres are held to 0.06–0.94 across and 0.14–0.86 down, scales to 0.25–4. A value that is not a
// number takes the fallback, for a centre on that axis alone: (nan, 0.3) becomes (0.4, 0.3).
// Infinity goes to the nearest limit instead.
TEST(PlacedTargetClamps, KeepTheCentreInsideThePlaceableAreaAndTheScalesWithinLimits) {
    const struct {
        Point asked;
        Point kept;
    } centres[] = {
        {{0.5, 0.5}, {0.5, 0.5}},     {{0.0, 0.0}, {0.06, 0.14}}, {{1.2, 0.9}, {0.94, 0.86}},
        {{0.06, 0.86}, {0.06, 0.86}}, {{nan, 0.3}, {0.4, 0.3}},   {{-INFINITY, INFINITY}, {0.06, 0.86}},
    };
    for (const auto& c : centres) {
        EXPECT_EQ(clampedPlacedTargetCentre(c.asked, {0.4, 0.6}), c.kept) << c.asked.x << ", " << c.asked.y;
    }
    const struct {
        double asked;
        double kept;
    } scales[] = {{1.5, 1.5}, {0.1, 0.25}, {9, 4}, {0.25, 0.25}, {4, 4}, {nan, 1.2}, {INFINITY, 4}};
    for (const auto& c : scales) EXPECT_EQ(clampedPlacedTargetScale(c.asked, 1.2), c.kept) << c.asked;
}

TEST(PlacedTargetDrag, MovesTheStoredCentreByThePixelsDragged) {
    // 160 of 1600 px is 0.1 to the right and -90 of 900 px is 0.1 up, as y grows downwards.
    const Point moved = draggedTargetCentre({0.5, 0.5}, {160, -90}, {1600, 900});
    EXPECT_DOUBLE_EQ(moved.x, 0.6);
    EXPECT_DOUBLE_EQ(moved.y, 0.4);
}

// A zone 100 × 200 px at scale 1 centred at (800, 450) of a 1600 × 900 stage.
TEST(PhotoZoneResize, AnEdgeMovesAloneWhileTheScaleIsWithinLimits) {
    const Size unit{100, 200};
    const Size stage{1600, 900};
    const Point centre{0.5, 0.5};
    // The new size is the old one plus the edge's outward movement, divided by the unit size.
    // Right by 50 gives 150 / 100 = 1.5 and shifts the centre by 25; right by 500 would give 6 and
    // stops at 4. Movement along the other axis (the 7 and 9) is ignored.
    const struct {
        PhotoZoneResizeEdge edge;
        Point movement;
        Point centrePixels;
        double widthScale;
        double heightScale;
    } cases[] = {
        {PhotoZoneResizeEdge::right, {50, 7}, {825, 450}, 1.5, 1},   // left edge stays at 750
        {PhotoZoneResizeEdge::left, {-50, 7}, {775, 450}, 1.5, 1},   // right edge stays at 850
        {PhotoZoneResizeEdge::left, {40, 0}, {820, 450}, 0.6, 1},    // narrower from the left
        {PhotoZoneResizeEdge::bottom, {9, 100}, {800, 500}, 1, 1.5}, // top edge stays at 350
        {PhotoZoneResizeEdge::top, {9, 100}, {800, 500}, 1, 0.5},    // bottom edge stays at 550
        // At a limit the size stops while the centre still moves by half the movement.
        {PhotoZoneResizeEdge::right, {500, 0}, {1050, 450}, 4, 1},
        {PhotoZoneResizeEdge::right, {-90, 0}, {755, 450}, 0.25, 1},
        {PhotoZoneResizeEdge::top, {0, -900}, {800, 0}, 1, 4},
    };
    for (const auto& c : cases) {
        const PhotoZoneResize resized = _resizePhotoZone(centre, 1, 1, c.movement, c.edge, unit, stage);
        EXPECT_DOUBLE_EQ(resized.centre.x * stage.width, c.centrePixels.x) << int(c.edge) << " " << c.movement.x;
        EXPECT_DOUBLE_EQ(resized.centre.y * stage.height, c.centrePixels.y) << int(c.edge) << " " << c.movement.y;
        EXPECT_DOUBLE_EQ(resized.widthScale, c.widthScale) << int(c.edge) << " " << c.movement.x;
        EXPECT_DOUBLE_EQ(resized.heightScale, c.heightScale) << int(c.edge) << " " << c.movement.y;
    }
}

TEST(PhotoZoneResize, StartsFromTheStoredScales) {
    // A zone already twice as wide: 200 px; its right edge 50 px further gives 250 px.
    const PhotoZoneResize resized =
        _resizePhotoZone({0.5, 0.5}, 2, 0.5, {50, 0}, PhotoZoneResizeEdge::right, {100, 200}, {1600, 900});
    // The scale is taken against the unit width of 100 px, not the present 200: 250 / 100 = 2.5.
    EXPECT_DOUBLE_EQ(resized.widthScale, 2.5);
    EXPECT_DOUBLE_EQ(resized.heightScale, 0.5);
}

}  // namespace
}  // namespace tarvona
