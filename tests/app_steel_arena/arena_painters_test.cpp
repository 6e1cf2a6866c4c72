/*
 * Checks what the arena painters draw by sampling single pixels and by asking for the geometry
 * behind them. The backdrop tests compare the kept picture of ArenaEnvironmentPainter with one
 * painted directly, and look at its dust, beam and glow. The plate tests drive an ArenaModel
 * through shots and time, read pose() for exact numbers and then check that the rendered layer
 * shows the same thing. The model must be advanced before a pose or an image is taken, since both
 * show the model at its current clock.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "app/steel_arena/arena_environment_painter.h"
#include "app/scene/arena_model.h"
#include "app/steel_arena/arena_targets_painter.h"
#include "app/training/canvas_geometry.h"
#include "tests/support/painted_layer.h"

namespace tarvona {
namespace {

using testing::paintedLayer;

const QSize frame(1000, 800);
const Size scene{1000, 800};

// Rounds to the nearest pixel, so x = 174.6 reads column 175. QImage::pixel gives the colour
// without premultiplication, so the colour tests below also work on faded plates.
QRgb at(const QImage& image, QPointF p) { return image.pixel(int(std::lround(p.x())), int(std::lround(p.y()))); }
// A colour of the teal family, however dark: a blue-green hue, clearly saturated.
bool teal(QRgb p) {
    const QColor c = QColor::fromRgba(p);
    // Grey has no hue and Qt reports -1 for it, which the lower bound already rejects.
    return c.alpha() > 0 && c.hslHue() >= 160 && c.hslHue() <= 190 && c.hsvSaturation() > 50;
}
// The margin over blue rejects greys and whites: (200, 140, 60) passes because 200 > 120, while
// (200, 200, 200) fails.
bool amber(QRgb p) { return qAlpha(p) > 0 && qRed(p) > qBlue(p) + 60 && qRed(p) >= qGreen(p); }

// A training run begun on the signal: every plate fully raised, shots count.
void startRun(ArenaModel& model, bool motion = false) {
    // Shots are fired right after this call, without advancing the model through a rise first.
    model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
    model.beginOnSignal();
}

QImage backdropAt(QSize size, double ratio) {
    // The image is sized in device pixels and the canvas is scaled to match, so the painter still
    // works in logical units: 400 × 300 at ratio 2 gives an image of 800 × 600.
    QImage image(QSize(int(size.width() * ratio), int(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.scale(ratio, ratio);
    ArenaEnvironmentPainter::paintBackdrop(canvas, QSizeF(size));
    return image;
}

TEST(ArenaEnvironmentPainter, DustIsOnePatternAtTheSameFractionsOfEverySize) {
    const auto large = ArenaEnvironmentPainter::dust({1920, 1080});
    const auto small = ArenaEnvironmentPainter::dust({640, 360});
    ASSERT_EQ(large.size(), std::size_t(ArenaEnvironmentPainter::dustSpecks));
    ASSERT_EQ(small.size(), large.size());
    for (std::size_t i = 0; i < large.size(); ++i) {
        // Only the position scales with the size; radius and opacity stay the same. A speck at x =
        // 960 of 1920 must be at 320 of 640.
        EXPECT_DOUBLE_EQ(small[i].centre.x() / 640, large[i].centre.x() / 1920);
        EXPECT_DOUBLE_EQ(small[i].centre.y() / 360, large[i].centre.y() / 1080);
        EXPECT_EQ(small[i].radius, large[i].radius);
        EXPECT_EQ(small[i].opacity, large[i].opacity);
        EXPECT_GE(large[i].centre.y(), 0.15 * 1080);
        EXPECT_LE(large[i].centre.y(), 0.78 * 1080);
    }
    // A second call must give the same centres, so the pattern cannot depend on state carried over
    // between calls.
    const auto again = ArenaEnvironmentPainter::dust({1920, 1080});
    for (std::size_t i = 0; i < large.size(); ++i) EXPECT_EQ(again[i].centre, large[i].centre);
    // Not every speck in one place: the pattern spreads over the width.
    const auto [left, right] = std::minmax_element(large.begin(), large.end(), [](const auto& a, const auto& b) {
        return a.centre.x() < b.centre.x();
    });
    EXPECT_LT(left->centre.x(), 40);
    EXPECT_GT(right->centre.x(), 1880);
}

TEST(ArenaEnvironmentPainter, KeptBackdropFollowsTheSizeAndTheDeviceScale) {
    // One painter serves all the cases, because a stale kept picture can only show when the same
    // object is asked again.
    const ArenaEnvironmentPainter painter;
    struct Case {
        QSize size;
        double ratio;
    };
    // The steps change the width alone, then the scale at the first size, then return to the first
    // case. A picture kept by size alone would fail at the third step.
    for (const Case& c : {Case{{400, 300}, 1}, Case{{500, 300}, 1}, Case{{400, 300}, 2}, Case{{400, 300}, 1}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2 @%3").arg(c.size.width()).arg(c.size.height()).arg(c.ratio).toStdString());
        QImage kept(QSize(int(c.size.width() * c.ratio), int(c.size.height() * c.ratio)),
                    QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before the comparison means
        // anything.
        kept.fill(Qt::transparent);
        QPainter canvas(&kept);
        canvas.scale(c.ratio, c.ratio);
        painter.paint(canvas, QSizeF(c.size));
        canvas.end();
        EXPECT_EQ(kept, backdropAt(c.size, c.ratio));
    }
}

TEST(ArenaEnvironmentPainter, BackdropCoversTheAreaAndShowsThePlacesAndTheBeam) {
    const QImage image = backdropAt(frame, 1);
    for (const QPoint p : {QPoint(0, 0), QPoint(999, 799), QPoint(500, 400), QPoint(20, 700)}) {
        EXPECT_EQ(qAlpha(image.pixel(p)), 255) << p.x() << "," << p.y();
    }
    // The beam is light at its top edge and dark at its bottom.
    const int beamTop = int(0.568 * 800) + 1, beamBottom = int(0.594 * 800) - 1;
    // For a height of 800 the two rows are 455 and 474, one pixel inside the beam at either edge,
    // so blending at the border does not matter.
    EXPECT_GT(qGray(image.pixel(300, beamTop)), qGray(image.pixel(300, beamBottom)) + 60);
    // Each place glows teal above the panel's black.
    const QRgb glow = image.pixel(int(0.175 * 1000), int(0.45 * 800));
    EXPECT_GT(qGreen(glow), qRed(glow));
}

TEST(ArenaTargetsPainter, HitPlateTipsBackSinksFadesAndTurnsTeal) {
    ArenaModel model;
    startRun(model);
    const ArenaTargetsPainter painter(model);
    const double r = model.radius(scene);
    const Point place = model.center(2, scene);
    // The shot returns the index of the plate it hit; without a hit on plate 2 the rest of the
    // test would mean nothing.
    ASSERT_EQ(model.shoot(place, scene), 2);

    model.advance(scene, 0.3);
    const auto falling = painter.pose(2, QSizeF(frame));
    EXPECT_GT(falling.opacity, 0.24);
    EXPECT_LT(falling.opacity, 1);
    EXPECT_GT(falling.centre.y(), place.y);

    model.advance(scene, 0.36);  // more than 0.65 s after the hit
    const auto fallen = painter.pose(2, QSizeF(frame));
    // The fall is over after 0.3 + 0.36 = 0.66 s, so the pose must rest at its end values: opacity
    // 0.24, height 6 % of the full face, centre 1.7 radii below its place.
    EXPECT_NEAR(fallen.opacity, 0.24, 1e-9);
    EXPECT_NEAR(fallen.squash, 0.06, 1e-9);
    EXPECT_NEAR(fallen.centre.y(), place.y + 1.7 * r, 1e-9);
    EXPECT_TRUE(fallen.hit);
    EXPECT_EQ(fallen.fall, 1);
    // The neighbour shows that a hit changes only the plate that was struck.
    const auto standing = painter.pose(1, QSizeF(frame));
    EXPECT_EQ(standing.opacity, 1);
    EXPECT_EQ(standing.squash, 1);
    EXPECT_FALSE(standing.hit);

    const QImage image = paintedLayer(painter, frame);
    // The face, now almost a line, is teal and faded: the backdrop shows through.
    EXPECT_TRUE(teal(at(image, fallen.centre - QPointF(0.6 * r, 0))));
    EXPECT_LT(qAlpha(at(image, fallen.centre)), 200);
    EXPECT_EQ(qAlpha(at(image, toQPoint(model.center(1, scene)))), 255);
    EXPECT_TRUE(teal(at(image, ArenaTargetsPainter::lampCentre(2, QSizeF(frame)))));
    EXPECT_TRUE(amber(at(image, ArenaTargetsPainter::lampCentre(1, QSizeF(frame)))));
}

TEST(ArenaTargetsPainter, PlatesSwayWhileTheLampsStayAtTheirPlaces) {
    ArenaModel model;
    startRun(model, true);
    model.advance(scene, 0.4 / 1.65);  // no plate near the middle of its swing
    const ArenaTargetsPainter painter(model);
    const QImage image = paintedLayer(painter, frame);
    for (int i = 0; i < ArenaModel::plateCount; ++i) {
        SCOPED_TRACE(i);
        const auto pose = painter.pose(i, QSizeF(frame));
        const QPointF lamp = ArenaTargetsPainter::lampCentre(i, QSizeF(frame));
        // Lamps stand at fixed fractions of the width: 175 px for plate 0 and 825 px for plate 5.
        EXPECT_NEAR(lamp.x(), (0.175 + 0.13 * i) * 1000, 1e-9);
        // The distance shows that the plate has really swung away, so a lamp that followed its
        // plate would be caught.
        EXPECT_GT(std::abs(pose.centre.x() - lamp.x()), 4);
        // The face is drawn where the hit test finds the plate.
        EXPECT_EQ(qAlpha(at(image, pose.centre)), 255);
        EXPECT_EQ(model.targetAt({pose.centre.x(), pose.centre.y()}, scene), i);
        EXPECT_TRUE(amber(at(image, lamp)));
    }
}

TEST(ArenaTargetsPainter, FreshPlatesRiseOneAfterAnotherWithAnOvershoot) {
    ArenaModel model;
    model.reset({.demonstration = false});
    const ArenaTargetsPainter painter(model);
    const double r = model.radius(scene);
    // y grows downwards, so a fresh plate starts 2.8 radii below its place.
    EXPECT_NEAR(painter.pose(0, QSizeF(frame)).centre.y(), model.center(0, scene).y + 2.8 * r, 1e-9);

    model.advance(scene, 0.45);  // plate 0 at 69 % of its rise: above its place
    EXPECT_LT(painter.pose(0, QSizeF(frame)).centre.y(), model.center(0, scene).y);
    // Plates start one after another: while plate 0 is already past its place, plate 5 is still
    // more than a radius short of it.
    EXPECT_GT(painter.pose(5, QSizeF(frame)).centre.y(), model.center(5, scene).y + r);

    model.advance(scene, 0.2 + 0.45);  // every plate has risen
    for (int i = 0; i < ArenaModel::plateCount; ++i) {
        EXPECT_NEAR(painter.pose(i, QSizeF(frame)).centre.y(), model.center(i, scene).y, 1e-9) << i;
    }
}

TEST(ArenaTargetsPainter, MissShowsARingAndHitAlsoFallingSparksForTheirTime) {
    struct Case {
        bool hit;
        // A plain function pointer is enough, since amber and a lambda without captures both
        // convert to it.
        bool (*colour)(QRgb);
    };
    for (const Case& c : {Case{false, [](QRgb p) { return qAlpha(p) > 0 && qBlue(p) > qRed(p); }}, Case{true, amber}}) {
        SCOPED_TRACE(c.hit);
        ArenaModel model;
        startRun(model);
        // Clock and effect are set directly, so the age is 0.4 s without any shot or advance.
        model.clock = 10.4;
        model.effects.push_back({.at = 10.0, .hit = c.hit, .point = {150, 120}});  // half its time, d = 0.5
        const ArenaTargetsPainter painter(model);
        const QImage image = paintedLayer(painter, frame);
        EXPECT_TRUE(c.colour(image.pixel(150 + 28, 120)));  // ring of radius 8 + 40 × 0.5
        EXPECT_EQ(qAlpha(image.pixel(150, 120)), 0);
        // Spark 0 flew 15 px out and fell 6.5 px.
        EXPECT_EQ(qAlpha(image.pixel(150 + 15, 120 + 6)) > 0, c.hit);

        // At an age of 0.81 s the effect has passed its 0.8 s. The scanned row is wider than the
        // ring at its largest, which reaches 48 px either side of x = 150, from 102 to 198.
        model.clock = 10.81;
        const QImage later = paintedLayer(painter, frame);
        for (int x = 100; x < 240; ++x) EXPECT_EQ(qAlpha(later.pixel(x, 120)), 0) << x;
    }
}

}  // namespace
}  // namespace tarvona
