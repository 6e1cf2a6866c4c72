/*
 * Paints clay and sporting scenes into images and judges them by which pixels are covered, since
 * exact pictures would be too brittle to compare. Model time is advanced by hand, so a frame can
 * be taken at a chosen moment of a flight, a recoil or a burst. The helpers count painted pixels
 * in a box or find their centre, which is then held against the position the model itself reports.
 * Tests that need the machine must first wait for its picture to load.
 */
#include "app/clay_range/clay_painter.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "app/clay_range/clay_assets.h"
#include "app/clay_range/clay_model.h"
#include "app/sport_scenes/sporting_model.h"
#include "app/sport_scenes/sporting_painter.h"
#include "tests/support/painted_layer.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// The same 1000 by 800 in Qt's type and in the model's own, so that model positions scale straight
// to image pixels; the two must change together.
const QSize frame(1000, 800);
const Size scene{1000, 800};

template <typename Painter>
QImage layer(const Painter& painter) {
    return testing::paintedLayer(painter, frame);
}

// Pixels painted inside box.
int paintedIn(const QImage& image, const QRect& box) {
    int count = 0;
    // The box is cut to the image, because it may reach past the edges and reading a pixel outside
    // is invalid.
    for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y) {
        for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) ++count;
        }
    }
    return count;
}

// The centre of the painted pixels above the grass.
QPointF paintedCentre(const QImage& image) {
    double x = 0, y = 0;
    int count = 0;
    // Rows from 720 down in an 800 pixel image are left out, or the grass would drag the centre to
    // the bottom.
    for (int row = 0; row < int(0.9 * image.height()); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            if (qAlpha(image.pixel(column, row)) == 0) continue;
            x += column;
            y += row;
            ++count;
        }
    }
    // An image with nothing painted gives (-1, -1), a point outside the picture, rather than a
    // division by zero.
    return count ? QPointF(x / count, y / count) : QPointF(-1, -1);
}

QRect launcherBox() {
    const Rect r = clayLauncherRect(scene);
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).toAlignedRect();
}

bool loadLauncher() {
    bool done = false;
    ClayAssets::loadLauncher([&done](const QImage&) { done = true; });
    // The picture is checked as well as the answer, because the callback also counts as done when
    // it brings an empty image.
    return testing::pumpEventsUntil([&] { return done; }) && !ClayAssets::launcherImage().isNull();
}

class ClayPainterTest : public ::testing::Test {
protected:
    // The run has one clay that flies straight away, launched at 0.65 s, so the tests know which
    // single clay is on the picture and when.
    ClayPainterTest() {
        model.reset({.awaitSignal = true, .demonstration = false});
        model.beginOnSignal();
    }
    ClayModel model{ClaySettings{.count = 1, .direction = ClayDirection::away}, 1};
};

// The machine's picture, once loaded, stays for the process (the clay assets keep it).
TEST_F(ClayPainterTest, TheMachineIsDrawnFromItsLoadedPicture) {
    ASSERT_TRUE(loadLauncher());
    const QImage after = layer(ClayTargetsPainter(model, true));
    // A quarter of the box is enough, as the machine does not fill its rectangle.
    EXPECT_GT(paintedIn(after, launcherBox()), launcherBox().width() * launcherBox().height() / 4);
    // The sporting scene has three machines and, inside it, the range's own is not drawn.
    SportingModel sporting({}, 4);
    const QImage three = layer(SportingPainter(sporting));
    for (const double x : {0.08, 0.5, 0.92}) {
        // Each box holds 40 by 40 = 1600 pixels, so more than 400 again means over a quarter
        // covered.
        EXPECT_GT(paintedIn(three, QRect(int(x * 1000) - 20, int(0.8 * 800) - 20, 40, 40)), 400) << x;
    }
    // This strip lies within the range's own machine box but beside the sporting scene's middle
    // machine, so paint here would show that both were drawn.
    const QRect besideTheMiddleMachine(556, launcherBox().top(), launcherBox().right() - 556, 40);
    EXPECT_EQ(paintedIn(three, besideTheMiddleMachine), 0);
}

TEST_F(ClayPainterTest, OnlyALaunchShakesTheMachine) {
    ASSERT_TRUE(loadLauncher());
    // The lowest third of the box holds still while a clay is in the air, so a difference there
    // comes from the recoil.
    const QRect legs = launcherBox().adjusted(0, launcherBox().height() * 2 / 3, 0, 0);
    const QImage still = layer(ClayTargetsPainter(model, true));
    model.advance(scene, 0.6);  // no clay yet
    EXPECT_EQ(layer(ClayTargetsPainter(model, true)).copy(legs), still.copy(legs));
    // 0.6 + 0.05 + 0.16 puts the clock at 0.81 s, which is 0.16 s after the launch at 0.65.
    model.advance(scene, 0.05 + 0.16);  // half-way through the recoil of the first launch
    ASSERT_EQ(model.clays.size(), 1u);
    EXPECT_NE(layer(ClayTargetsPainter(model, true)).copy(legs), still.copy(legs));
    // Now 0.46 s after the launch the recoil is over, and the machine must be back exactly where
    // it stood.
    model.advance(scene, 0.3);
    EXPECT_EQ(layer(ClayTargetsPainter(model, true)).copy(legs), still.copy(legs));
}

TEST_F(ClayPainterTest, ShardsBurstAtTheHitPointAndFallPastTheFinish) {
    model.advance(scene, 1.6);
    const FlyingClay& clay = *model.clays[0];
    const Point at = clay.position(scene, 1.6);
    const QPointF hitPoint(at.x * 1000, at.y * 800);
    ASSERT_EQ(model.shoot({hitPoint.x(), hitPoint.y()}, scene), 0);
    ASSERT_EQ(model.outcome, "target_limit");

    // Passing false leaves the machine out; its pixels would pull the centre away from the shards.
    const QPointF burst = paintedCentre(layer(ClayTargetsPainter(model, false)));
    EXPECT_LT(QLineF(burst, hitPoint).length(), 4);

    // The run is already finished by the hit, but advance must still move the clock on for the
    // shards to fall.
    model.advance(scene, 0.7);
    const QImage falling = layer(ClayTargetsPainter(model, false));
    const QPointF fallen = paintedCentre(falling);
    EXPECT_GT(fallen.y(), hitPoint.y() + 10);
    // The box stops at row 700 to keep the grass along the bottom out of the count.
    EXPECT_GT(paintedIn(falling, QRect(0, 0, 1000, 700)), 0);

    model.advance(scene, 0.6);  // 1.3 s after the hit
    EXPECT_EQ(paintedIn(layer(ClayTargetsPainter(model, false)), QRect(0, 0, 1000, 700)), 0);
}

TEST_F(ClayPainterTest, FlyingClaysAreDrawnWhereTheyAreHit) {
    model.advance(scene, 1.4);
    const FlyingClay& clay = *model.clays[0];
    const Point at = clay.position(scene, 1.4);
    const QImage image = layer(ClayTargetsPainter(model, false));
    // The middle of the clay must be fully opaque, with strong red and weak blue, so a faint
    // shadow or the grass cannot pass for it.
    const QRgb centre = image.pixel(int(at.x * 1000), int(at.y * 800));
    EXPECT_EQ(qAlpha(centre), 255);
    EXPECT_GT(qRed(centre), 180);
    EXPECT_LT(qBlue(centre), 120);
    const QPointF drawn = paintedCentre(image);
    EXPECT_LT(QLineF(drawn, QPointF(at.x * 1000, at.y * 800)).length(), 2);
    // The grass stands along the bottom edge.
    EXPECT_GT(paintedIn(image, QRect(0, 750, 1000, 50)), 100);
}

}  // namespace
}  // namespace tarvona
