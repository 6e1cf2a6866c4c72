#include "app/rotor_challenge/rotor_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <numbers>

#include "app/rotor_challenge/rotor_model.h"
#include "app/rotor_challenge/swaying_picture.h"
#include "tests/support/image_difference.h"
#include "tests/support/painted_layer.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::firstDifferingPixel;
using testing::paintedLayer;

const QSize frame(1000, 800);
const Size scene{1000, 800};

bool brass(QRgb p) { return qAlpha(p) == 255 && std::abs(qRed(p) - 0xB8) < 12 && std::abs(qGreen(p) - 0x91) < 12; }

QRgb at(const QImage& image, Point p) { return image.pixel(int(p.x), int(p.y)); }

// Vertical bands of black and white, each band 50 px wide: one for every mesh
// column of an 1800 px scene.
QImage bands(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) row[x] = (x / 50) % 2 ? 0xFFFFFFFF : 0xFF000000;
    }
    return picture;
}

QImage swayed(const QImage& picture, QSize size, double e) {
    QImage image(size, QImage::Format_RGB32);
    QPainter canvas(&image);
    paintSwayingPicture(canvas, picture, QSizeF(size), e);
    return image;
}

// Where the black-to-white edge near x lies in the row, to a fraction of a pixel:
// the edge sits as far left as the white the window holds beyond its half.
double edgeIn(const QImage& image, int y, int x) {
    double white = 0;
    for (int k = x - 10; k < x + 10; ++k) white += qRed(image.pixel(k, y)) / 255.0;
    return x + 10 - white;
}

// The model's frame as painted without any falling plate.
QImage withoutFalls(const RotorModel& model) {
    RotorModel copy;
    copy.reset({.awaitSignal = true, .demonstration = false, .motion = model.motion});
    copy.clock = model.clock;
    copy.angle = model.angle;
    copy.hitTimes = model.hitTimes;
    copy.effects = model.effects;
    return paintedLayer(RotorTargetsPainter(copy), frame);
}

TEST(RotorTargetsPainter, TwoPaintsOfOneStateAreTheSamePixels) {
    RotorModel model;
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
    model.advance(scene, 0.4);
    model.shoot(model.center(3, scene), scene);
    model.advance(scene, 0.2);
    const QImage first = paintedLayer(RotorTargetsPainter(model), frame);
    EXPECT_EQ(first, paintedLayer(RotorTargetsPainter(model), frame));
    EXPECT_EQ(paintedLayer(RotorEnvironmentPainter(model, bands({1200, 800})), frame),
              paintedLayer(RotorEnvironmentPainter(model, bands({1200, 800})), frame));

    const QImage preview = paintedLayer(RotorPreviewPainter(), frame);
    EXPECT_EQ(preview, paintedLayer(RotorPreviewPainter(), frame));
    RotorModel fresh;
    for (int plate = 0; plate < 6; ++plate) EXPECT_TRUE(brass(at(preview, fresh.center(plate, scene)))) << plate;
}

TEST(RotorTargetsPainter, AHitPlateFallsUnderGravityAndIsGoneAfter1_2Seconds) {
    RotorModel model;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = false});
    model.beginOnSignal();
    const int plate = 4;  // above the hub, so it stays clear of the ground for a while
    const Point start = model.center(plate, scene);
    ASSERT_LT(start.y, RotorModel::hub(scene).y);
    ASSERT_EQ(model.shoot(start, scene), plate);

    const double tau = std::numbers::pi / 9;  // turned over once: tilt cos(9τ) = −1
    model.advance(scene, tau);
    const Point fallen = start + Point{0, 0.65 * scene.height * tau * tau};
    const QImage falling = paintedLayer(RotorTargetsPainter(model), frame);
    const QRgb centre = at(falling, fallen);
    EXPECT_GT(qAlpha(centre), 100) << "faded to 1 − τ/1.2";
    EXPECT_LT(qAlpha(centre), 255);
    EXPECT_NE(falling, withoutFalls(model));
    EXPECT_EQ(qAlpha(at(falling, start)), qAlpha(at(withoutFalls(model), start))) << "gone from its arm";

    model.advance(scene, 1.2 - tau + 0.01);
    EXPECT_EQ(paintedLayer(RotorTargetsPainter(model), frame), withoutFalls(model));
}

TEST(RotorTargetsPainter, AFallingPlateIsHiddenBelowTheGroundLine) {
    RotorModel model;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = false});
    model.beginOnSignal();
    const int lowest = 1;  // the plate below the hub at the start angle
    ASSERT_EQ(model.shoot(model.center(lowest, scene), scene), lowest);
    const RotorFall fall = *model.falls[lowest];
    const double ground = RotorModel::groundY(scene);
    // Half a plate below the ground line at this moment.
    const double tau = std::sqrt((ground + 0.5 * model.radius(scene) - fall.center.y) / (0.65 * scene.height));
    ASSERT_LT(tau, 1.0);
    model.advance(scene, tau);
    const QImage withFall = paintedLayer(RotorTargetsPainter(model), frame);
    const QImage without = withoutFalls(model);
    const QRegion aboveGround(0, 0, frame.width(), int(std::ceil(ground)));
    EXPECT_EQ(firstDifferingPixel(withFall, without, aboveGround), "") << "painted below the ground";
    EXPECT_NE(withFall, without) << "the upper half of the plate shows";
}

TEST(SwayingPicture, OnlyTheUpperLeftAndUpperRightSwayAndNeverAtTheSideEdges) {
    const QSize size(1800, 900);
    const QImage picture = bands(size);  // covers the scene exactly: u = x / W, v = y / H
    const QImage still = swayed(picture, size, 0);
    const QImage later = swayed(picture, size, 1.3);
    EXPECT_EQ(still, swayed(picture, size, 0)) << "the same time, the same pixels";
    bool leftMoves = false, rightMoves = false;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (still.pixel(x, y) == later.pixel(x, y)) continue;
            ASSERT_LT(y, 0.29 * 900 + 900 / 18) << "a row below the swaying part moved at " << x;
            // Vertices from u = 0.4 to 0.65 (columns 15 to 23) stand still, and the cells between them.
            ASSERT_TRUE(x < 15 * 50 || x >= 23 * 50) << "the middle moved at " << x << ", " << y;
            (x < 900 ? leftMoves : rightMoves) = true;
        }
        EXPECT_EQ(still.pixel(0, y), picture.pixel(0, y));
        EXPECT_EQ(still.pixel(1799, y), picture.pixel(1799, y));
    }
    EXPECT_TRUE(leftMoves);
    EXPECT_TRUE(rightMoves);
}

TEST(SwayingPicture, AVertexMovesSidewaysByItsSwayAndTheCellsFollowIt) {
    const QSize size(1800, 900);
    const QImage picture = bands(size);
    struct Case {
        int row, column;
    };
    // Edges of the bands lie on the mesh's vertex columns (every 50 px).
    for (const Case c : {Case{0, 2}, Case{2, 3}, Case{1, 33}, Case{4, 5}, Case{3, 30}, Case{2, 12}}) {
        const double u = c.column / 36.0, v = c.row / 18.0;
        // The moment the vertex is furthest right, and furthest left.
        for (const double phase : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
            const double e = (phase - 0.55 * c.column - 0.3 * c.row) / 0.8 + 20 * std::numbers::pi;
            const double shift = swayOffset(c.row, c.column, u, v, e, 1800);
            ASSERT_GT(std::abs(shift), 0.3);
            const QImage image = swayed(picture, size, e);
            const int y = c.row * 50;  // the device row through the vertex
            // Edges rise from black to white at odd columns and fall at even ones,
            // which rise in the mirrored picture.
            const double found = c.column % 2
                                     ? edgeIn(image, y, c.column * 50)
                                     : 1800 - edgeIn(image.mirrored(true, false), y, 1800 - c.column * 50);
            EXPECT_NEAR(found, c.column * 50 + shift, 0.15) << c.row << ", " << c.column << " at " << e;
        }
    }
}

TEST(RotorEnvironmentPainter, TheBackdropSwaysWithTheClockInMotionAndStandsStillOtherwise) {
    const QImage picture = bands({1920, 1080});
    for (const bool motion : {true, false}) {
        RotorModel model;
        model.reset({.demonstration = false, .motion = motion});
        const QImage first = paintedLayer(RotorEnvironmentPainter(model, picture), frame);
        model.advance(scene, 0.7);
        const QImage second = paintedLayer(RotorEnvironmentPainter(model, picture), frame);
        // The birds and the trees move together in motion.
        EXPECT_EQ(first == second, !motion) << "motion " << motion;
        if (!motion) continue;
        EXPECT_EQ(first.copy(0, int(0.4 * 800), 1000, 480), second.copy(0, int(0.4 * 800), 1000, 480))
            << "the lower part never moves";
    }
}

TEST(RotorSceneFrameTool, DrawsTheRotorAtTheAskedSize) {
    const testing::SceneFrameRun frame = testing::renderSceneFrame("rotor", 4);
    ASSERT_EQ(frame.run.exitCode, 0) << frame.run.err;
    EXPECT_EQ(frame.size, QSize(320, 180));
}

}  // namespace
}  // namespace tarvona
