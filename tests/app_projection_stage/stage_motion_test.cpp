/*
 * Checks where targets stand, when they show and how large they are drawn as the clock of a run
 * moves on. Each test sets the scenario, the clock and the targets in the shared values, then
 * compares a newly built layout with figures worked out by hand. Three kinds of motion are
 * covered: the timed crossings of the nature scenario, the sway of situational scenarios and
 * travel along waypoints, each expected to act only while `running` is true. The last tests fix
 * box sizes and the geometry of the paper sheet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/stage/core/stage_target_geometry.h"
#include "tests/app_projection_stage/stage_fixture.h"

namespace tarvona::testing {
namespace {

class NatureStage : public StageValuesTest {
protected:
    void SetUp() override {
        values.scenario.name = "Natura";
        values.running = true;
        setTargets({placedTarget(photoZoneType, {0.3, 0.6}), placedTarget(photoZoneType, {0.7, 0.6})});
    }
    // The clock is written into the shared values and stays there, so later layout() calls in the
    // same test see this time until it is set again.
    bool visibleAt(std::int64_t index, double elapsed) {
        values.elapsed = elapsed;
        return _isNatureTargetVisible(values, index);
    }
    // Gives the target as the schedule has moved it, not as stored: target 0 is stored at (0.3,
    // 0.6) but at 1.3 s stands at about (0.416, 0.83).
    StageTargetInstance placedAt(std::int64_t index, double elapsed) {
        values.elapsed = elapsed;
        return layout().targets().at(std::size_t(index)).target;
    }
};

TEST_F(NatureStage, TheScheduleShowsEachTargetForItsWindowInTheCyclesItIsUp) {
    // Cycle length 4.8 s for target 0 and 5.45 s for target 1 (which starts 1.17 s in).
    struct Case {
        std::int64_t index;
        double elapsed;
        bool visible;
        const char* why;
    };
    // k counts the whole cycles gone by. For target 0, 12.6 s is two cycles of 4.8 s plus 3.0 s,
    // which fits the 3.6 s window of k 2 although the same 3.0 s is too late in k 0.
    for (const Case& c : {
             Case{0, 1.0, true, "k 0: window 2.6 s"},
             Case{0, 3.0, false, "k 0: past the 2.6 s window"},
             Case{0, 9.6 + 3.0, true, "k 2: window 3.6 s"},
             Case{0, 9.6 + 3.7, false, "k 2: past the 3.6 s window"},
             Case{0, 14.4 + 0.5, false, "k 3: (29·3) mod 100 = 87, not up this cycle"},
             Case{1, 2.0, true, "k 0: 3.17 s into a 3.7 s window"},
             Case{1, 3.0, false, "k 0: 4.17 s, past the window"},
         }) {
        EXPECT_EQ(visibleAt(c.index, c.elapsed), c.visible) << c.why;
    }
}

TEST_F(NatureStage, ATargetCrossesOnItsDepthRowAndTakesAnotherCourseAfterAHit) {
    // k 0, no hits, speed 0.18: p = t / 2.6 · 0.84, rising from the left edge.
    StageTargetInstance crossing = placedAt(0, 1.3);
    // Half the window has passed, so p = 0.42 and x = 0.4156. At p = 0 x would be −0.08, outside
    // the left edge.
    EXPECT_NEAR(crossing.position.x, 1.18 * 0.42 - 0.08, 1e-12);
    EXPECT_NEAR(crossing.position.y, 0.83, 1e-12);
    EXPECT_EQ(crossing.distanceIndex, 10);
    // Target 1 crosses the other way: k + i is odd.
    StageTargetInstance other = placedAt(1, 1.3);
    const double t = 1.3 + 1.17;
    const double m = 31 % 45;
    // 2.47 s of 3.7 s at a factor of 1.15 give p ≈ 0.768 and x ≈ 0.174; this course starts at
    // 1.08, beyond the right edge.
    EXPECT_NEAR(other.position.x, 1.08 - 1.18 * (t / 3.7 * (m / 100 + 0.84)), 1e-12);
    EXPECT_EQ(other.distanceIndex, 3 + 10);

    // A miss or a hit on another target changes nothing of target 0.
    values.shots = {ShotRow{}, hitRow(1.0, 1)};
    // The whole target is compared, so its row and distance must stay the same too.
    EXPECT_EQ(placedAt(0, 1.3), crossing);

    // A hit at 1.0 s hides the target for 0.85 s.
    values.shots = {hitRow(1.0, 0)};
    EXPECT_FALSE(visibleAt(0, 1.5));
    // 1.84 and 1.86 lie on either side of 1.0 + 0.85 = 1.85 s. Both are inside the 2.6 s window,
    // so only the hit can hide the target here.
    EXPECT_FALSE(visibleAt(0, 1.84));
    EXPECT_TRUE(visibleAt(0, 1.86));
    // Then it follows its schedule on another course: m 23, row 5.
    crossing = placedAt(0, 1.9);
    // The factor is 0.84 + 23 / 100 = 1.07, which gives x ≈ 0.843; row 5 lifts y to 0.74 and adds
    // 5 to the distance index of 10.
    EXPECT_NEAR(crossing.position.x, 1.18 * (1.9 / 2.6 * 1.07) - 0.08, 1e-12);
    EXPECT_NEAR(crossing.position.y, 0.83 - 0.018 * 5, 1e-12);
    EXPECT_EQ(crossing.distanceIndex, 15);
}

TEST_F(NatureStage, OutsideARunNatureTargetsStandAtTheirPlacesAndAllShow) {
    values.running = false;
    values.shots = {hitRow(2.9, 0)};
    // During a run target 0 would be down at 3.0 s, past its window and 0.1 s after the hit, and
    // at 14.9 s, in a cycle it sits out.
    for (const double elapsed : {1.0, 3.0, 14.9}) {
        for (const std::int64_t index : {0, 1}) {
            EXPECT_TRUE(visibleAt(index, elapsed)) << index << " at " << elapsed;
            EXPECT_EQ(placedAt(index, elapsed), values.stageTargets[std::size_t(index)]);
            EXPECT_TRUE(layout().targets().at(std::size_t(index)).live);
        }
    }
    // The name is compared in capitals.
    values.running = true;
    // At 3.0 s target 0 is down only if the schedule applies, so this tells whether the name was
    // recognised; a longer name must not match.
    values.scenario.name = "natura";
    EXPECT_FALSE(visibleAt(0, 3.0));
    values.scenario.name = "Natura 2";
    EXPECT_TRUE(visibleAt(0, 3.0));
}

TEST_F(NatureStage, OnlyVisibleTargetsOnTheirScheduleAreLive) {
    // A live target must be both in this list and up in its schedule; the steps below take away
    // one condition at a time.
    values.visibleTargets = {1};
    values.elapsed = 1.0;
    EXPECT_FALSE(layout().targets().at(0).live);  // up in its schedule, not shown by the run
    EXPECT_TRUE(layout().targets().at(1).live);
    values.elapsed = 3.0;
    EXPECT_FALSE(layout().targets().at(1).live);  // shown by the run, down in its schedule
    // A hit on the crossing target lands where the schedule has moved it.
    values.elapsed = 2.0;
    // At 2.0 s target 1 is 3.17 s into its 3.7 s window, so it is up and can take the hit.
    const Rect box = layout().targets().at(1).box;
    EXPECT_EQ(layout()._shotInput(box.centre()).stageTargetIndex, 1);
}

using SituationalStage = StageValuesTest;

TEST_F(SituationalStage, TargetsSwayOnlyWhileARunGoesAndNeverObstacles) {
    values.scenario.category = "SYTUACYJNE";
    values.running = true;
    values.elapsed = 1.0;
    setTargets({placedTarget(photoZoneType, {0.5, 0.5}), placedTarget(obstacleType, {0.4, 0.5})});
    // The angle is 0.85 · elapsed, here at 1.0 s. It puts the target at about (0.5198, 0.5027).
    const double c = 0.85;
    const Point standard{0.5 + 0.018 * std::sin(c) + 0.012 * std::sin(0.65 * c), 0.5 + 0.006 * std::sin(0.55 * c)};
    Point swayed = layout().targets().at(0).target.position;
    EXPECT_NEAR(swayed.x, standard.x, 1e-12);
    EXPECT_NEAR(swayed.y, standard.y, 1e-12);
    EXPECT_EQ(layout().targets().at(1).target.position, (Point{0.4, 0.5}));

    values.scenario.reactionMode = "sequence";
    swayed = layout().targets().at(0).target.position;
    // In sequence mode the second term of x is larger and faster, which moves x to about 0.538.
    EXPECT_NEAR(swayed.x, 0.5 + 0.018 * std::sin(c) + 0.028 * std::sin(1.25 * c), 1e-12);

    values.running = false;
    EXPECT_EQ(layout().targets().at(0).target.position, (Point{0.5, 0.5}));
    values.running = true;
    values.scenario.category = "SPORT";
    EXPECT_EQ(layout().targets().at(0).target.position, (Point{0.5, 0.5}));
}

TEST_F(SituationalStage, SwayStaysInsideTheStageBand) {
    values.scenario.category = "SYTUACYJNE";
    values.running = true;
    // c 0.85 moves right and down, c 6 moves left and up.
    setTargets({placedTarget(photoZoneType, {0.96, 0.86})});
    // Unclamped, x would be about 0.98, so the result shows the upper limits 0.96 and 0.86.
    values.elapsed = 1.0;
    EXPECT_EQ(layout().targets().at(0).target.position, (Point{0.96, 0.86}));
    setTargets({placedTarget(photoZoneType, {0.04, 0.28})});
    // Dividing by 0.85 makes the angle exactly 6. Unclamped, the target would reach about (0.027,
    // 0.279); the lower limits are 0.04 and 0.28.
    values.elapsed = 6 / 0.85;
    EXPECT_EQ(layout().targets().at(0).target.position, (Point{0.04, 0.28}));
}

TEST_F(SituationalStage, WaypointMotionRunsOnlyDuringARun) {
    StageTargetInstance moving = placedTarget(photoZoneType, {0.2, 0.5});
    moving.motion = SceneTargetMotion{.waypoints = {{0.8, 0.5}}, .seconds = 2};
    setTargets({moving});
    // One of the two seconds has passed, so during a run the target is halfway between 0.2 and
    // 0.8.
    values.elapsed = 1.0;
    EXPECT_EQ(layout().targets().at(0).target.position, (Point{0.2, 0.5}));
    values.running = true;
    EXPECT_NEAR(layout().targets().at(0).target.position.x, 0.5, 1e-12);
    // A shot at the old place misses; one where it is now hits.
    EXPECT_FALSE(layout()._shotInput({0.2 * 1600, 450}).stageTargetIndex);
    // The zone is 170 px wide and now centred on x 800, so it covers 715 to 885 and no longer
    // reaches the old place at 320.
    EXPECT_EQ(layout()._shotInput({0.5 * 1600, 450}).stageTargetIndex, 0);
}

class TargetSize : public StageValuesTest {};

TEST_F(TargetSize, APhysicalDiameterShowsTheTargetAtItsRealWidthInItsOwnShapeElseItsNaturalBoxAtTheDistanceScale) {
    // At 10 m this gives 1.5 and not 1, so a box sized by the distance scale cannot be taken for
    // one of natural size.
    values.targetScaleForDistance = [](Size, double metres) { return 15 / metres; };
    values.measuredShooterDistanceMeters = 5;
    StageTargetInstance target = placedTarget(photoZoneType, {0.5, 0.5});
    target.distanceIndex = 5;  // 10 m
    target.widthScale = 1.5;
    struct Case {
        std::optional<double> diameter;
        double imageWidth;
        Size size;
    };
    // In the first case 0.3 m at 10 m, seen from 5 m, covers 0.15 m of the 2.5 m image: 96 px, or
    // 144 px with the width scale of 1.5. The height follows from the unscaled 96 px. A missing,
    // zero or negative diameter, or an image width of zero, falls back to the natural box.
    for (const Case& c : {
             // A photo zone's box is 170 wide and 250 high: the real width keeps that shape.
             Case{0.3, 2.5, {1600 * 0.3 * 5 / 10 / 2.5 * 1.5, 1600 * 0.3 * 5 / 10 / 2.5 * 250 / 170}},
             Case{0.3, 0, {170 * 1.5 * 1.5, 250 * 1.5}},
             Case{0, 2.5, {170 * 1.5 * 1.5, 250 * 1.5}},
             Case{-1, 2.5, {170 * 1.5 * 1.5, 250 * 1.5}},
             Case{std::nullopt, 2.5, {170 * 1.5 * 1.5, 250 * 1.5}},
         }) {
        target.physicalDiameterMeters = c.diameter;
        values.measuredImageWidthMeters = c.imageWidth;
        setTargets({target});
        const Rect box = boxOf(0);
        EXPECT_NEAR(box.width(), c.size.width, 1e-9) << c.diameter.value_or(-99) << " " << c.imageWidth;
        EXPECT_NEAR(box.height(), c.size.height, 1e-9) << c.diameter.value_or(-99) << " " << c.imageWidth;
        EXPECT_EQ(box.centre(), (Point{800, 450}));
    }
}

TEST_F(TargetSize, OnAPaperSheetATargetAtTheMiddleStandsAtTheSheetCentre) {
    values.scenario.physicalTargetSheet = true;
    values.measuredShooterDistanceMeters = 5;
    values.measuredImageWidthMeters = 2;
    StageTargetInstance target = placedTarget(photoZoneType, {0.5, 0.5});
    target.distanceIndex = 0;  // 5 m: the sheet at its size seen from 5 m
    // On a sheet, positions are fractions of the sheet and not of the stage, so (0, 1) is its
    // bottom left corner.
    StageTargetInstance corner = placedTarget(photoZoneType, {0, 1});
    setTargets({target, corner});
    for (const Size size : {Size{1600, 900}, Size{1920, 1080}, Size{1280, 720}, Size{800, 480}}) {
        const ProjectionStageLayout stage = layout(size);
        const Rect sheet = *stage.physicalSheet();
        // The sheet is 0.21 m wide on a 2 m image: 168 px of 1600.
        EXPECT_NEAR(sheet.width(), 0.21 * size.width / 2, 1e-9);
        EXPECT_NEAR(sheet.height(), sheet.width() * 297 / 210, 1e-9);
        EXPECT_NEAR(sheet.centre().x, 0.5 * size.width, 1e-9);
        EXPECT_NEAR(sheet.centre().y, 0.53 * size.height, 1e-9);
        EXPECT_NEAR(stage.targets()[0].box.centre().x, sheet.centre().x, 1e-9);
        EXPECT_NEAR(stage.targets()[0].box.centre().y, sheet.centre().y, 1e-9);
        EXPECT_NEAR(stage.targets()[1].box.centre().x, sheet.left, 1e-9);
        EXPECT_NEAR(stage.targets()[1].box.centre().y, sheet.bottom, 1e-9);
    }
    values.scenario.physicalTargetSheet = false;
    EXPECT_FALSE(layout().physicalSheet());
    // Without the sheet the same position refers to the whole stage again, so y goes from 477 back
    // to 450.
    EXPECT_EQ(boxOf(0).centre(), (Point{800, 450}));
}

}  // namespace
}  // namespace tarvona::testing
