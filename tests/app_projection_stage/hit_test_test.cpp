/*
 * Checks how a pixel on a 1600 × 900 stage becomes a shot: at the moving object first, then at the
 * topmost live target whose shape covers the point, and otherwise at the screen. Tests edit the
 * fixture's values and then ask for a layout or a shot. A layout reflects the values at the time
 * it was made, so each change needs a new one. Later tests follow the moving object along its
 * paths and try indexes beyond the ends of their lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/stage/core/stage_target_geometry.h"
#include "tests/app_projection_stage/stage_fixture.h"

namespace tarvona::testing {
namespace {

using HitTest = StageValuesTest;

TEST_F(HitTest, TargetAndMovingObjectBoxesHoldTheirLeftAndTopEdgesOnly) {
    // A photo zone covers its whole box, so the box alone decides.
    setTargets({placedTarget(photoZoneType, {0.25, 0.5})});
    values.scenario.movingTargets = true;
    const ProjectionStageLayout stage = layout();
    const Rect target = stage.targets().at(0).box;
    const Rect moving = *stage.movingObjectBox();
    // The start point of 0.68 and 0.48 of the stage is (1088, 432). The box begins 76 to the left
    // of it and 104 above, and measures 150 × 300.
    ASSERT_EQ(moving, (Rect{1088 - 76, 432 - 104, 1088 - 76 + 150, 432 - 104 + 300}));

    struct Case {
        const char* edge;
        Point pixel;
        bool inside;
    };
    // Both boxes are tested as half-open ranges, so two boxes sharing an edge can't both claim a
    // pixel on it.
    for (const Rect& box : {target, moving}) {
        const double midX = (box.left + box.right) / 2;
        const double midY = (box.top + box.bottom) / 2;
        for (const Case& c : {Case{"left", {box.left, midY}, true}, Case{"top", {midX, box.top}, true},
                              Case{"top-left corner", {box.left, box.top}, true},
                              Case{"right", {box.right, midY}, false}, Case{"bottom", {midX, box.bottom}, false},
                              Case{"just inside right", {box.right - 1e-9, midY}, true}}) {
            const ShotInput result = stage._shotInput(c.pixel);
            // Targets and the moving object report a hit in different fields, so either one counts
            // here.
            const bool hit = result.stageTargetIndex.has_value() || result.attachment == ShotAttachment::movingObject;
            EXPECT_EQ(hit, c.inside) << c.edge << " edge of the box at " << box.left << ", " << box.top;
        }
    }
    const ShotInput onLeftEdge = stage._shotInput({moving.left, moving.top + 75});
    EXPECT_EQ(onLeftEdge.attachment, ShotAttachment::movingObject);
    // The local point is a fraction of the object's own box: 75 of 300 pixels down gives 0.25.
    EXPECT_EQ(onLeftEdge.local, (Point{0, 0.25}));
    EXPECT_FALSE(onLeftEdge.stageTargetIndex);
}

TEST_F(HitTest, TheTopmostTargetWhoseShapeCoversThePointTakesTheShot) {
    // A large photo zone under an IPSC target on the same centre.
    setTargets({placedTarget(photoZoneType, {0.5, 0.5}, 3.0), placedTarget(ipscType, {0.5, 0.5})});
    const Rect ipsc = boxOf(1);
    const ShotInput centre = shot(ipsc.centre());
    EXPECT_EQ(centre.stageTargetIndex, 1);
    EXPECT_EQ(centre.attachment, ShotAttachment::screen);
    EXPECT_NEAR(centre.local.x, 0.5, 1e-12);
    EXPECT_NEAR(centre.local.y, 0.5, 1e-12);
    // The position is a fraction of the whole stage, while the local point above is a fraction of
    // the target's box; here both happen to be one half.
    EXPECT_EQ(centre.position, (Point{0.5, 0.5}));

    // The IPSC face's top corners are cut off: inside its box, off its shape.
    const Point corner{ipsc.left + 2, ipsc.top + 2};
    const ShotInput offShape = shot(corner);
    // A shot that misses the upper shape falls through to the target beneath and is measured in
    // that target's box.
    EXPECT_EQ(offShape.stageTargetIndex, 0);
    const Rect zone = boxOf(0);
    EXPECT_NEAR(offShape.local.x, (corner.x - zone.left) / zone.width(), 1e-12);
    EXPECT_NEAR(offShape.local.y, (corner.y - zone.top) / zone.height(), 1e-12);

    // Without the zone beneath, the corner is a shot at the screen.
    setTargets({placedTarget(ipscType, {0.5, 0.5})});
    EXPECT_FALSE(shot(corner).stageTargetIndex);
}

TEST_F(HitTest, AnObstacleTakesShotsWhileHiddenAndShieldsTheTargetsBeneath) {
    setTargets({placedTarget(photoZoneType, {0.5, 0.5}), placedTarget(obstacleType, {0.5, 0.5})});
    // The set holds indexes of visible targets. The obstacle, index 1, isn't in it and still takes
    // the shot from the visible zone below.
    values.visibleTargets = {0};
    const Point centre{800, 450};
    EXPECT_EQ(shot(centre).stageTargetIndex, 1);

    values.visibleTargets.clear();
    EXPECT_EQ(shot(centre).stageTargetIndex, 1);
    // With the set empty the obstacle stays live and the photo zone does not, which is why the
    // shot goes to index 1 both times.
    EXPECT_TRUE(layout().targets().at(1).live);
    EXPECT_FALSE(layout().targets().at(0).live);
}

TEST_F(HitTest, WithNothingVisibleEveryShotIsAScreenShotAtItsOwnPoint) {
    setTargets({placedTarget(ipscType, {0.5, 0.5}), placedTarget(photoZoneType, {0.3, 0.4})});
    values.visibleTargets.clear();
    // The first two points are the centres of the two hidden targets, the others are the first and
    // last pixel of the stage.
    for (const Point pixel : {Point{800, 450}, Point{480, 360}, Point{0, 0}, Point{1599, 899}}) {
        const ShotInput result = shot(pixel);
        EXPECT_EQ(result.attachment, ShotAttachment::screen);
        EXPECT_FALSE(result.stageTargetIndex);
        EXPECT_EQ(result.position, (Point{pixel.x / 1600, pixel.y / 900}));
        // With no box to measure in, a screen shot uses its stage position as its local point too.
        EXPECT_EQ(result.local, result.position);
    }
}

TEST_F(HitTest, TheMovingObjectComesBeforeEveryTargetEvenWithNoRunArmed) {
    values.scenario.movingTargets = true;
    values.running = false;
    // Placed on the moving object's start point and enlarged, so that the object's centre lies on
    // both and the order of the tests decides.
    setTargets({placedTarget(photoZoneType, {0.68, 0.48}, 3.0)});
    const Rect moving = *layout().movingObjectBox();
    const ShotInput result = shot(moving.centre());
    EXPECT_EQ(result.attachment, ShotAttachment::movingObject);
    EXPECT_FALSE(result.stageTargetIndex);
    EXPECT_EQ(result.local, (Point{0.5, 0.5}));

    // Without the feature the object is not there and the target takes the shot.
    for (auto& feature : values.scenario.stageFeatures) {
        // The scenario's movingTargets flag stays on, so switching off this feature alone has to
        // be enough to remove the object.
        if (feature.name == "Cele ruchome") feature.enabled = false;
    }
    EXPECT_FALSE(layout().movingObjectBox());
    EXPECT_EQ(shot(moving.centre()).stageTargetIndex, 0);
}

TEST_F(HitTest, TheMovingObjectFollowsItsPathForItsCyclesAndThenRests) {
    values.scenario.movingTargets = true;
    values.running = true;
    values.motionDelaySeconds = 1;
    values.motionSpeedIndex = 1;  // 0.18 cycles per second
    // Makes a new layout for each time asked for, because the box is worked out from the elapsed
    // seconds.
    const auto boxAt = [&](double seconds) {
        values.elapsed = seconds;
        return *layout().movingObjectBox();
    };
    const Rect start = boxAt(0);

    // A repeat count of 0 means no movement at all, not endless movement, even a minute into the
    // run.
    values.motionRepeatCount = 0;
    for (const double t : {0.5, 2.0, 7.3, 60.0}) EXPECT_EQ(boxAt(t), start) << t;

    values.motionRepeatCount = 2;
    // The delay of 1 s has only just passed here; one second later the object is 0.18 of a cycle
    // along and has to have moved.
    EXPECT_EQ(boxAt(1.0), start);
    EXPECT_NE(boxAt(2.0), start);
    // After two full cycles it stays where it started.
    const Rect rested = boxAt(1.0 + 2 / 0.18 + 30);
    EXPECT_NEAR(rested.left, start.left, 1e-9);
    EXPECT_NEAR(rested.top, start.top, 1e-9);
}

TEST_F(HitTest, CatalogueIndexesOutsideTheirListsActAsTheLastEntry) {
    values.scenario.movingTargets = true;
    values.running = true;
    values.elapsed = 3.4;
    const auto boxWith = [&](std::int64_t index) {
        // One index is used for the object, its path and its speed, so a single box shows how all
        // three are limited.
        values.movingObjectIndex = index;
        values.motionPathIndex = index;
        values.motionSpeedIndex = index;
        return *layout().movingObjectBox();
    };
    const Rect last = boxWith(2);
    EXPECT_EQ(last.width(), 330);  // "Samochód"
    EXPECT_EQ(last.height(), 170);
    EXPECT_EQ(boxWith(7), last);
    // Negative indexes are limited at the other end and act as the first entry.
    EXPECT_EQ(boxWith(-3), boxWith(0));

    // No target type has the index 99, so the placed target has to take the kind of the last type
    // in the list.
    setTargets({placedTarget(99, {0.3, 0.5})});
    values.stageTargets[0].gongIndex = 7;
    values.stageTargets[0].distanceIndex = 500;
    const ProjectionStageLayout stage = layout();
    const PlacedStageTarget& placed = stage.targets().at(0);
    EXPECT_EQ(placed.kind, values.targetTypes.back().kind);
    EXPECT_EQ(placed.gongInches, 12);
    EXPECT_EQ(placed.distanceMeters, values.distances.back());
}

TEST_F(HitTest, ThePathsTraceTheirFigures) {
    struct Case {
        std::int64_t path;
        Point offsetAtEighth;  // of the centre, in stage fractions, an eighth into a cycle
    };
    const double s = std::sin(std::numbers::pi / 4);  // sin 2φ an eighth in
    for (const Case& c : {Case{0, {0.12 * s, 0}}, Case{1, {0, 0.12 * s}}, Case{2, {0.12 * s, 0.12}}}) {
        const Point start = _movingTargetPosition(testStage, c.path, 1, 0, 4, 0);
        // At 0.18 cycles per second an eighth of a cycle takes 0.125 / 0.18, about 0.69 s.
        const Point eighth = _movingTargetPosition(testStage, c.path, 1, 0, 4, 0.125 / 0.18);
        EXPECT_NEAR((eighth.x - start.x) / 1600, c.offsetAtEighth.x, 1e-12) << c.path;
        EXPECT_NEAR((eighth.y - start.y) / 900, c.offsetAtEighth.y, 1e-12) << c.path;
        // All three paths begin at the same point, so changing the path doesn't shift the object
        // at rest.
        EXPECT_EQ(start, (Point{0.68 * 1600 - 76, 0.48 * 900 - 104}));
    }
}

}  // namespace
}  // namespace tarvona::testing
