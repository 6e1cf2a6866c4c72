/*
 * Checks two pieces of timing logic without real waiting. SceneTargetMotion is a pure function of
 * base point and time, so tables of times and expected points cover its delay, looping and return
 * path, followed by its JSON form and the inputs it refuses. LaserControlGate decides whether a
 * laser hit belongs to a control and whether it presses it; its fixture advances a manual clock
 * and counts the presses.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "app/stage/core/scene_target_motion.h"
#include "app/training/laser_control.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;

void expectAt(const SceneTargetMotion& motion, Point base, double t, Point expected) {
    const Point p = motion.positionAt(base, t);
    EXPECT_NEAR(p.x, expected.x, 1e-9) << "t=" << t;
    EXPECT_NEAR(p.y, expected.y, 1e-9) << "t=" << t;
}

TEST(SceneTargetMotion, OncePathWithDelay) {
    const Point base{0.2, 0.2}, w{0.6, 0.4};
    const SceneTargetMotion motion{{w}, 2, 1, false, false};
    // The delay of 1 s holds the target at the base. At t = 2, half of the 2 s path is done: 0.2 +
    // 0.5 * 0.4 = 0.4 and 0.2 + 0.5 * 0.2 = 0.3. A NaN time gives the base.
    const std::vector<std::pair<double, Point>> table = {
        {0, base}, {1, base}, {2, {0.4, 0.3}}, {3, w}, {100, w}, {std::nan(""), base}};
    for (const auto& [t, p] : table) expectAt(motion, base, t, p);
}

TEST(SceneTargetMotion, LoopedPingPong) {
    const Point base{0, 0}, w1{1, 0}, w2{1, 1};
    const SceneTargetMotion motion{{w1, w2}, 2, 0, true, true};
    // The 2 s cover one way only, so the way back ends at t = 4 and the next round reaches w1 at
    // 5.
    const std::vector<std::pair<double, Point>> table = {
        {0.5, {0.5, 0}}, {1, w1}, {2, w2}, {3, w1}, {4, base}, {5, w1}};
    for (const auto& [t, p] : table) expectAt(motion, base, t, p);
    const SceneTargetMotion once{{w1, w2}, 2, 1, false, true};
    // Without a loop it ends where it began: 1 s delay, 2 s out and 2 s back make 5, and it stays
    // there.
    expectAt(once, base, 5, base);
    expectAt(once, base, 50, base);
}

TEST(SceneTargetMotion, JsonRoundTripAndRefusals) {
    const SceneTargetMotion motion{{{0.25, 0.5}, {1, 0}}, 2.5, 1, true, false};
    EXPECT_EQ(compactJson(motion.toJson()),
              R"({"waypoints":[[0.25,0.5],[1.0,0.0]],"seconds":2.5,"delay":1.0,"loop":true,"pingPong":false})");
    EXPECT_EQ(SceneTargetMotion::fromJson(motion.toJson()), motion);

    // Each point is valid in itself, so only their number can cause the refusal.
    std::string seventeen = "[";
    for (int i = 0; i < 17; ++i) seventeen += std::string(i ? "," : "") + "[0.5,0.5]";
    seventeen += "]";
    const std::vector<std::string> refused = {
        R"({"waypoints":[[0.5,0.5]],"seconds":0.05,"delay":0,"loop":false,"pingPong":false})",
        R"({"waypoints":[[0.5,0.5]],"seconds":1,"delay":-1,"loop":false,"pingPong":false})",
        R"({"waypoints":)" + seventeen + R"(,"seconds":1,"delay":0,"loop":false,"pingPong":false})",
        R"({"waypoints":[[0.5]],"seconds":1,"delay":0,"loop":false,"pingPong":false})",
        R"({"waypoints":[[0.5,1.2]],"seconds":1,"delay":0,"loop":false,"pingPong":false})",
        R"({"waypoints":[[0.5,0.5]],"seconds":1,"delay":0,"pingPong":false})",
        R"({"waypoints":[],"seconds":1,"delay":0,"loop":false,"pingPong":false})",
        R"([1])",
    };
    for (const auto& text : refused) {
        try {
            SceneTargetMotion::fromJson(Json::parse(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const SceneTargetMotionFormatError& e) {
            EXPECT_STREQ(e.what(), "Nieprawidłowa ścieżka ruchu celu.");
        }
    }
}

class LaserControlGateTest : public ::testing::Test {
protected:
    LaserControlGateTest() {
        stage.resize(1000, 500);
        start.setGeometry(100, 100, 200, 100);  // stage points x 0.1..0.3, y 0.2..0.4
        other.setGeometry(100, 100, 200, 100);
    }
    bool hit(QWidget& control, double x, double y, bool allow = true) {
        return gate.handle([&] { presses++; }, &control, allow, QPointF(x, y), &stage);
    }
    ManualScheduler clock;
    // Declared before its child widgets so that they are destroyed first; a parent destroyed
    // earlier would try to delete children that are not on the heap.
    QWidget stage;
    QWidget start{&stage};
    QWidget other{&stage};
    LaserControlGate gate{clock};
    int presses = 0;
};

TEST_F(LaserControlGateTest, FirstHitPressesAtOnceThenAtMostEvery800ms) {
    EXPECT_TRUE(hit(start, 0.2, 0.3));
    EXPECT_EQ(presses, 1);
    clock.advance(500ms);
    EXPECT_TRUE(hit(start, 0.2, 0.3));
    EXPECT_EQ(presses, 1);
    clock.advance(300ms);
    // 800 ms after the press, not after the swallowed hit at 500 ms: swallowed hits do not extend
    // the pause.
    EXPECT_TRUE(hit(start, 0.2, 0.3));
    EXPECT_EQ(presses, 2);
}

TEST_F(LaserControlGateTest, ForbiddenPressIsStillConsumedAndOutsideIsScored) {
    EXPECT_TRUE(hit(start, 0.2, 0.3, false));
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(hit(start, 0.9, 0.9));
    // Right and bottom edges lie outside: x = 0.3 is the control's right edge.
    EXPECT_FALSE(hit(start, 0.3, 0.3));
    // The left and top edges belong to the control, unlike the right and bottom ones.
    EXPECT_TRUE(hit(start, 0.1, 0.2));
    EXPECT_FALSE(gate.handle([] {}, &start, true, QPointF(std::nan(""), 0.5), &stage));
}

TEST_F(LaserControlGateTest, RecentPressSwallowsHitsInItsRectangleForAnyControl) {
    other.setGeometry(600, 300, 100, 100);
    EXPECT_TRUE(hit(start, 0.2, 0.3));
    clock.advance(300ms);
    // The point lies outside the other control, which now covers x 0.6 to 0.7, but inside the
    // rectangle pressed 300 ms ago, so it is consumed without a press.
    EXPECT_TRUE(hit(other, 0.2, 0.3));  // asks about another control at the pressed place
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(hit(other, 0.9, 0.1));
}

}  // namespace
}  // namespace tarvona
