#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "app/stage/core/catalogue_entry.h"
#include "app/main/projection_stage.h"
#include "app/main/stage_target_positioned.h"
#include "tests/app_projection_stage/stage_fixture.h"

namespace tarvona::testing {
namespace {

// A 1600 × 900 stage with the builder open, its section window hidden, on an
// IPSC target at (0.3, 0.5) and a photo zone (170 × 250 px) at (0.6, 0.5). Its editing operations act as the
// home's do: they change the stored target and rebuild the stage. Every press is
// hit-tested as the shooter's is.
class TargetPlacement : public StageValuesTest {
protected:
    std::unique_ptr<ProjectionStage> stage = std::make_unique<ProjectionStage>();
    ProjectionStageInput input;
    std::vector<std::int64_t> selections;
    std::vector<int> distanceSteps;
    std::vector<ShotInput> shots;

    void SetUp() override {
        setTargets({placedTarget(ipscType, {0.3, 0.5}), placedTarget(photoZoneType, {0.6, 0.5})});
        values.panelOpen = true;
        input.panelSection = PanelSectionId::builder;
        input.sectionWindowHidden = true;  // the targets lie above the panel, under the shooter's hand
        input.editing.select = [this](std::int64_t index) {
            selections.push_back(index);
            input.selectedTargetIndex = index;
            build();
        };
        input.editing.move = [this](std::int64_t index, Point centre) {
            StageTargetInstance& target = values.stageTargets.at(std::size_t(index));
            target.position = clampedPlacedTargetCentre(centre, target.position);
            build();
        };
        input.editing.resize = [this](std::int64_t index, Point centre, double widthScale, double heightScale) {
            StageTargetInstance& target = values.stageTargets.at(std::size_t(index));
            target.position = clampedPlacedTargetCentre(centre, target.position);
            target.widthScale = clampedPlacedTargetScale(widthScale, target.widthScale);
            target.heightScale = clampedPlacedTargetScale(heightScale, target.heightScale);
            build();
        };
        input.editing.changeDistance = [this](std::int64_t index, int step) {
            distanceSteps.push_back(step);
            StageTargetInstance& target = values.stageTargets.at(std::size_t(index));
            target.distanceIndex =
                std::int64_t(clampedCatalogueIndex(target.distanceIndex + step, values.distances.size()));
            build();
        };
        input.simulateShot = [this](const ShotInput& shot) { shots.push_back(shot); };
        stage->resize(int(testStage.width), int(testStage.height));
        stage->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stage->windowHandle()));
        build();
    }
    void build() {
        input.values = values;
        stage->setInput(input);
    }
    StageTargetLayer* layer() const { return stage->builderTargetsAbovePanel(); }
    StageTargetPositioned* view(std::int64_t index) const { return layer()->viewOf(index); }
    // A press goes to the widget the stage finds under it (masks and click-through
    // layers count) and up to its parents while none takes it.
    void press(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QWidget* receiver = stage->childAt(at);
        if (!receiver) receiver = stage.get();
        QMouseEvent event(QEvent::MouseButtonPress, receiver->mapFrom(stage.get(), QPointF(at)),
                          stage->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(receiver, &event);
    }
    // Moves with the button held and the release go to the widget that took the
    // press: the layer, whose place is the stage's.
    void moveTo(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), stage->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, keys);
        QCoreApplication::sendEvent(layer(), &move);
    }
    void release(QPoint at) {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(at), stage->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(layer(), &event);
    }
    void click(QPoint at) {
        press(at);
        release(at);
    }
    Point centreOf(std::int64_t index) const { return values.stageTargets.at(std::size_t(index)).position; }
};

TEST_F(TargetPlacement, AClickSelectsTheTargetAndFramesItInTheSelectionColour) {
    ASSERT_NE(view(0)->frame(), nullptr);
    ASSERT_NE(view(1)->frame(), nullptr);
    click({960, 450});
    EXPECT_EQ(selections, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(centreOf(1), (Point{0.6, 0.5}));  // a click does not move
    const QImage picture = view(1)->frame()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, 0).rgb() & 0xFFFFFF, 0xD4A23Eu);
}

TEST_F(TargetPlacement, HandlesShowOnlyOnASelectedPhotoZone) {
    input.selectedTargetIndex = 0;
    build();
    for (QWidget* handle : view(1)->handles()) EXPECT_EQ(handle, nullptr);
    click({960, 450});
    for (QWidget* handle : view(1)->handles()) ASSERT_NE(handle, nullptr);
    // Left, right, top and bottom, at the middle of each edge of the 170 × 250 box.
    EXPECT_EQ(view(1)->handles()[0]->geometry(), QRect(868, 427, 14, 46));
    EXPECT_EQ(view(1)->handles()[1]->geometry(), QRect(1038, 427, 14, 46));
    EXPECT_EQ(view(1)->handles()[2]->geometry(), QRect(937, 318, 46, 14));
    EXPECT_EQ(view(1)->handles()[3]->geometry(), QRect(937, 568, 46, 14));
    click({480, 450});
    for (QWidget* handle : view(1)->handles()) EXPECT_EQ(handle, nullptr);
    for (QWidget* handle : view(0)->handles()) EXPECT_EQ(handle, nullptr);  // not a photo zone
}

TEST_F(TargetPlacement, ADragSelectsAndMovesTheTargetAndStopsAtTheEdgeOfThePlaceableArea) {
    press({480, 450});
    moveTo({530, 470});
    EXPECT_EQ(selections, (std::vector<std::int64_t>{0}));
    EXPECT_DOUBLE_EQ(centreOf(0).x, 0.3 + 50 / testStage.width);
    EXPECT_DOUBLE_EQ(centreOf(0).y, 0.5 + 20 / testStage.height);
    moveTo({-400, 2000});
    release({-400, 2000});
    EXPECT_EQ(centreOf(0), (Point{0.06, 0.86}));
    EXPECT_EQ(selections.size(), 1u);  // the drag selected once, its end does not click
    EXPECT_TRUE(shots.empty());
}

TEST_F(TargetPlacement, AShiftDragStepsTheDistanceEveryThirtyFourPixelsAndLettingGoClearsTheRest) {
    const std::int64_t before = values.stageTargets[0].distanceIndex;
    press({480, 450}, Qt::ShiftModifier);
    moveTo({480, 483}, Qt::ShiftModifier);
    EXPECT_TRUE(distanceSteps.empty());
    moveTo({480, 484}, Qt::ShiftModifier);
    EXPECT_EQ(distanceSteps, (std::vector<int>{1}));
    moveTo({480, 550}, Qt::ShiftModifier);
    EXPECT_EQ(distanceSteps, (std::vector<int>{1, 1}));
    EXPECT_EQ(view(0)->distanceDrag().accumulated(), 32);
    EXPECT_EQ(values.stageTargets[0].distanceIndex, before + 2);
    EXPECT_EQ(centreOf(0), (Point{0.3, 0.5}));  // stepping does not move the target
    release({480, 550});
    EXPECT_EQ(view(0)->distanceDrag().accumulated(), 0);

    // Upwards is nearer; without Shift the rest of the drag moves the target.
    press({480, 450}, Qt::ShiftModifier);
    moveTo({480, 416}, Qt::ShiftModifier);
    EXPECT_EQ(distanceSteps, (std::vector<int>{1, 1, -1}));
    moveTo({520, 416});
    release({520, 416});
    EXPECT_DOUBLE_EQ(centreOf(0).x, 0.3 + 40 / testStage.width);
    EXPECT_EQ(distanceSteps.size(), 3u);
}

TEST_F(TargetPlacement, DraggingAHandleMovesThatEdgeAloneAndStopsAtTheScaleLimit) {
    click({960, 450});
    const Rect before = boxOf(1);
    press({1045, 450});
    moveTo({1095, 450});
    release({1095, 450});
    EXPECT_NEAR(boxOf(1).left, before.left, 1e-9);
    EXPECT_NEAR(boxOf(1).width(), 220, 1e-9);
    EXPECT_EQ(values.stageTargets[1].heightScale, 1.0);

    // The top handle dragged far down: the height stops at a quarter.
    const double top = boxOf(1).top;
    press({int(boxOf(1).centre().x), int(top)});
    moveTo({int(boxOf(1).centre().x), int(top) + 400});
    release({int(boxOf(1).centre().x), int(top) + 400});
    EXPECT_EQ(values.stageTargets[1].heightScale, 0.25);
    EXPECT_EQ(values.stageTargets[1].widthScale, 220 / 170.0);
    EXPECT_EQ(selections, (std::vector<std::int64_t>{1, 1, 1}));  // each drag selects the zone
}

TEST_F(TargetPlacement, AboveThePanelOnlyTheTargetsTakeTheMouse) {
    auto* panel = new QPushButton();
    stage->setPanel(panel);
    build();
    ASSERT_NE(view(0), nullptr);
    click({480, 450});
    EXPECT_EQ(selections, (std::vector<std::int64_t>{0}));
    // Beside the targets the press reaches the panel below the layer.
    EXPECT_EQ(stage->childAt(QPoint(200, 300)), panel);
    EXPECT_NE(stage->childAt(QPoint(480, 450)), panel);
}

TEST_F(TargetPlacement, OutsideTheBuilderTargetsHaveNoFrameAndAClickIsAShot) {
    values.panelOpen = false;
    input.panelSection.reset();
    input.sectionWindowHidden = false;
    build();
    ASSERT_NE(stage->targets()->viewOf(0), nullptr);
    EXPECT_EQ(stage->targets()->viewOf(0)->frame(), nullptr);
    EXPECT_TRUE(stage->targets()->testAttribute(Qt::WA_TransparentForMouseEvents));
    click({480, 450});
    EXPECT_TRUE(selections.empty());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].stageTargetIndex, 0);
}

}  // namespace
}  // namespace tarvona::testing
