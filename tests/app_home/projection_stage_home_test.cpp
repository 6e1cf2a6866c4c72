/*
 * Checks that the home feeds its stage correctly: the stage fills the root once the centre closes,
 * a mapped laser point lands where it should, and clock, targets and reaction mode give the
 * expected input and visible indexes. The first test runs a whole screen with the engine, while
 * the others build a bare TrainerHome, set its fields and call its methods directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/stage/core/run_target_sets.h"
#include "app/main/projection_stage.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

class HomeStageTest : public testing::HomeTest {};

TEST_F(HomeStageTest, TheStageFillsTheHomeOnceTheCentreClosesAndTheLaserRoadMapsIntoIt) {
    auto* screen = new TrainerHomeScreen(scheduler);
    TrainerHome& home = screen->home();
    auto root = std::make_unique<TarvonaSystemApp>(screen);
    root->resize(1600, 900);
    root->show();
    EXPECT_FALSE(screen->stage().isVisible());

    home._trainingCenterVisible = false;
    Q_EMIT home.changed();
    ProjectionStage& stage = screen->stage();
    EXPECT_EQ(home._stageKey.widget(), &stage);
    // Showing and sizing happen through events, so both are awaited together; the mapping below
    // assumes the full 1600×900.
    ASSERT_TRUE(pumpEventsUntil([&] { return stage.isVisible() && stage.size() == QSize(1600, 900); }));

    engine->setViewport({1600, 900}, 1);
    // The nine numbers form the identity matrix and the last value matches 1600/900, so a point
    // must come out as it went in: 0.25, 0.6.
    engine->putMappingInForce(ScreenMapping{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 16.0 / 9});
    const auto point = engine->scenePoint({0.25, 0.6}, home._stageKey.widget());
    ASSERT_TRUE(point.has_value());
    EXPECT_DOUBLE_EQ(point->x, 0.25);
    EXPECT_DOUBLE_EQ(point->y, 0.6);

    // The home's one target stands at its place and takes a shot at its centre.
    ASSERT_EQ(home._stageTargets.size(), 1u);
    const Point centre = home._stageTargets[0].position;
    EXPECT_EQ(stage.shotAt(centre, {1600, 900}).stageTargetIndex, 0);
}

TEST_F(HomeStageTest, TheStageIsBuiltFromTheHomesRunAndStage) {
    TrainerHome home(scheduler);
    home._running = true;
    home._elapsedBeforeClock = 1.5;
    home._clockStartedAt = scheduler.now();
    // While running, the elapsed time is the stored part plus the time since the start: 1.5 +
    // 2.345 = 3.845. Once stopped only the stored 1.5 counts.
    scheduler.advance(std::chrono::milliseconds(2345));
    EXPECT_DOUBLE_EQ(home._elapsed(), 3.845);
    home._running = false;
    EXPECT_DOUBLE_EQ(home._elapsed(), 1.5);

    home._panelOpen = true;
    home._visibleTargets = {};
    const ProjectionStageInput input = home._projectionStageInput();
    EXPECT_EQ(input.values.elapsed, 1.5);
    EXPECT_TRUE(input.values.panelOpen);
    EXPECT_TRUE(input.values.visibleTargets.empty());
    EXPECT_EQ(input.values.stageTargets, home._stageTargets);
    EXPECT_EQ(input.values.scenario, home._activeScenario());
    EXPECT_EQ(input.stageKey, &home._stageKey);
    // The input takes a whole size but the home takes a height, so 900 is the part of 1600×900
    // that matters.
    EXPECT_EQ(input.values.targetScaleForDistance({1600, 900}, 12), home._targetScaleForDistance(900, 12));
}

TEST_F(HomeStageTest, TheShownTargetsFollowTheActiveStagesMode) {
    TrainerHome home(scheduler);
    home._stageTargets = std::vector<StageTargetInstance>(3);
    home._stageTargets[0].targetTypeIndex = 7;  // an obstacle
    home._editedReactionMode = "sequence";
    // A sequence starts with its first target that is not an obstacle; index 0 is one, so the set
    // holds 1.
    home._activeReactiveTargets = home._initialReactiveTargets(home._activeScenario(), home._stageTargets);
    EXPECT_EQ(home._activeReactiveTargets, (std::set<int>{1}));
    home._running = true;
    home._live = true;
    EXPECT_EQ(home._visibleTargetIndexesForElapsed(0), (std::vector<int>{1}));
    EXPECT_TRUE(home._targetIndexIsHardObstacle(0, home._stageTargets));
    // Only indexes 0 to 2 exist, so one past the end also counts as an obstacle.
    EXPECT_TRUE(home._targetIndexIsHardObstacle(3, home._stageTargets));

    home._editedReactionMode = "standard";
    // Outside the sequence every target shows except the cleared ones, the obstacle included: 0,
    // 1, 2 without 2 leaves 0 and 1.
    home._clearedTargets = {2};
    EXPECT_EQ(home._visibleTargetIndexesForElapsed(0), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace tarvona
