/*
 * Exercises the home's editing of targets placed on a stage: selecting, moving, resizing and
 * stepping the distance. The tests call these methods on a home that was never started, then
 * compare the stored targets, the builder's current choices and the number of changed signals
 * counted by rebuilds. Indices, positions and scales out of range are clamped, not refused, while
 * an empty list of targets makes the calls do nothing.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

StageTargetInstance placed(std::int64_t type, std::int64_t gong, std::int64_t distance, Point position) {
    StageTargetInstance target;
    target.targetTypeIndex = type;
    target.gongIndex = gong;
    target.distanceIndex = distance;
    target.position = position;
    return target;
}

// A home whose builder holds three placed targets, the first selected.
class StageTargetPlacementTest : public testing::HomeTest {
protected:
    // Has to be declared before rebuilds, which attaches to it when the members are initialised in
    // this order.
    TrainerHome home{scheduler};
    QSignalSpy rebuilds{&home, &TrainerHome::changed};

    void SetUp() override {
        testing::HomeTest::SetUp();
        // The third target holds a type, gong and distance beyond the ends of their lists, so that
        // clamping can be seen.
        home._stageTargets = {placed(0, 0, 10, {0.3, 0.5}), placed(3, 2, 0, {0.5, 0.5}),
                              placed(99, 7, 99, {0.7, 0.5})};
        home._selectedStageTargetIndex = 0;
        // Counting starts here, whatever was signalled during the set-up.
        rebuilds.clear();
    }
    const StageTargetInstance& target(std::size_t index) const { return home._stageTargets.at(index); }
};

TEST_F(StageTargetPlacementTest, SelectingATargetMakesItsChoicesTheBuildersClampedIntoTheCatalogues) {
    const struct {
        std::int64_t asked;
        // The asked index is clamped into the three targets: -4 selects 0 and 17 selects 2.
        std::int64_t selected;
        std::int64_t type;
        // The stored gong 7 becomes 2, the top of the gong range.
        std::int64_t gong;
        std::int64_t distance;
    } cases[] = {
        {1, 1, 3, 2, 0},
        {2, 2, std::int64_t(home._targetTypes.size()) - 1, 2, std::int64_t(home._distances.size()) - 1},
        {-4, 0, 0, 0, 10},
        {17, 2, std::int64_t(home._targetTypes.size()) - 1, 2, std::int64_t(home._distances.size()) - 1},
    };
    for (const auto& c : cases) {
        rebuilds.clear();
        home._selectStageTarget(c.asked);
        EXPECT_EQ(home._selectedStageTargetIndex, c.selected) << c.asked;
        EXPECT_EQ(home._targetTypeIndex, c.type) << c.asked;
        EXPECT_EQ(home._gongIndex, c.gong) << c.asked;
        EXPECT_EQ(home._distanceIndex, c.distance) << c.asked;
        // One signal for each selection, although it sets the selected index and three choices.
        EXPECT_EQ(rebuilds.count(), 1) << c.asked;
    }
    // Selecting leaves the stored target as it is.
    EXPECT_EQ(target(2).targetTypeIndex, 99);
}

TEST_F(StageTargetPlacementTest, AMoveSelectsTheTargetAndStopsItsCentreAtTheEdgesOfThePlaceableArea) {
    const struct {
        Point asked;
        // The centre stays within 0.06 to 0.94 across and 0.14 to 0.86 down. So (-0.2, 0.05) is
        // stored as (0.06, 0.14).
        Point stored;
    } cases[] = {
        {{0.4, 0.3}, {0.4, 0.3}},
        {{-0.2, 0.05}, {0.06, 0.14}},
        {{1.5, 0.99}, {0.94, 0.86}},
    };
    for (const auto& c : cases) {
        // Target 0 is selected at first, so the first move has to change the selection too.
        home._moveStageTarget(1, c.asked);
        EXPECT_EQ(target(1).position, c.stored) << c.asked.x;
        EXPECT_EQ(home._selectedStageTargetIndex, 1);
    }
    EXPECT_EQ(target(0).position, (Point{0.3, 0.5}));
    EXPECT_EQ(rebuilds.count(), 3);
}

TEST_F(StageTargetPlacementTest, AResizeClampsTheCentreAndBothScales) {
    // The scales stay within 0.25 and 4: 0.1 rises to 0.25 and 6 falls to 4. The centre obeys the
    // same limit as in a move, 0.99 becoming 0.94.
    home._resizeStageTarget(2, {0.99, 0.5}, 0.1, 6);
    EXPECT_EQ(home._selectedStageTargetIndex, 2);
    EXPECT_EQ(target(2).position, (Point{0.94, 0.5}));
    EXPECT_EQ(target(2).widthScale, 0.25);
    EXPECT_EQ(target(2).heightScale, 4.0);
    home._resizeStageTarget(2, {0.5, 0.5}, 1.75, 0.5);
    EXPECT_EQ(target(2).widthScale, 1.75);
    EXPECT_EQ(target(2).heightScale, 0.5);
}

TEST_F(StageTargetPlacementTest, ADistanceStepMovesAlongTheListAndStopsAtItsEnds) {
    const auto last = std::int64_t(home._distances.size()) - 1;
    // A stored index out of range is clamped before the step is taken. With 27 distances, 99
    // becomes 26 and the step down gives 25; stepping first would give 98 and then 26.
    const struct {
        std::int64_t from;
        int step;
        std::int64_t to;
    } cases[] = {
        {10, 1, 11}, {10, -1, 9}, {0, -1, 0}, {last - 1, 1, last}, {last, 1, last}, {99, -1, last - 1},
    };
    for (const auto& c : cases) {
        home._stageTargets[0].distanceIndex = c.from;
        home._changeStageTargetDistance(0, c.step);
        EXPECT_EQ(target(0).distanceIndex, c.to) << c.from << " " << c.step;
        EXPECT_EQ(home._distanceIndex, c.to) << c.from << " " << c.step;
    }
    // In the standard list one step down from 30 m reaches its last entry, 3 m.
    home._stageTargets[0].distanceIndex = last - 1;
    ASSERT_EQ(home._distances[std::size_t(last - 1)], 30);
    home._changeStageTargetDistance(0, 1);
    EXPECT_EQ(home._distances[std::size_t(target(0).distanceIndex)], 3);
}

TEST_F(StageTargetPlacementTest, WithoutPlacedTargetsNothingChanges) {
    home._stageTargets.clear();
    // An empty list has no index to clamp into, so each call must return before it looks up a
    // target or signals a change.
    home._selectStageTarget(0);
    home._moveStageTarget(0, {0.5, 0.5});
    home._resizeStageTarget(0, {0.5, 0.5}, 2, 2);
    home._changeStageTargetDistance(0, 1);
    EXPECT_EQ(rebuilds.count(), 0);
    EXPECT_TRUE(home._stageTargets.empty());
}

}  // namespace
}  // namespace tarvona
