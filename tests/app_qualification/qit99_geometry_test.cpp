#include "app/qualification/core/qit99_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvona {
namespace {

// A point of the board in inches from its top-left corner.
Point inches(double x, double y) { return {x / 23, y / 35}; }

TEST(Qit99Geometry, ScoresInsideTheBottleAndOnItsOutline) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Point point;
        bool scores;
    } cases[] = {
        {"on the neck's left edge", {8.5 / 23, 0.15}, true},
        {"on the neck's top edge", inches(11.5, 2), true},
        {"just above the neck", inches(11.5, 1.99), false},
        {"in the head box", inches(11.5, 5), true},
        {"in the chest box", inches(11.5, 14), true},
        {"beside the neck", inches(8.3, 5), false},
        {"on the sloping shoulder", inches(16, 11), true},
        {"just off the shoulder", inches(16.1, 11), false},
        {"on the body's lowest edge", {0.5, 0.8}, true},
        {"between the dashes below the zone", {0.5, 0.81}, false},
        {"on a dash below the zone", {5.5 / 23, 0.81}, false},
        {"outside the board", {1.2, 0.5}, false},
        {"not a number", {nan, 0.5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Qit99Geometry::isScoring(c.point), c.scores) << c.what;
}

TEST(Qit99Geometry, TheZoneIsSymmetricAboutTheBoardsCentreLine) {
    for (double y = 0.03; y < 0.85; y += 0.01) {
        for (double x = 0.2; x < 0.5; x += 0.013) {
            EXPECT_EQ(Qit99Geometry::isScoring({x, y}), Qit99Geometry::isScoring({1 - x, y})) << x << ", " << y;
        }
    }
}

TrainingTimerSettings station(double shooterDistance, double imageWidth) {
    TrainingTimerSettings settings;
    settings.shooterDistanceMeters = shooterDistance;
    settings.imageWidthMeters = imageWidth;
    return settings;
}

TEST(Qit99Geometry, TheBoardStandsAtItsTrueSizeInTheSceneCentre) {
    // 1920 px over 3 m of picture, the shooter 3 m away, the board 6 m away: 320 px per metre.
    const Rect board = Qit99Geometry::board({1920, 1080}, station(3, 3), 6);
    EXPECT_NEAR(board.width(), 0.5842 * 320, 1e-9);
    EXPECT_NEAR(board.height(), 0.889 * 320, 1e-9);
    EXPECT_NEAR(board.centre().x, 960, 1e-9);
    EXPECT_NEAR(board.centre().y, 540, 1e-9);
    // Twice as far, half as large.
    EXPECT_NEAR(Qit99Geometry::board({1920, 1080}, station(3, 3), 12).height(), 0.889 * 160, 1e-9);
}

TEST(Qit99Geometry, TheBoardFitsOnlyClearOfTheScreensChrome) {
    // 1000 px per metre of picture and the shooter 1 m away: a board 584.2 × 889 px
    // at 1 m, growing as its distance shrinks. The wide scenes test the top and
    // bottom margins, the tall ones the sides.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Size scene;
        double distance;
        bool fits;
    } cases[] = {
        {"bottom exactly 125 above the scene's bottom", {2000, 1139}, 1, true},
        {"bottom 0.1 into the control panel", {2000, 1138.8}, 1, false},
        {"top 89.9 below the scene's top", {2000, 1068.8}, 1, false},
        {"left 245.1 from the edge", {1000, 1300}, 292.1 / 254.9, true},
        {"left 244.9 from the edge", {1000, 1300}, 292.1 / 255.1, false},
        {"a distance that is not a number", {2000, 1300}, nan, false},
        {"no distance", {2000, 1300}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Qit99Geometry::fits(c.scene, station(1, c.scene.width / 1000), c.distance), c.fits) << c.what;
    }
    EXPECT_NEAR(Qit99Geometry::board({2000, 1139}, station(1, 2), 1).bottom, 1139 - 125, 1e-9);
    EXPECT_NEAR(Qit99Geometry::board({1000, 1300}, station(1, 1), 292.1 / 255.1).left, 244.9, 1e-9);
    EXPECT_FALSE(Qit99Geometry::fits({1920, 1080}, station(3, nan), 3)) << "a picture width that is not a number";
}

}  // namespace
}  // namespace tarvona
