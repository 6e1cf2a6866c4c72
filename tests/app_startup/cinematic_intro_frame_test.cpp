/*
 * Tests the intro film's painting as a function of film time: the timing curves, the recoil after
 * each shot, and whole frames rendered into an image. Frames are judged by brightness in small
 * areas rather than against stored pictures, so they tolerate small changes in drawing. Everything
 * goes through frameAt, which paints one moment with or without the plates and with a plain white
 * box in place of the logo. No clock is involved; the seconds are passed in.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "app/startup/cinematic_intro_frame.h"
#include "app/training/target_picture.h"
#include "engine/asset_path.h"

namespace tarvona {
namespace {

// Ramp is linear between a and b and clamped outside them. Ease follows 4x³ up to the middle and
// its mirror image after it: x = 0.25 gives 4 × 0.015625 = 0.0625, and x = 0.75 gives 1 - 0.0625 =
// 0.9375.
TEST(FilmTiming, RampAndEaseClampAndMeetAtTheMiddle) {
    const struct {
        double t, a, b, ramp, ease;
    } cases[] = {
        {-1, 0, 1, 0, 0},   {0, 0, 1, 0, 0},         {0.25, 0, 1, 0.25, 0.0625}, {0.5, 0, 1, 0.5, 0.5},
        {0.75, 0, 1, 0.75, 0.9375}, {1, 0, 1, 1, 1}, {9, 0, 1, 1, 1},            {7.9, 7.4, 8.4, 0.5, 0.5},
        {5.25, 4.85, 5.65, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(_ramp(c.t, c.a, c.b), c.ramp, 1e-12) << c.t;
        EXPECT_NEAR(_ease(c.t, c.a, c.b), c.ease, 1e-12) << c.t;
    }
}

// Each plate answers to its own shots: 1.65 s for the shooter, 3.05 s and 3.65 s for the steel.
// The shake is still there 0.29 s after a shot and gone at 0.31 s, so the steel rests at 3.4 s
// between its two.
TEST(FilmShots, RecoilShakesOnlyInTheFirstThirdOfASecondAfterEachShotOfItsPlate) {
    const struct {
        double t;
        bool steel;
        bool shaking;
    } cases[] = {{1.64, false, false}, {1.66, false, true}, {1.94, false, true}, {1.96, false, false},
                 {1.7, true, false},   {3.06, true, true},  {3.66, true, true},  {3.4, true, false},
                 {3.06, false, false}};
    for (const auto& c : cases) {
        const QPointF shake = ShotEffects::recoil(c.t, c.steel);
        EXPECT_EQ(shake.x() != 0, c.shaking) << c.t << " steel " << c.steel;
        EXPECT_DOUBLE_EQ(shake.y(), -0.45 * shake.x());
    }
    EXPECT_EQ(ShotEffects::shotTimes(false), (std::vector<double>{1.65}));
    EXPECT_EQ(ShotEffects::shotTimes(true), (std::vector<double>{3.05, 3.65}));
}

// A new QImage has uninitialised pixels, so comparing two frames relies on paint covering the
// whole box. Without plates both pictures stay at their defaults, as when loading fails.
QImage frameAt(double seconds, QSize size = {480, 270}, bool reducedMotion = false, bool plates = true) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    CinematicIntroFrame::Input input;
    input.filmTime_s = seconds;
    input.reducedMotion = reducedMotion;
    if (plates) {
        input.shooter = assetPicture(CinematicIntroFrame::shooterPlate);
        input.steel = assetPicture(CinematicIntroFrame::steelPlate);
    }
    input.logo = [](QPainter& logo, QSizeF box) { logo.fillRect(QRectF(QPointF(0, 0), box), Qt::white); };
    CinematicIntroFrame::paint(painter, QSizeF(size), input);
    return picture;
}

// Averages grey from 0 to 255. QRect's bottom and right are the last pixels inside the area, hence
// the inclusive loops. The area must not be empty, or the division has a zero divisor.
double meanLuma(const QImage& picture, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) sum += qGray(picture.pixel(x, y));
    }
    return sum / (area.width() * area.height());
}

TEST(FilmFrame, ThePlatesExistAtTheFilmsCanvasSize) {
    for (const char* plate : {CinematicIntroFrame::shooterPlate, CinematicIntroFrame::steelPlate}) {
        // The reader's size is that of the stored file, before the application's own loader has a
        // part in it.
        QImageReader reader(QString::fromStdString(assetPath(plate).string()));
        EXPECT_EQ(reader.size(), QSize(1672, 941)) << plate;
        EXPECT_FALSE(assetPicture(plate).isNull()) << plate;
    }
}

// Both renderings of a moment must match pixel for pixel, so random-looking particles have to
// derive from film time. The last check shows that the frames do move, here within 0.05 s.
TEST(FilmFrame, SameTimeSamePixelsSoTheSparksAndDustRepeatOnEveryShowing) {
    for (double t : {1.7, 3.1, 5.5}) EXPECT_EQ(frameAt(t), frameAt(t)) << t;
    EXPECT_NE(frameAt(1.7), frameAt(1.75));
}

// The shot falls at 1.65 s, so the three samples lie 0.05 s before it, 0.01 s after it and 0.55 s
// after it.
TEST(FilmFrame, TheFlashLightsTheMuzzleAndFadesWithinAFewTenths) {
    // The muzzle's place in a 16:9 box: the canvas covers it exactly.
    const QRect muzzle(int(0.46 * 480) - 6, int(0.395 * 270) - 6, 12, 12);
    const double before = meanLuma(frameAt(1.6), muzzle);
    const double flash = meanLuma(frameAt(1.66), muzzle);
    const double after = meanLuma(frameAt(2.2), muzzle);
    EXPECT_GT(flash, before + 60);
    EXPECT_LT(after, flash - 60);
}

int whitePixels(const QImage& picture, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(picture.pixel(x, y)) > 235;
    }
    return count;
}

// A bar counts as present only when its area is wholly black. The logo's area holds 60 × 30 = 1800
// pixels, of which more than 1000 must be nearly white, so stray bright specks do not pass for the
// logo.
TEST(FilmFrame, LetterboxBarsStandUntilTheEndAndTheLogoRevealsInTheMiddle) {
    const QSize size(480, 270);
    const QRect topBar(0, 0, 480, 12);
    // Above the middle, where the (white) test logo stands and no plate is that bright.
    const QRect logoPlace(210, 95, 60, 30);
    const struct {
        double t;
        bool bars;
        bool logo;
    } cases[] = {{1.0, true, false}, {4.8, true, false}, {6.0, true, true}, {8.4, false, true}};
    for (const auto& c : cases) {
        const QImage frame = frameAt(c.t, size);
        EXPECT_EQ(meanLuma(frame, topBar) == 0, c.bars) << c.t;
        EXPECT_EQ(whitePixels(frame, logoPlace) > 1000, c.logo) << c.t;
    }
}

// With reduced motion the film time has no effect: 2.0 s and 7.5 s give identical pixels.
TEST(FilmFrame, ReducedMotionShowsTheStillFrameWithDimmerDust) {
    const QImage still = frameAt(2.0, {480, 270}, true);
    EXPECT_EQ(still, frameAt(7.5, {480, 270}, true));
    EXPECT_NE(still, frameAt(6.9));
}

TEST(FilmFrame, AnUnreadablePlateLeavesAPlainDarkPlate) {
    const QImage frame = frameAt(1.0, {480, 270}, false, false);
    const QRect middle(180, 100, 120, 60);
    // Dark and even: the plain plate under the shades, dust aside.
    EXPECT_LT(meanLuma(frame, middle), 20);
    EXPECT_GT(meanLuma(frameAt(1.0), middle), meanLuma(frame, middle));
}

}  // namespace
}  // namespace tarvona
