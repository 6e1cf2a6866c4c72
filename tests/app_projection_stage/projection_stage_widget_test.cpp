/*
 * Sends mouse presses to the stage widget and checks which operation it calls: a shot, a start or
 * a stop. The fixture's callbacks only record, so the tests read lists and counters afterwards.
 * The widget works on the input it was last given; a test that changes the values has to call
 * build() before the next press.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "app/ui/widget_key.h"
#include "app/main/projection_stage.h"
#include "tests/app_projection_stage/stage_fixture.h"

namespace tarvona::testing {
namespace {

// A 1600 × 900 stage that records what its operations are asked to do.
class ProjectionStageWidget : public StageValuesTest {
protected:
    ProjectionStage stage;
    WidgetKey stageKey;
    std::vector<ShotInput> shots;
    int starts = 0;
    int stops = 0;

    // Targets are set before build(), because the input takes its copy of the values there.
    void SetUp() override {
        setTargets({placedTarget(photoZoneType, {0.3, 0.5}), placedTarget(ipscType, {0.55, 0.5})});
        stage.resize(1600, 900);
        build();
    }
    void build() {
        ProjectionStageInput input;
        input.values = values;
        input.stageKey = &stageKey;
        // The shot is copied into the list, so it stays readable after the callback has returned.
        input.simulateShot = [this](const ShotInput& shot) { shots.push_back(shot); };
        input.startTraining = [this] { ++starts; };
        input.stopTraining = [this] { ++stops; };
        stage.setInput(std::move(input));
    }
    // Sends a press without a release, so the widget has to act on the press itself. Fractions of
    // a pixel are cut off.
    void tap(Point at) { QTest::mousePress(&stage, Qt::LeftButton, {}, QPoint(int(at.x), int(at.y))); }
};

TEST_F(ProjectionStageWidget, ATapOnALiveTargetHandsTheShotOperationThatTarget) {
    EXPECT_EQ(stageKey.widget(), &stage);
    const Rect ipsc = stage.layout().targets().at(1).box;
    tap(ipsc.centre());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].stageTargetIndex, 1);
    EXPECT_EQ(shots[0].attachment, ShotAttachment::screen);
    // The tolerance allows for that cut: one pixel is 1 / 1600, about 0.0006 of the width.
    EXPECT_NEAR(shots[0].position.x, 0.55, 1e-3);

    // Beside every target: a screen shot; hidden: no target either.
    tap({100, 200});
    // Leaves only target 0 visible, so the press at the centre of target 1 becomes a screen shot.
    values.visibleTargets = {0};
    build();
    tap(ipsc.centre());
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_FALSE(shots[1].stageTargetIndex);
    EXPECT_FALSE(shots[2].stageTargetIndex);
    EXPECT_EQ(starts + stops, 0);
}

TEST_F(ProjectionStageWidget, TheControlCornerStartsOrStopsAndNothingElseShoots) {
    // The same point serves for both operations; whether the run is on decides which one is
    // called.
    const Point control{1600 - 124, 900 - 57};
    tap(control);
    EXPECT_EQ(starts, 1);
    values.running = true;
    build();
    tap(control);
    EXPECT_EQ(stops, 1);
    tap({800, 40});  // under the top bar
    tap({1500, 200});  // under the score overlay
    EXPECT_TRUE(shots.empty());

    // With the panel open the stage ignores both the control and the targets, so the counts stay
    // where they were.
    values.panelOpen = true;
    build();
    tap(control);
    tap(stage.layout().targets().at(1).box.centre());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(shots.empty());
}

TEST_F(ProjectionStageWidget, AnOperationThatRebuildsTheStageDuringItsCallIsSafe) {
    ProjectionStageInput input;
    input.values = values;
    input.startTraining = [&] {
        values.running = true;
        // Replaces the stage's input, and with it the very callback that is running, so the widget
        // must not rely on its stored copy during the call.
        build();
    };
    stage.setInput(std::move(input));
    tap({1600 - 124, 900 - 57});
    EXPECT_TRUE(stage.input().values.running);
}

TEST_F(ProjectionStageWidget, ShotsAtAnotherSizeAreTestedAgainstTheTargetsPlacedForThatSize) {
    const Rect ipsc = stage.layout().targets().at(1).box;
    // Kept as a fraction of the stage, so the same point can be tested at two sizes.
    const Point centre{ipsc.centre().x / 1600, ipsc.centre().y / 900};
    EXPECT_EQ(stage.shotAt(centre, testStage).stageTargetIndex, 1);
    EXPECT_EQ(stage.shotAt(centre, {800, 450}).stageTargetIndex, 1);
    // Targets keep their pixel size here, so on a half-size stage the target
    // reaches further across it.
    const Point beside{0.65, 0.5};
    EXPECT_FALSE(stage.shotAt(beside, testStage).stageTargetIndex);
    EXPECT_EQ(stage.shotAt(beside, {800, 450}).stageTargetIndex, 1);

    // Resizing the widget itself has to give the same answer as asking shotAt() for that size.
    stage.resize(800, 450);
    EXPECT_EQ(stage.layout().constraints(), (Size{800, 450}));
    EXPECT_EQ(stage.layout()._shotInput({0.65 * 800, 225}).stageTargetIndex, 1);
}

}  // namespace
}  // namespace tarvona::testing
