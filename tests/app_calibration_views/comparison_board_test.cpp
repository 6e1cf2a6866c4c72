/*
 * Checks the moving comparison board at three levels: the arithmetic of its patches, discs and
 * motion, the page as it is pushed onto the root, and the canvas painted straight into an image.
 * Page tests take time from a scheduler that moves only when told to, so progress can be predicted
 * from the milliseconds advanced. Opening the page raises a flag in the engine, and closing it
 * lowers that flag once events have run.
 */
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/calibration/comparison_board_canvas.h"
#include "app/calibration/core/detector_comparison_geometry.h"
#include "app/calibration/laser_comparison_board.h"
#include "app/calibration/training_projection_palette.h"
#include "tests/app_calibration_views/layer_fixture.h"

namespace tarvona::testing {
namespace {

namespace comparison = detector_comparison;

TEST(ComparisonBoardGeometry, DiscsTravelBetweenThirtyFromEitherEdgeAndRedLiesBottomRight) {
    const comparison::Size area{1200, 800};
    for (int i = 0; i < 6; ++i) {
        const auto patch = comparison::comparisonPatch(i, area);
        EXPECT_EQ(comparison::comparisonDisc(i, area, 0).x, patch.left + 30) << i;
        EXPECT_EQ(comparison::comparisonDisc(i, area, 1).x, patch.left + patch.width - 30) << i;
        EXPECT_EQ(comparison::comparisonDisc(i, area, 0.5).y, patch.top + patch.height / 2) << i;
    }
    const auto red = comparison::comparisonPatch(5, area);
    EXPECT_EQ(comparison::comparisonPatches()[5].colour, 0xFFAC4A42u);
    // The area is split into three columns and two rows of 400 by 400, and each patch stands 4 in
    // from its cell. Patch 5 is the last cell: it starts at 800 + 4 and 400 + 4 and measures 400 −
    // 8.
    EXPECT_EQ(red.left, 804);
    EXPECT_EQ(red.top, 404);
    EXPECT_EQ(red.width, 392);
    EXPECT_EQ(red.height, 392);
}

TEST(ComparisonBoardGeometry, MotionRunsThereAndBackInFourSecondsEachWay) {
    EXPECT_EQ(comparison::comparisonMotion(0), 0);
    EXPECT_EQ(comparison::comparisonMotion(2000), 0.5);
    EXPECT_EQ(comparison::comparisonMotion(4000), 1);
    EXPECT_EQ(comparison::comparisonMotion(6000), 0.5);
    EXPECT_EQ(comparison::comparisonMotion(8000), 0);
    // A full cycle is 8000 ms, so 9000 counts as 1000, a quarter of the way out.
    EXPECT_EQ(comparison::comparisonMotion(9000), 0.25);
}

// The board pushed as a page of the root, moving on a manual clock.
class ComparisonBoardTest : public LayerTest {
protected:
    LaserComparisonBoard* push() {
        auto* board = new LaserComparisonBoard(*engine, scheduler);
        root->routes()->push(board);
        return board;
    }
};

TEST_F(ComparisonBoardTest, StopsAndResumesWhereItStoodAndANewBoardMovesAgain) {
    showRoot();
    LaserComparisonBoard* board = push();
    EXPECT_TRUE(engine->comparisonBoardOpen());
    EXPECT_TRUE(board->animating());
    EXPECT_EQ(board->motionButton()->text(), "ZATRZYMAJ RUCH");
    scheduler.advance(std::chrono::milliseconds(1000));
    EXPECT_NEAR(board->canvas()->progress(), 0.25, 0.01);

    QTest::mouseClick(board->motionButton(), Qt::LeftButton);
    EXPECT_FALSE(board->animating());
    EXPECT_EQ(board->motionButton()->text(), "WŁĄCZ RUCH");
    // Time passed while stopped must not count. Resumed for 1000 ms, the board goes from 0.25 to
    // 0.5; had the pause been included, 5000 ms would put it at 0.75 on the way back.
    scheduler.advance(std::chrono::milliseconds(3000));
    EXPECT_NEAR(board->canvas()->progress(), 0.25, 0.01);
    QTest::mouseClick(board->motionButton(), Qt::LeftButton);
    scheduler.advance(std::chrono::milliseconds(1000));
    EXPECT_NEAR(board->canvas()->progress(), 0.5, 0.01);

    // Stopped, then closed with the back button: the flag goes with the page.
    QTest::mouseClick(board->motionButton(), Qt::LeftButton);
    QTest::mouseClick(board->backButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->comparisonBoardOpen(); }));
    EXPECT_EQ(root->routes()->depth(), 1);

    LaserComparisonBoard* again = push();
    EXPECT_TRUE(again->animating());
    // The new board starts from zero and in motion although the last one was closed while stopped:
    // 2000 of 4000 ms gives 0.5.
    scheduler.advance(std::chrono::milliseconds(2000));
    EXPECT_NEAR(again->canvas()->progress(), 0.5, 0.01);
}

TEST_F(ComparisonBoardTest, IsDrawnThroughThePaletteWithLabelsInTheLanguage) {
    AppLanguage::choose("en");
    showRoot();
    LaserComparisonBoard* board = push();
    drainEvents();
    // The canvas has to be the palette's child, since that is how its drawing passes through the
    // palette.
    EXPECT_EQ(board->palette()->child(), board->canvas());
    EXPECT_TRUE(board->canvas()->english());
    AppLanguage::choose("pl");
    drainEvents();
    EXPECT_FALSE(board->canvas()->english());
    EXPECT_EQ(board->motionButton()->text(), "ZATRZYMAJ RUCH");
}

TEST(ComparisonBoardCanvasPaint, PatchesAndDiscsLieWhereTheyBelong) {
    ComparisonBoardCanvas canvas;
    canvas.setProgress(0);
    QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    // A transparent start is what lets the gap between patches be told from painted areas by its
    // alpha.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    canvas.paint(painter, QSizeF(1200, 800));
    painter.end();
    // Red patch 5, away from its label and disc.
    EXPECT_EQ(image.pixel(1100, 700), 0xFFAC4A42u);
    // Between the patches the board is transparent.
    EXPECT_EQ(qAlpha(image.pixel(400, 400)), 0);
    // The disc of patch 0 at progress 0: centre 30 right of the patch's left edge.
    EXPECT_EQ(image.pixel(4 + 30, 200), 0xFFB0B8B8u);
}

}  // namespace
}  // namespace tarvona::testing
