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

}  // namespace
}  // namespace tarvona
