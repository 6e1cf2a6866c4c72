/*
 * Renders the painters into offscreen images and checks them by counting pixels of a given colour
 * inside small boxes, or by comparing whole pictures. The models supply the geometry: a test
 * brings one to a chosen moment, asks it for a point, and looks there in the image. Painters read
 * their model when they draw, so one painter built early shows each later state. The last test
 * covers the photographic backdrop, which has to be loaded before it can be drawn.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "app/dynamic_sport/dynamic_model.h"
#include "app/dynamic_sport/dynamic_painter.h"
#include "app/precision_lab/precision_model.h"
#include "app/precision_lab/precision_painter.h"
#include "app/training/photo_range.h"
#include "app/training/target_picture.h"
#include "app/training/target_picture_cache.h"
#include "tests/support/painted_layer.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// Has to stay the same size as the scene below, because points computed for the scene are used
// directly as pixel positions in the image.
const QSize frame(1000, 800);
const Size scene{1000, 800};

// What the painter draws on the test's frame.
template <typename Painter>
QImage drawn(const Painter& painter) { return testing::paintedLayer(painter, frame); }

int countIn(const QImage& image, const QRect& box, const std::function<bool(QRgb)>& wanted) {
    int count = 0;
    // Clipping keeps pixel() inside the image. QRect's right() and bottom() are inclusive, hence
    // the <= in the loops; a box wholly outside gives an empty rectangle and a count of 0.
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) count += wanted(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// The square has an odd side, so the point's pixel, with its fraction cut off, is exactly in the
// middle: half 8 gives 17 × 17 pixels.
QRect around(Point p, int half) { return QRect(int(p.x) - half, int(p.y) - half, 2 * half + 1, 2 * half + 1); }

// The limit on blue keeps white and light grey out, as both pass the red and green limits; the
// alpha test leaves out unpainted pixels.
bool gold(QRgb p) { return qAlpha(p) > 0 && qRed(p) > 170 && qGreen(p) > 130 && qBlue(p) < 120; }
// Greys have equal channels, so they fail this test at any brightness; only tones clearly redder
// than blue count.
bool warm(QRgb p) { return qAlpha(p) > 0 && qRed(p) > qBlue(p) + 40; }
bool painted(QRgb p) { return qAlpha(p) > 0; }

TEST(PrecisionTargetPainter, HolesHideWithTheFadingPaperAndReturnAfterTheFinish) {
    PrecisionModel model;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = true});
    model.beginOnSignal();
    model.advance(scene, 1.0);
    const Point c = model.center(0, scene);
    // Placed 0.7 of the radius off the centre, so that the nine later shots at the centre don't
    // put their own marks into the box checked here.
    const Point hole{c.x + 0.7 * model.radius(scene), c.y};
    ASSERT_EQ(model.shoot(hole, scene), 0);
    const PrecisionTargetPainter painter(model, false);

    EXPECT_GT(countIn(drawn(painter), around(hole, 8), gold), 20);  // fully shown
    // Run time is now 2.9 s, the middle of the fade that runs from 2.8 s to 3.0 s.
    model.advance(scene, 1.9);                                       // fading out
    ASSERT_GT(model.visibility(), 0.2);
    ASSERT_LT(model.visibility(), 0.8);
    EXPECT_EQ(countIn(drawn(painter), around(hole, 8), gold), 0);
    // Run time 3.5 s lies between the end of the exposure at 3 s and the next one at 5 s.
    model.advance(scene, 0.6);  // the break
    EXPECT_EQ(countIn(drawn(painter), around(hole, 8), gold), 0);

    // The series ends with nine shots in the break; its holes show over the hidden paper.
    for (int shot = 0; shot < 9; ++shot) model.shoot(c, scene);
    ASSERT_TRUE(model.finishedAt.has_value());
    // The paper is still hidden at this point, so the holes counted next can only be showing
    // because the run has finished.
    ASSERT_EQ(model.visibility(), 0);
    EXPECT_GT(countIn(drawn(painter), around(hole, 8), gold), 20);
}

TEST(PrecisionTargetPainter, NamesTheBreakInTheGivenLanguage) {
    PrecisionModel model;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = true});
    model.beginOnSignal();
    // 3.5 s into the run is inside the break, when the word stands in place of the target.
    model.advance(scene, 3.5);
    const QRect word = around(model.center(0, scene), 40);
    const auto light = [](QRgb p) { return qAlpha(p) > 0 && qGray(p) > 160; };
    const int polish = countIn(drawn(PrecisionTargetPainter(model, false)), word, light);
    const int english = countIn(drawn(PrecisionTargetPainter(model, true)), word, light);
    EXPECT_GT(polish, english);  // "PRZERWA" is longer than "BREAK"
    // The comparison above would also hold if the English word were missing altogether; this lower
    // bound proves that it is drawn.
    EXPECT_GT(english, 30);
    // Run time 5.5 s is 0.5 s into the second exposure. The pictures are compared whole, so any
    // leftover text would make the two languages differ.
    model.advance(scene, 2.0);  // shown again: no word in either language
    EXPECT_TRUE(model.exposed());
    EXPECT_EQ(drawn(PrecisionTargetPainter(model, false)), drawn(PrecisionTargetPainter(model, true)));
}

TEST(DynamicTargetsPainter, FallenTargetsVanishWhileTheirStandsAndRodsRemain) {
    DynamicSportModel model;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = false});
    model.beginOnSignal();
    model.advance(scene, 0.5);
    const DynamicTargetsPainter painter(model);
    // A strip of the cardboard clear of the legs and the rod.
    const auto cardboard = [&](int i) {
        const Point c = model.center(i, scene);
        // The strip covers 6 to 19 pixels right of the centre, between the rod in the middle and
        // the leg at about 27. It reaches 50 up and down, inside the 140 tall target, and holds
        // 1400 pixels.
        return QRect(int(c.x) + 6, int(c.y) - 50, 14, 100);
    };
    const QImage standing = drawn(painter);
    for (int i = 0; i < 6; ++i) EXPECT_GT(countIn(standing, cardboard(i), warm), 500) << i;

    // Without motion the targets stay put, so all six can be hit at the same instant.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(model.shoot(model.center(i, scene), scene), i);
    ASSERT_TRUE(model.finishedAt.has_value());
    // Gives the fall time to complete, so the cardboard should have gone from each strip.
    model.advance(scene, 0.66);
    const QImage after = drawn(painter);
    const double e = model.targetHeight(scene);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(countIn(after, cardboard(i), warm), 0) << i;
        const Point c = model.center(i, scene);
        if (DynamicSportModel::role(i) == DynamicSportModel::Role::pendulum) {
            // Looks at the rod halfway between y 256 and the target's centre; for a centre at y
            // 368 that is y 312.
            EXPECT_GT(countIn(after, around({c.x, (0.32 * 800 + c.y) / 2}, 3), painted), 0) << i;
        } else {
            // Looks at the right leg: 0.32 * 0.6 * 140 is about 27 pixels from the centre, at y
            // 612.
            EXPECT_GT(countIn(after, around({c.x + 0.32 * 0.6 * e, 0.79 * 800 - 20}, 2), painted), 0) << i;
        }
    }
}

TEST(DynamicTargetsPainter, StandsStandUnderTheirTargetsOnAScaledCanvas) {
    DynamicSportModel model;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = false});
    model.beginOnSignal();
    const DynamicTargetsPainter painter(model);
    QImage doubled(2 * frame, QImage::Format_ARGB32_Premultiplied);
    doubled.fill(Qt::transparent);
    {
        // The inner block ends the QPainter before the image is read. The translation is set
        // before the scale, so the offset of 6 and 4 counts in image pixels and isn't doubled.
        QPainter canvas(&doubled);
        canvas.translate(6, 4);
        canvas.scale(2, 2);
        // The painter is told the unscaled size; passing the size of the image would apply the
        // factor of 2 twice.
        painter.paint(canvas, QSizeF(frame));
    }
    const double e = model.targetHeight(scene);
    // A point p of the scene lands at 2 * p plus the offset, so the leg height of 612 becomes
    // 1228.
    const double legY = 2 * (0.79 * 800 - 20) + 4;
    // Targets 2 and 3 hang from rods and have no stand, so they are left out.
    for (const int i : {0, 1, 4, 5}) {
        const double x = 2 * model.center(i, scene).x + 6;
        for (const int side : {-1, 1}) {
            EXPECT_GT(countIn(doubled, around({x + side * 2 * 0.192 * e, legY}, 2), painted), 0) << i;
        }
        // 28 image pixels from the centre is well inside the leg at about 54, so an empty box here
        // shows a gap where a solid base would be painted.
        EXPECT_EQ(countIn(doubled, around({x + 2 * 0.1 * e, legY}, 2), painted), 0) << i;  // between the legs
    }
}

// Mean grey of one row of a picture.
double rowGrey(const QImage& image, int y) {
    double sum = 0;
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
    return sum / image.width();
}

TEST(IndoorRangePainter, CoversTheSceneWithThePhotographShadedAtTopAndBottom) {
    bool answered = false;
    IndoorRange::load([&answered](const QImage&) { answered = true; });
    // The picture arrives through a callback, so the event loop has to run until it has answered;
    // image() is read only after that.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return answered; }));
    const QImage photograph = IndoorRange::image();
    ASSERT_FALSE(photograph.isNull());
    // The photograph is kept for the process: the shared cache letting it go (its
    // byte limit passed) takes nothing from the painter.
    TargetPictureCache::instance().clear();
    // Equal cache keys mean the same image data, so the picture was kept and not loaded a second
    // time.
    EXPECT_EQ(IndoorRange::image().cacheKey(), photograph.cacheKey());

    const QImage backdrop = drawn(IndoorRangePainter());
    EXPECT_EQ(countIn(backdrop, QRect(QPoint(0, 0), frame), [](QRgb p) { return qAlpha(p) == 255; }),
              frame.width() * frame.height());
    QImage bare(frame, QImage::Format_ARGB32_Premultiplied);
    bare.fill(Qt::transparent);
    {
        QPainter canvas(&bare);
        // The same photograph in the same placement but without shading, as the reference for the
        // rows compared below.
        drawPictureSmooth(canvas, photograph, coveredPictureRect(photograph.size(), QRectF(QPointF(0, 0), frame)));
    }
    // A dark blue-black of alpha 0x9A at the top, clear at 45 % of the height, 0x60 at the bottom.
    const double shadeGrey = qGray(0x05, 0x0A, 0x10);
    const struct {
        int row;
        // The share of the photograph that remains under the shade: 1 - 154 / 255, about 0.40, in
        // the top row and 1 - 96 / 255, about 0.62, in the bottom one.
        double kept;
    } shades[] = {{0, 1 - 0x9A / 255.0}, {360, 1.0}, {799, 1 - 0x60 / 255.0}};
    for (const auto& shade : shades) {
        // Ordinary alpha blending of photograph and shade. If the bare top row averaged 100, with
        // a shade grey of 9, the result would be 0.396 * 100 + 0.604 * 9, about 45. The tolerance
        // of 2 takes up rounding.
        EXPECT_NEAR(rowGrey(backdrop, shade.row), shade.kept * rowGrey(bare, shade.row) + (1 - shade.kept) * shadeGrey, 2)
            << shade.row;
    }
}

}  // namespace
}  // namespace tarvona
