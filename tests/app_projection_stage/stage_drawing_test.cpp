/*
 * Checks what the projection stage draws for a given set of values: veil, targets with holes and
 * badges, board, paper sheet, miss markers, briefing and low light. A test changes values or
 * input, calls build to hand them to the stage, and then reads the stage's views or renders it to
 * a picture. Changes do nothing until build is called. The stage keeps its views between builds,
 * so several tests compare pointers from before and after. Board and low-light geometry is also
 * checked directly through functions that need no widget.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <memory>

#include "app/stage/core/projection_stage_drawing.h"
#include "app/main/dot_torture_sheet_painter.h"
#include "app/main/low_light_painter.h"
#include "app/main/projection_stage.h"
#include "app/main/projection_stage_marks.h"
#include "app/main/stage_target_positioned.h"
#include "app/training/active_target.h"
#include "app/training/distance_badge.h"
#include "app/training/hit_marker.h"
#include "app/l10n/tr_text.h"
#include "app/training/scene_briefing.h"
#include "tests/app_projection_stage/stage_fixture.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {
namespace {

// Written as QImage::pixel returns it, with the alpha in the top byte, because it is compared with
// a rendered pixel.
constexpr std::uint32_t dimVeilColour = 0xFF000608;

// The number is also the key under which a target view stores the hole, so two shots in one test
// need different numbers.
ShotRow screenHit(int number, std::int64_t target, Point local = {0.5, 0.5}) {
    ShotRow row = hitRow(0.5 * number, target);
    row.number = number;
    row.localX = local.x;
    row.localY = local.y;
    return row;
}

StageTargetInstance physical(std::int64_t type, Point position) {
    StageTargetInstance target = placedTarget(type, position);
    // A physical diameter is what makes a target count towards the board; targets straight from
    // placedTarget do not.
    target.physicalDiameterMeters = 0.2;
    return target;
}

// A 1600 × 900 stage without a picture, built from the fixture's values.
class StageDrawing : public StageValuesTest {
protected:
    // GoogleTest makes a new fixture for each test, so views and markers kept by one test's stage
    // never reach another.
    std::unique_ptr<ProjectionStage> stage = std::make_unique<ProjectionStage>();
    ProjectionStageInput input;

    void SetUp() override {
        // Without movement a target's place follows from its stored position alone, which the
        // expected coordinates rely on.
        values.scenario.movingTargets = false;
        stage->resize(1600, 900);
        stage->show();  // a hidden widget gets its resize only when shown
    }
    void build() {
        // This overwrites input.values, so tests must change values and not the copy inside input.
        input.values = values;
        stage->setInput(input);
    }
    // The panel settings stay in values and input, so every later build in the same test is also
    // in the builder.
    void openBuilder(bool windowHidden = false) {
        values.panelOpen = true;
        input.panelSection = PanelSectionId::builder;
        input.sectionWindowHidden = windowHidden;
    }
    // Gives null for a target that is not shown at present, even if the stage still keeps a view
    // for it.
    StageTargetPositioned* targetView(std::int64_t index) const { return stage->targets()->viewOf(index); }
    QImage rendered(QWidget& widget) const {
        QImage picture(widget.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so places that the widget leaves unpainted need a
        // known colour.
        picture.fill(Qt::black);
        widget.render(&picture);
        return picture;
    }
};

TEST_F(StageDrawing, TheDimVeilLeavesTheBackgroundAtZeroAndHidesItAtOne) {
    // With no targets, nothing of theirs can cover the probed point.
    setTargets({});
    values.scenario.backgroundDimOpacity = 0;
    build();
    const QImage background = rendered(*stage->backgroundLayer());
    const QPoint probe(300, 150);
    EXPECT_EQ(rendered(*stage).pixel(probe), background.pixel(probe));

    values.scenario.backgroundDimOpacity = 1;
    build();
    EXPECT_EQ(rendered(*stage).pixel(probe), dimVeilColour);
    // Guards the check above: if the background had the veil's colour itself, a missing veil would
    // go unnoticed.
    EXPECT_NE(background.pixel(probe), dimVeilColour);
}

TEST_F(StageDrawing, ARebuildMovesTheViewsItHasAndKeepsTheirFacesAndHoles) {
    setTargets({placedTarget(ipscType, {0.3, 0.5}), placedTarget(steelType, {0.7, 0.5})});
    values.shots = {screenHit(1, 0)};
    build();
    ActiveTarget* face = targetView(0)->face();
    HitMarker* hole = targetView(0)->holes().at(1);
    ASSERT_TRUE(face && hole);

    values.stageTargets[0].position = {0.35, 0.55};
    // The new shot goes in front, so shot 1 moves from first to second place in the list. Its hole
    // must still be the same object, which holds only if holes are matched by number and not by
    // place.
    values.shots.insert(values.shots.begin(), screenHit(2, 0, {0.2, 0.3}));
    build();
    EXPECT_EQ(targetView(0)->face(), face);
    EXPECT_EQ(targetView(0)->holes().at(1), hole);
    EXPECT_EQ(targetView(0)->holes().size(), 2u);
    // The centre should move from 480 to 560. The tolerance of 40 is half that distance, so a face
    // left at its old place fails.
    EXPECT_NEAR(face->geometry().center().x(), 0.35 * 1600, 40);

    // A hidden target keeps its view for when it is shown again; a new type makes a new face.
    values.visibleTargets = {1};
    build();
    EXPECT_EQ(targetView(0), nullptr);
    values.visibleTargets = {0, 1};
    values.stageTargets[0].targetTypeIndex = steelType;
    build();
    ASSERT_NE(targetView(0), nullptr);
    EXPECT_NE(targetView(0)->face(), nullptr);
    EXPECT_EQ(targetView(0)->display().type.kind, TargetKind::steel);
}

TEST_F(StageDrawing, TargetsCarryBadgesOfWholeMetresAboveTheirBoxButBoarsDoNot) {
    StageTargetInstance boar = placedTarget(ipscType, {0.7, 0.5});
    // The type is searched by kind, so the test does not depend on where the boar stands in the
    // table. The target carries ipscType only until the index is known.
    const auto boarType = std::find_if(values.targetTypes.begin(), values.targetTypes.end(),
                                       [](const TargetTypeDefinition& type) { return type.kind == TargetKind::boarCutout; });
    ASSERT_NE(boarType, values.targetTypes.end());
    boar.targetTypeIndex = boarType - values.targetTypes.begin();
    StageTargetInstance ipsc = placedTarget(ipscType, {0.3, 0.5});
    ipsc.distanceIndex = 26;  // 3 m, the last entry
    setTargets({ipsc, boar});
    build();
    const DistanceBadge* badge = targetView(0)->badge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), "3 m");
    const Rect box = targetView(0)->display().box;
    // Centred over its box, and no wider than a small target needs.
    EXPECT_EQ(badge->x(), int(std::lround(box.centre().x - badge->width() / 2.0)));
    // The badge ends 6 pixels above the box. With a box top of 200 and a badge 20 high, y is 200 -
    // 6 - 20 = 174.
    EXPECT_EQ(badge->y(), int(std::lround(box.top - 6 - badge->height())));
    EXPECT_LT(badge->width(), 60);
    EXPECT_EQ(targetView(1)->badge(), nullptr);
}

TEST_F(StageDrawing, OnePhysicalTargetMakesNoBoardButTwoDoAndTwoAtOnePlaceShareOneGhostAndTheirHoles) {
    values.scenario.showInactiveTargets = true;
    // Only the first target has a physical diameter, and a board needs two such targets.
    setTargets({physical(ipscType, {0.4, 0.5}), placedTarget(ipscType, {0.6, 0.5})});
    build();
    EXPECT_TRUE(stage->board()->isHidden());
    EXPECT_TRUE(stage->sheet()->isHidden());
    EXPECT_FALSE(_stageBoardRect(values, testStage));

    setTargets({physical(ipscType, {0.4, 0.5}), physical(ipscType, {0.4, 0.5}), physical(ipscType, {0.6, 0.5})});
    // The shots hit targets 1 and 0, one each. As both stand at one place, each view and their
    // shared ghost must show both holes, whichever target was recorded.
    values.shots = {screenHit(1, 1), screenHit(2, 0)};
    build();
    EXPECT_FALSE(stage->board()->isHidden());
    EXPECT_EQ(stage->board()->name(), "BEZ NAZWY");
    const std::vector<StageTargetPositioned*> ghosts = stage->inactiveTargets()->shownViews();
    ASSERT_EQ(ghosts.size(), 2u);  // targets 0 and 2; target 1 stands where target 0 does
    EXPECT_EQ(ghosts[0]->display().index, 0);
    EXPECT_EQ(ghosts[0]->display().faceOpacity, 0.8);
    EXPECT_FALSE(ghosts[0]->display().distanceBadge);
    EXPECT_EQ(ghosts[0]->holes().size(), 2u);
    EXPECT_EQ(targetView(1)->holes().size(), 2u);
    EXPECT_TRUE(targetView(2)->holes().empty());

    values.running = true;
    build();
    // The ghosts fade from 0.8 to 0.38 once the run is on.
    EXPECT_EQ(stage->inactiveTargets()->viewOf(0)->display().faceOpacity, 0.38);
}

TEST_F(StageDrawing, TheBoardSpansThePhysicalCentresGrownByTheFirstTargetsWidth) {
    values.scenario.showInactiveTargets = true;
    setTargets({physical(ipscType, {0.4, 0.5}), physical(steelType, {0.6, 0.3})});
    const Rect first = layout().targets().at(0).box;
    // The margin is 1.15 times the first target's width but at least 24 pixels: a width of 100
    // gives 115, and a width of 20 would give 23 and is raised to 24.
    const double w = std::max(1.15 * first.width(), 24.0);
    const auto board = _stageBoardRect(values, testStage);
    ASSERT_TRUE(board);
    EXPECT_NEAR(board->left, 0.4 * 1600 - w, 1e-9);
    // The board spans the targets' centres, not their boxes, so the left and bottom edges come
    // from the first target here and the top and right edges from the second. The top margin is
    // larger than the others, 1.55 times w.
    EXPECT_NEAR(board->top, 0.3 * 900 - 1.55 * w, 1e-9);
    EXPECT_NEAR(board->right, 0.6 * 1600 + w, 1e-9);
    EXPECT_NEAR(board->bottom, 0.5 * 900 + w, 1e-9);

    values.scenario.targetBoardVisible = false;
    build();
    EXPECT_TRUE(stage->board()->isHidden());
}

// Round steel plates on a board: each plate as wide as its real size and as high
// as its shape, the board kept clear of the stage's bars by shrinking it about the
// plates, in its own shape, never so far that a plate sticks out.
TEST_F(StageDrawing, APhysicalBoardKeepsItsShapeInsideTheFreeAreaAndItsPlatesStayRound) {
    values.scenario.showInactiveTargets = true;
    values.measuredShooterDistanceMeters = 3;
    values.measuredImageWidthMeters = 1;
    setTargets({physical(steelType, {0.4, 0.55}), physical(steelType, {0.6, 0.55})});
    const Rect plate = layout().targets().at(0).box;
    EXPECT_NEAR(plate.height() / plate.width(), 290.0 / 210.0, 1e-9);

    const Rect whole = *_stageBoardRect(values, testStage);
    // Both plates have the same size and height on the stage, so the first one's top and bottom
    // serve for the pair.
    const Rect around{plate.left, plate.top, layout().targets().at(1).box.right, plate.bottom};
    // The free area starts a tenth of the board's height below the board's top. With a top of 300
    // and a height of 400 it starts at 340, so the full board cannot fit.
    const double squeezed = whole.top + 0.1 * whole.height();
    struct Case {
        const char* name;
        Rect free;
        bool shrunk;
        bool inside;
    };
    for (const Case& c : {Case{"room enough", {0, 0, 1600, 900}, false, true},
                          Case{"a bar over its top", {0, squeezed, 1600, 900}, true, true},
                          Case{"less room than the plates", {0, around.top + 20, 1600, around.bottom - 20}, true,
                               false}}) {
        SCOPED_TRACE(c.name);
        const Rect board = *_stageBoardRect(values, testStage, c.free);
        EXPECT_NEAR(board.width() / board.height(), whole.width() / whole.height(), 1e-9);
        EXPECT_EQ(board == whole, !c.shrunk);
        // The plates always stand on the board.
        EXPECT_LE(board.left, around.left + 1e-9);
        EXPECT_LE(board.top, around.top + 1e-9);
        EXPECT_GE(board.right, around.right - 1e-9);
        EXPECT_GE(board.bottom, around.bottom - 1e-9);
        // This is an equality and not a one-way check: where inside is false, the board must
        // really reach beyond the free area.
        EXPECT_EQ(board.top >= c.free.top - 1e-9 && board.bottom <= c.free.bottom + 1e-9, c.inside);
    }

    // On the stage the board keeps clear of its bars.
    auto* topBar = new QWidget();
    topBar->setFixedHeight(120);
    auto* controlBar = new QWidget();
    controlBar->setFixedHeight(66);
    stage->setTopBar(topBar);
    stage->setControlBar(controlBar);
    build();
    ASSERT_FALSE(stage->board()->isHidden());
    const QRect free = stage->board()->geometry();
    EXPECT_GE(free.top(), 120);
    // The free area ends above the 66 pixel control bar and the 24 pixels below it, at 900 - 24 -
    // 66 = 810.
    EXPECT_LE(free.bottom(), 900 - 24 - 66);
}

TEST_F(StageDrawing, OnThePaperSheetFacesAreInvisibleHolesStayAndNoBadgeShows) {
    values.scenario.showInactiveTargets = true;
    values.scenario.physicalTargetSheet = true;
    setTargets({physical(ipscType, {0.5, 0.2625}), physical(ipscType, {0.262, 0.4206})});
    values.shots = {screenHit(1, 0)};
    values.running = true;
    // Target 1 comes first in the visible list, so the ringed dot must follow target 1 and not the
    // lowest index.
    values.visibleTargets = {1, 0};
    build();
    EXPECT_FALSE(stage->sheet()->isHidden());
    EXPECT_EQ(stage->sheet()->objectName(), "physical-target-sheet");
    EXPECT_EQ(stage->sheet()->ringedDot(), 3);  // the fourth dot, under the first shown target
    // Two physical targets would normally bring up the board; the paper sheet takes its place.
    EXPECT_TRUE(stage->board()->isHidden());
    for (std::int64_t index : {0, 1}) {
        ASSERT_NE(targetView(index), nullptr);
        EXPECT_EQ(targetView(index)->face(), nullptr);
        EXPECT_EQ(targetView(index)->badge(), nullptr);
    }
    EXPECT_EQ(targetView(0)->holes().size(), 1u);
    EXPECT_EQ(stage->inactiveTargets()->viewOf(0)->face(), nullptr);
}

TEST_F(StageDrawing, TheBuilderHidesSheetBoardAndLowLightAndShowsEveryTargetAtItsStoredPlace) {
    values.scenario.showInactiveTargets = true;
    values.scenario.lowLight = true;
    values.scenario.category = "SYTUACYJNE";
    setTargets({physical(ipscType, {0.4, 0.5}), physical(ipscType, {0.6, 0.5}), placedTarget(photoZoneType, {0.2, 0.4})});
    // Outside the builder target 1 is not in the visible set and has no view. The builder ignores
    // that set, so the same values show all three targets below.
    values.visibleTargets = {0};
    build();
    EXPECT_FALSE(stage->board()->isHidden());
    EXPECT_FALSE(stage->lowLight()->isHidden());
    EXPECT_EQ(targetView(1), nullptr);

    openBuilder();
    input.selectedTargetIndex = 2;
    build();
    EXPECT_TRUE(stage->board()->isHidden());
    EXPECT_TRUE(stage->lowLight()->isHidden());
    EXPECT_TRUE(stage->inactiveTargets()->shownViews().empty());
    for (std::int64_t index : {0, 1, 2}) {
        ASSERT_NE(targetView(index), nullptr) << index;
        EXPECT_TRUE(targetView(index)->display().editable);
        EXPECT_EQ(targetView(index)->display().target.position, values.stageTargets[std::size_t(index)].position);
    }
    EXPECT_TRUE(targetView(2)->display().selected);
    EXPECT_NE(targetView(2)->face(), nullptr);  // a photo zone is drawn while edited

    // Folding the window away draws them above the panel instead.
    openBuilder(true);
    build();
    // The targets move from one layer to the other, so they are never drawn in both.
    EXPECT_TRUE(stage->targets()->shownViews().empty());
    EXPECT_EQ(stage->builderTargetsAbovePanel()->shownViews().size(), 3u);
    EXPECT_FALSE(stage->builderTargetsAbovePanel()->isHidden());
}

TEST_F(StageDrawing, APhotoZoneHasNoFaceInARunButShowsItsHoles) {
    setTargets({placedTarget(photoZoneType, {0.3, 0.5})});
    values.running = true;
    values.shots = {screenHit(1, 0)};
    build();
    // The view has to exist although it has no face, because it carries the holes.
    ASSERT_NE(targetView(0), nullptr);
    EXPECT_EQ(targetView(0)->face(), nullptr);
    EXPECT_EQ(targetView(0)->holes().size(), 1u);

    values.scenario.stageFeatures = {};  // without "Pokazuj przestrzeliny"
    build();
    EXPECT_TRUE(targetView(0)->holes().empty());
}

TEST_F(StageDrawing, MissesAreMarkedByShotNumberOnlyWithInactiveTargetsShown) {
    setTargets({placedTarget(ipscType, {0.3, 0.5})});
    ShotRow miss;
    miss.number = 4;
    miss.x = 0.25;
    miss.y = 0.5;
    // The miss is shot 4 but stands first in the list, and its marker is found under 4. The hit on
    // target 0 gets no miss marker.
    values.shots = {miss, screenHit(3, 0)};
    build();
    EXPECT_TRUE(stage->missMarkers().empty());

    values.scenario.showInactiveTargets = true;
    build();
    ASSERT_EQ(stage->missMarkers().size(), 1u);
    const MissMarker* marker = stage->missMarkers().at(4);
    EXPECT_EQ(marker->objectName(), "miss-marker-4");
    // The shot's x and y are fractions of the stage: 0.25 × 1600 = 400 and 0.5 × 900 = 450. The
    // marker of 14 pixels is centred there, so its corner is 7 less each way.
    EXPECT_EQ(marker->geometry(), QRect(400 - 7, 450 - 7, 14, 14));
    // A marker lies over the stage and must let clicks through to what is below it.
    EXPECT_TRUE(marker->testAttribute(Qt::WA_TransparentForMouseEvents));
    build();
    // A build with unchanged shots keeps the marker and does not make a new one.
    EXPECT_EQ(stage->missMarkers().at(4), marker);
}

TEST_F(StageDrawing, TheBriefingShowsBeforeTheRunAndGoesWithTheFirstShotOrTheArming) {
    setTargets({placedTarget(ipscType, {0.3, 0.5})});
    values.scenario.parTimeSeconds = 7.5;
    values.scenario.shotLimit = 0;
    build();
    ASSERT_NE(stage->briefing(), nullptr);
    EXPECT_TRUE(stage->briefing()->instruction().endsWith(QString::fromUtf8("\nLimit: 8 s • liczba strzałów dowolna.")))
        << stage->briefing()->instruction().toStdString();
    const QRect place = stage->briefing()->geometry();
    EXPECT_EQ(place.left(), 20);
    // QRect::bottom is the last row inside the rectangle, so 1 is added to get the edge.
    EXPECT_EQ(place.bottom() + 1, 900 - 100);
    EXPECT_EQ(place.width(), 610);
    EXPECT_LE(place.height(), int(0.32 * 900));

    values.running = true;
    build();
    EXPECT_EQ(stage->briefing(), nullptr);
    // Each reason to hide the briefing is undone before the next is tried, so every check rests on
    // one reason alone.
    values.running = false;
    values.shots = {screenHit(1, 0)};
    build();
    EXPECT_EQ(stage->briefing(), nullptr);
    values.shots.clear();
    input.showAutoCalibrationPrompt = true;
    build();
    EXPECT_EQ(stage->briefing(), nullptr);
    EXPECT_NE(stage->calibrationPrompt(), nullptr);
}

// On a small screen the instruction box stays out of the targets' way: folded
// into its heading at the stage's corner until the shooter opens it.
TEST_F(StageDrawing, OnALowWindowTheBriefingStartsFoldedIntoItsHeadingAndAClickOpensIt) {
    setTargets({placedTarget(ipscType, {0.5, 0.5})});
    // The stage is made low before the first build, so the briefing is folded from the moment it
    // appears.
    stage->resize(800, 480);
    build();
    // The layout may still be waiting in the event queue, so the events are run before any
    // geometry is read.
    testing::drainEvents();
    SceneBriefing* briefing = stage->briefing();
    ASSERT_NE(briefing, nullptr);
    EXPECT_TRUE(briefing->isFolded());
    const QRect folded = briefing->geometry();
    EXPECT_LT(folded.right(), 400 - 60);  // clear of the target in the middle
    EXPECT_LT(folded.height(), 60);

    QTest::mouseClick(briefing->heading(), Qt::LeftButton);
    testing::drainEvents();
    EXPECT_FALSE(briefing->isFolded());
    EXPECT_EQ(briefing->geometry().width(), 490);
    EXPECT_GT(briefing->geometry().height(), folded.height());

    // A window that is no longer low shows it open; the shooter's choice holds until then.
    QTest::mouseClick(briefing->heading(), Qt::LeftButton);
    stage->resize(1600, 900);
    testing::drainEvents();
    EXPECT_FALSE(stage->briefing()->isFolded());
}

TEST_F(StageDrawing, TheActiveTargetsInstructionShowsDuringARunAsPlainText) {
    StageTargetInstance target = placedTarget(ipscType, {0.3, 0.5});
    // A QLabel left to detect the format would take this for rich text and show it bold. As plain
    // text the tags appear as typed.
    target.instruction = "<b>Cel 1</b>";
    setTargets({target});
    build();
    EXPECT_TRUE(stage->targetInstruction()->isHidden());
    values.running = true;
    build();
    EXPECT_FALSE(stage->targetInstruction()->isHidden());
    EXPECT_EQ(stage->targetInstruction()->textFormat(), Qt::PlainText);
    EXPECT_EQ(stage->targetInstruction()->text(), "<b>Cel 1</b>");
    EXPECT_GE(stage->targetInstruction()->x(), 24);
    EXPECT_EQ(stage->targetInstruction()->y(), 100);
}

TEST(LowLight, TheSpotStaysInsideTheMarginsAndFollowsTheLastShownTarget) {
    const Size size{1000, 500};
    const struct {
        Point focus;
        Point centre;
    } cases[] = {{{0, 0}, {180, 100}},           {{1000, 500}, {820, 390}}, {{500, 250}, {500, 250}},
                 {{-1e9, 1e9}, {180, 390}},      {{NAN, NAN}, {180, 100}}};
    for (const auto& c : cases) {
        const LowLightSpot spot = lowLightSpot(c.focus, size);
        EXPECT_EQ(spot.centre, c.centre) << c.focus.x << "," << c.focus.y;
        EXPECT_EQ(spot.radius, 170);
    }

    ProjectionStageValues values;
    values.targetTypes.assign(builtInTargetTypes().begin(), builtInTargetTypes().end());
    values.stageTargets = {placedTarget(ipscType, {0.1, 0.2}), placedTarget(ipscType, {0.9, 0.7})};
    values.visibleTargets = {};
    // With no target shown the focus is slightly off the middle, at 0.52 of the width and of the
    // height.
    EXPECT_EQ(_lowLightFocus(values, size), (Point{520, 260}));
    values.visibleTargets = {1, 0, 7};  // 7 is no target: the walk goes on to 0
    // The list is walked from its end: 7 is skipped, 0 is taken and 1 is never reached. The result
    // is 0.1 × 1000 and 0.2 × 500. It is not yet kept inside the margins, as 100 is below 180;
    // lowLightSpot does that.
    EXPECT_EQ(_lowLightFocus(values, size), (Point{100, 100}));
}

TEST(LowLight, TheDiscIsClearAndTheRestIsVeiled) {
    QWidget parent;
    parent.resize(400, 200);
    // The parent owns the painter and deletes it at the end of the test.
    auto* veil = new LowLightPainter(&parent);
    veil->resize(400, 200);
    veil->setFocus({200, 100});
    QImage picture(400, 200, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // DrawChildren alone leaves out the window background, which would otherwise paint over the
    // white picture and hide whether the disc is clear.
    veil->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(picture.pixel(200, 100), 0xFFFFFFFFu);  // the stage shows through
    const QColor veiled = picture.pixelColor(5, 5);
    // The probed corner is about 217 pixels from the focus, outside the disc. An alpha of 0xB9 =
    // 185 with no red in the veil leaves 255 - 185 = 70 of the white, give or take 1 for rounding.
    EXPECT_NEAR(veiled.red(), 255 * (1 - 0xB9 / 255.0), 1);
}

}  // namespace
}  // namespace tarvona::testing
