/*
 * Pins down the numbers behind a scene of six targets: where they stand, how they move, what the
 * cover stops, and when a run ends. The tests drive a real model on a fixed scene in one order:
 * reset, start signal, advance by some seconds, then query or shoot. Target places follow from the
 * model's clock, so a point taken from center() holds only until the next advance. Expected values
 * are recomputed from plain formulas, so a changed constant in the model shows up here as a failed
 * comparison.
 */
#include "app/dynamic_sport/dynamic_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tarvona {
namespace {

// A 1000 × 800 scene: the targets are 140 tall, the cover spans x 777..810.
const Size scene{1000, 800};

// gtest builds a new fixture for each test, so each one begins with a freshly constructed model
// and no shots carried over.
class DynamicSportModelTest : public ::testing::Test {
protected:
    // A manual run after the start signal, every target raised.
    void startRun(bool motion, double seconds = 0.1) {
        model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
        // The signal has to come between reset and advance: a model reset with awaitSignal keeps
        // its motion time at 0 until then.
        model.beginOnSignal();
        model.advance(scene, seconds);
    }

    DynamicSportModel model;
};

// Reads the model as constructed, without a reset, so these are the defaults a newly opened scene
// shows.
TEST_F(DynamicSportModelTest, OpensInMotionAsSixSilhouettes) {
    EXPECT_TRUE(model.motion);
    EXPECT_EQ(model.modeLabel(), "Sekwencja dynamiczna");
    EXPECT_EQ(model.sceneName(), "Dynamic Sport");
    EXPECT_EQ(model.goalCount(), 6);
    // On this scene 0.19 of the height would be 152, yet the target is 140 tall, so the height
    // fraction alone doesn't set the size. On 1920 × 1080 it does, giving 205.2.
    EXPECT_DOUBLE_EQ(model.targetHeight(scene), 140);
    EXPECT_DOUBLE_EQ(model.targetHeight({1920, 1080}), 0.19 * 1080);
    const Rect cover = model.cover(scene);
    EXPECT_NEAR(cover.left, 777, 1e-9);
    EXPECT_NEAR(cover.top, 280, 1e-9);
    EXPECT_NEAR(cover.right, 810, 1e-9);
    EXPECT_NEAR(cover.bottom, 624, 1e-9);
}

TEST_F(DynamicSportModelTest, StaticModeStandsEveryTargetFrontOnItsBasePoint) {
    // The odd 3.7 s gives any unwanted motion time to show; a target that moved in static mode
    // would be off its base point by then.
    startRun(false, 3.7);
    EXPECT_EQ(model.modeLabel(), "Statyczne");
    const Point bases[] = {{190, 368}, {290, 512}, {460, 368}, {550, 512}, {720, 368}, {850, 512}};
    for (int i = 0; i < 6; ++i) {
        const Point c = model.center(i, scene);
        EXPECT_NEAR(c.x, bases[i].x, 1e-9) << i;
        EXPECT_NEAR(c.y, bases[i].y, 1e-9) << i;
        EXPECT_EQ(model.facing(i), 1) << i;
        EXPECT_EQ(model.angle(i), 0) << i;
        // The silhouette is 0.64 h wide and h tall around its centre.
        const std::vector<Point> outline = model.outline(i, scene);
        // minmax_element returns iterators into the outline, so the outline has to be a named
        // vector that outlives them. The comparison looks at x alone, which makes the difference
        // the silhouette's width, here 0.64 * 140 = 89.6.
        const auto [left, right] = std::minmax_element(outline.begin(), outline.end(),
                                                       [](Point a, Point b) { return a.x < b.x; });
        EXPECT_NEAR(right->x - left->x, 0.64 * 140, 1e-9) << i;
    }
}

// The targets move in pairs: 0 and 1 turn in place, 2 and 3 swing, 4 and 5 slide sideways. The
// index also enters each formula as a phase offset, so the two of a pair are out of step.
TEST_F(DynamicSportModelTest, InMotionTargetsTurnSwingAndAreCarried) {
    startRun(true, 1.3);
    const double t = model.motionTime();
    EXPECT_NEAR(t, 1.3, 1e-9);
    for (const int i : {0, 1}) {
        const Point base = DynamicSportModel::basePoint(i);
        EXPECT_NEAR(model.center(i, scene).x, 1000 * base.x, 1e-9);
        EXPECT_NEAR(model.center(i, scene).y, 800 * base.y, 1e-9);
        // The cosine term runs from 0 to 1, which keeps the facing between 0.22 and 1. For target
        // 0 at 1.3 s the cosine is about -0.309, so the facing is 0.22 + 0.78 * 0.3455, about
        // 0.49.
        EXPECT_NEAR(model.facing(i), 0.22 + 0.78 * (0.5 + 0.5 * std::cos(1.45 * t + 1.8 * i)), 1e-12);
    }
    for (const int i : {2, 3}) {
        const double angle = 0.32 * std::sin(1.6 * t + i);
        EXPECT_NEAR(model.angle(i), angle, 1e-12);
        const Point base = DynamicSportModel::basePoint(i);
        EXPECT_NEAR(model.center(i, scene).x, 1000 * (base.x + 0.048 * std::sin(1.6 * t + i)), 1e-9);
        // A swinging target's y grows as it leaves the middle, by the same amount on both sides.
        // At the full angle of 0.32 that is 128 * (1 - cos 0.32), about 6.5 pixels.
        EXPECT_NEAR(model.center(i, scene).y, 800 * (base.y + 0.16 * (1 - std::cos(angle))), 1e-9);
    }
    for (const int i : {4, 5}) {
        // The slide reaches 0.065 of the width, 65 pixels here, to either side of the base point.
        EXPECT_NEAR(model.center(i, scene).x, 1000 * (DynamicSportModel::basePoint(i).x + 0.065 * std::sin(1.3 * t + i)),
                    1e-9);
        EXPECT_EQ(model.facing(i), 1);
    }
    // Nothing moves before the signal.
    model.reset({.awaitSignal = true});
    EXPECT_EQ(model.motionTime(), 0);
}

TEST_F(DynamicSportModelTest, TurningTargetsNeverGetNarrowerThanAFifthOfTheirWidth) {
    startRun(true, 0.01);
    double narrowest = 1;
    // 1000 steps of 0.01 s cover 10 s, more than two turns of about 4.33 s each, so both targets
    // pass through their narrowest position.
    for (int step = 0; step < 1000; ++step) {
        model.advance(scene, 0.01);
        for (const int i : {0, 1}) {
            narrowest = std::min(narrowest, model.facing(i));
            const std::vector<Point> outline = model.outline(i, scene);
            const auto [left, right] = std::minmax_element(outline.begin(), outline.end(),
                                                           [](Point a, Point b) { return a.x < b.x; });
            EXPECT_GE(right->x - left->x, 0.22 * 0.64 * 140 - 1e-9);
            // The centre has to stay hittable even when the outline is down to about 19.7 pixels
            // wide.
            EXPECT_EQ(model.targetAt(model.center(i, scene), scene), i) << model.clock;
        }
    }
    // Proves that the lower limit is really reached; the width check alone would also pass if the
    // targets hardly turned.
    EXPECT_NEAR(narrowest, 0.22, 1e-3);
}

TEST_F(DynamicSportModelTest, TheCoverStopsShotsButNotTheTargetBesideIt) {
    // Target 5 stands at x 850, its silhouette from 805.2 to 894.8, partly behind the cover.
    startRun(false);
    struct Case {
        Point point;
        std::optional<int> target;
    } cases[] = {
        {{806, 512}, std::nullopt},  // on the cover, with the target behind it
        {{810, 512}, 5},             // the cover's right edge is not the cover
        {{812, 512}, 5},
        {{790, 600}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(model.targetAt(c.point, scene), c.target) << c.point.x;
    // shoot() has to agree with the targetAt() query: the cover gives no target, and 6 pixels
    // further right the same height gives target 5.
    EXPECT_EQ(model.shoot({806, 512}, scene), std::nullopt);
    EXPECT_EQ(model.shoot({812, 512}, scene), 5);
}

TEST_F(DynamicSportModelTest, ARisingTargetCannotBeHitAndAHitTargetOnlyOnce) {
    startRun(false);
    // Moving the start of the rise to 0.3 s ago puts the targets back into a partial rise without
    // a new run.
    model.revealStart = model.clock - 0.3;  // target 0 is less than half risen
    // Aims at the middle of the part-risen target, lowered by the share of its 140 height still to
    // come; at a reveal of 0.4 that would be 84. The refusal below is then due to the rise and not
    // to a shot over its head.
    const Point middle = model.center(0, scene) + Point{0, (1 - model.reveal(0)) * 140};
    ASSERT_LT(model.reveal(0), 1);
    EXPECT_EQ(model.shoot(middle, scene), std::nullopt);

    // Brings the time since the start of the rise to 0.8 s, enough for a full reveal.
    model.advance(scene, 0.5);
    ASSERT_EQ(model.reveal(0), 1);
    EXPECT_EQ(model.shoot(model.center(0, scene), scene), 0);
    EXPECT_EQ(model.shoot(model.center(0, scene), scene), std::nullopt);
    // Shots without a target are recorded too: one during the rise, the hit, and the repeat on the
    // fallen target. Only the hit counts as cleared.
    EXPECT_EQ(model.shots.size(), 3u);
    EXPECT_EQ(model.cleared(), 1);
}

TEST_F(DynamicSportModelTest, TheSixthHitFinishesTheRunAndFallenTargetsShrinkAndDrop) {
    startRun(true, 0.4);
    for (int i = 0; i < 6; ++i) {
        // A carried target may be behind the cover: wait until it shows.
        while (model.targetAt(model.center(i, scene), scene) != i && model.clock < 20) model.advance(scene, 0.05);
        // Nothing advances between the check above and this shot, so the centre is still the place
        // that was tested. The clock limit of 20 s in that loop keeps a target that stays covered
        // from hanging the test.
        EXPECT_EQ(model.shoot(model.center(i, scene), scene), i);
        EXPECT_EQ(model.finishedAt.has_value(), i == 5);
    }
    ASSERT_TRUE(model.finishedAt.has_value());
    EXPECT_EQ(model.snapshot().status(), "complete");

    // Time still runs after the finish, and 0.66 s is enough for target 5, the last one hit, to
    // complete its fall.
    model.advance(scene, 0.66);
    EXPECT_EQ(model.fall(5), 1);
    const std::vector<Point> fallen = model.outline(5, scene);
    const auto [top, bottom] = std::minmax_element(fallen.begin(), fallen.end(), [](Point a, Point b) { return a.y < b.y; });
    EXPECT_NEAR(bottom->y - top->y, 14, 1e-6);  // a tenth of its height
}

TEST_F(DynamicSportModelTest, TheDemonstrationClearsAllSixInMotion) {
    model.reset({.awaitSignal = true, .demonstration = true, .motion = true});
    model.beginOnSignal();
    while (!model.finishedAt && model.clock < 30) model.advance(scene, 1.0 / 60);
    ASSERT_TRUE(model.finishedAt.has_value());
    std::vector<int> order;
    // A miss enters the list as -1, so the comparison below also proves that the demonstration
    // hits with each of its shots.
    for (const ArenaShot& shot : model.shots) order.push_back(shot.target.value_or(-1));
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 1, 3, 5}));
}

}  // namespace
}  // namespace tarvona
