#include <gtest/gtest.h>

#include <QPainterPath>
#include <cmath>
#include <vector>

#include "app/journeys/journey_obstacle.h"

namespace tarvona {
namespace {

// A prop 100 px wide and 200 px tall: L 100, T 50, R 200, B 250.
constexpr Rect box{100, 50, 200, 250};

QPainterPath outline(ObstacleType type, double opening) { return JourneyObstacle(4, box, type, 7.5, opening).silhouette(); }

bool stops(ObstacleType type, double opening, double x, double y) { return outline(type, opening).contains(QPointF(x, y)); }

TEST(JourneyObstacle, IsAPoseOfTheObstacleKind) {
    const JourneyObstacle gate(3, box, ObstacleType::gate, 12, 0.25);
    EXPECT_EQ(gate.rect, box);
    EXPECT_EQ(gate.depth, 12);
    EXPECT_EQ(gate.kind, 30);
    EXPECT_EQ(gate.sprite, 3);
    EXPECT_EQ(gate.variety, PoseVariety::obstacle);
    EXPECT_EQ(gate.opacity, 1);
    EXPECT_EQ(gate.frame, 0);
    EXPECT_FALSE(gate.slot);
    EXPECT_FALSE(gate.id);
    EXPECT_FALSE(gate.flip);
}

// The wings slide to the posts: closed they cover the whole gate, half open
// each is a quarter of the width, fully open nothing is left.
TEST(JourneyObstacle, GateWingsShrinkTowardsThePosts) {
    struct Case {
        double opening;
        double x;
        bool stopped;
    };
    for (const Case& c : std::vector<Case>{{0, 101, true},
                                           {0, 149, true},
                                           {0, 151, true},
                                           {0, 199, true},
                                           {0.5, 124, true},
                                           {0.5, 126, false},
                                           {0.5, 150, false},
                                           {0.5, 174, false},
                                           {0.5, 176, true},
                                           {1, 101, false},
                                           {1, 150, false},
                                           {1, 199, false}}) {
        EXPECT_EQ(stops(ObstacleType::gate, c.opening, c.x, 150), c.stopped) << c.opening << " at " << c.x;
    }
    EXPECT_TRUE(outline(ObstacleType::gate, 1).isEmpty());
}

// A closed door or lid has no area; the open door covers all but the triangle
// above the line from (L, T) to (R, T + 0.1 h); the open lid leans 0.1 w right.
TEST(JourneyObstacle, DoorAndHatchOpenFromNothing) {
    for (const ObstacleType type : {ObstacleType::door, ObstacleType::hatch}) {
        for (const double x : {101.0, 150.0, 199.0}) {
            EXPECT_FALSE(stops(type, 0, x, 150)) << int(type) << " closed at " << x;
            EXPECT_FALSE(stops(type, 0, x, 249)) << int(type) << " closed at " << x;
        }
    }
    // The door's top edge falls from (100, 50) to (200, 70).
    EXPECT_TRUE(stops(ObstacleType::door, 1, 101, 52));
    EXPECT_TRUE(stops(ObstacleType::door, 1, 198, 72));
    EXPECT_FALSE(stops(ObstacleType::door, 1, 198, 67)) << "in the triangle above the edge";
    EXPECT_FALSE(stops(ObstacleType::door, 1, 150, 58));
    EXPECT_TRUE(stops(ObstacleType::door, 1, 150, 62));
    EXPECT_TRUE(stops(ObstacleType::door, 1, 199, 249));
    EXPECT_FALSE(stops(ObstacleType::door, 0.5, 152, 150)) << "half open it reaches the middle";
    EXPECT_TRUE(stops(ObstacleType::door, 0.5, 148, 150));

    // The open lid's bottom edge runs 100..200 at y 250, its top 110..210 at y 50.
    EXPECT_TRUE(stops(ObstacleType::hatch, 1, 208, 52));
    EXPECT_FALSE(stops(ObstacleType::hatch, 1, 104, 52)) << "left of the leaning top";
    EXPECT_TRUE(stops(ObstacleType::hatch, 1, 101, 248));
    EXPECT_FALSE(stops(ObstacleType::hatch, 1, 202, 248)) << "right of the bottom edge";
    EXPECT_FALSE(stops(ObstacleType::hatch, 0.5, 150, 140)) << "half open it rises half the height";
    EXPECT_TRUE(stops(ObstacleType::hatch, 0.5, 150, 160));
    EXPECT_TRUE(stops(ObstacleType::hatch, 0.5, 204, 152)) << "leaning 5 px at its top";
}

// The round top reaches 0.325 w above the machine; a point in both the circle
// and the rectangle stays inside however the parts wind.
TEST(JourneyObstacle, MachineHasARoundTopOverItsBody) {
    EXPECT_TRUE(stops(ObstacleType::machine, 0, 150, 49)) << "just above the middle of the top";
    EXPECT_TRUE(stops(ObstacleType::machine, 0, 150, 50 - 32)) << "0.32 w above";
    EXPECT_FALSE(stops(ObstacleType::machine, 0, 150, 50 - 33.5)) << "beyond 0.325 w";
    EXPECT_TRUE(stops(ObstacleType::machine, 0, 150, 60)) << "in circle and rectangle";
    EXPECT_TRUE(stops(ObstacleType::machine, 0, 130, 55)) << "in circle and rectangle";
    EXPECT_TRUE(stops(ObstacleType::machine, 0, 101, 249));
    EXPECT_FALSE(stops(ObstacleType::machine, 0, 102, 45)) << "above the corner, outside the circle";
    EXPECT_FALSE(stops(ObstacleType::machine, 0, 201, 150));
    EXPECT_TRUE(stops(ObstacleType::machine, 1, 150, 49)) << "a machine does not open";
}

// A log 300 px long and 50 px thick lies across (100, 200)–(400, 250); its
// corners are rounded with a radius of 0.4 h, 20 px, centred at (120, 220) on
// the top left: a point in the corner square outside the arc passes.
TEST(JourneyObstacle, LogCornersAreRounded) {
    const QPainterPath log = JourneyObstacle(4, Rect{100, 200, 400, 250}, ObstacleType::log, 9, 0).silhouette();
    EXPECT_FALSE(log.contains(QPointF(103, 203)));
    EXPECT_FALSE(log.contains(QPointF(106, 204))) << "21 px from the arc's centre";
    EXPECT_TRUE(log.contains(QPointF(108, 208))) << "17 px from it";
    EXPECT_FALSE(log.contains(QPointF(397, 247)));
    EXPECT_TRUE(log.contains(QPointF(250, 201))) << "the straight part of the top edge";
    EXPECT_TRUE(log.contains(QPointF(101, 225))) << "the middle of the left end";
}

TEST(JourneyObstacle, AnOpeningOutsideItsRangeIsClamped) {
    EXPECT_EQ(outline(ObstacleType::gate, 1.5), outline(ObstacleType::gate, 1));
    EXPECT_EQ(outline(ObstacleType::door, -2), outline(ObstacleType::door, 0));
    EXPECT_EQ(outline(ObstacleType::hatch, std::nan("")), outline(ObstacleType::hatch, 0));
}

}  // namespace
}  // namespace tarvona
