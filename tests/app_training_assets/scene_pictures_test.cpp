/*
 * Reads the scene pictures from the assets and checks what the scenes rely on: exact size, full
 * opacity of backdrops, hardly any strong red, and a limited file size. One table drives these
 * general checks. The other tests open a single picture and look at what its own scene needs: the
 * panorama's width, a plain band in the cascade, and a clay machine whose arm lies where the
 * flights start.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/clay_range/core/flying_clay.h"
#include "app/training/target_picture.h"
#include "engine/asset_path.h"
#include "tests/support/red_pixels.h"

namespace tarvona {
namespace {

// The pictures the scenes lay their targets over: opaque backdrops and the
// clay machine, which is cut out.
struct ScenePicture {
    std::string source;
    // Compared exactly, in pixels, with the decoded picture.
    QSize size;
    // False only skips the opacity check in the table test; it does not demand see-through pixels.
    // The launcher's cut-out has its own test below.
    bool opaque;
    // Limit in bytes, which the file must stay under. Rows that leave it out get 1,500,000; a
    // larger or stricter limit is given as the fourth value.
    std::uintmax_t largestFile = 1'500'000;
};

const std::vector<ScenePicture>& scenePictures() {
    // Built on the first call and kept for the process, so the returned reference stays valid.
    static const std::vector<ScenePicture> pictures{
        {"assets/images/indoor-training-bay-v1.png", {1920, 1080}, true},
        {"assets/images/fbi-qualification-range-v1.png", {1920, 1080}, true},
        {"assets/images/rotor-outdoor-range-v1.png", {1920, 1080}, true},
        {"assets/images/clay-range-meadow-v1.png", {1920, 1080}, true},
        {"assets/images/clay-launcher-v2.png", {560, 400}, false},
        {"assets/images/sport-texas-v1.png", {1920, 1080}, true},
        {"assets/images/sport-pendulum-v1.png", {1920, 1080}, true},
        {"assets/images/sport-sporting-v1.png", {1920, 1080}, true},
        {"assets/images/sport-mechanical-v1.png", {1920, 1080}, true},
        {"assets/images/sport-duel-v1.png", {1920, 1080}, true},
        {"assets/images/drill-biathlon-v1.png", {1920, 1080}, true},
        {"assets/images/drill-tunnel-v1.png", {1920, 1080}, true},
        {"assets/images/drill-command-v1.png", {1920, 1080}, true},
        {"assets/images/city-promenade-v1.png", {1920, 1080}, true},
        {"assets/images/parking-office-v2.png", {1920, 1080}, true},
        {"assets/images/parking-escape-v2.png", {1920, 1080}, true},
        {"assets/images/parking-opponent-v1.png", {400, 912}, false, 1'000'000},
        {"assets/images/challenge-field-v1.png", {3840, 1080}, true, 3'000'000},
        {"assets/images/challenge-cascade-v1.png", {1920, 1080}, true},
        {"assets/images/challenge-memory-v1.png", {1920, 1080}, true},
    };
    return pictures;
}

// Pixels whose alpha is not 255.
long long seeThroughPixels(const QImage& picture) {
    long long count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // Reads a whole row as 32-bit pixels, so the picture must be in a 32-bit format with alpha
        // in the top byte; a row of another depth would be misread.
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) count += qAlpha(row[x]) != 255;
    }
    return count;
}

TEST(ScenePictures, EachDecodesAtItsSizeWithoutRedAreasAndStaysSmall) {
    for (const ScenePicture& entry : scenePictures()) {
        SCOPED_TRACE(entry.source);
        const QImage picture = readTargetPicture(entry.source);
        // A missing picture ends the whole test here, so the rows after it go unchecked until it
        // is back. The trace above names the row that failed.
        ASSERT_FALSE(picture.isNull()) << "missing or unreadable asset";
        EXPECT_EQ(picture.size(), entry.size);
        if (entry.opaque) {
            EXPECT_EQ(seeThroughPixels(picture), 0);
        }
        // Fewer than one pixel in a thousand may count as strong red.
        EXPECT_LT(testing::strongRedShare(picture), 0.001);
        EXPECT_LT(std::filesystem::file_size(assetPath(entry.source)), entry.largestFile);
    }
}

TEST(ScenePictures, TheFieldCourseIsAPanoramaWideEnoughForItsThreeStations) {
    const QImage panorama = readTargetPicture("assets/images/challenge-field-v1.png");
    ASSERT_FALSE(panorama.isNull());
    // At a height of 1080 this asks for 3780 columns; the table's 3840 pass with 60 to spare.
    EXPECT_GE(panorama.width(), 3.5 * panorama.height());
}

// The cascade's status lamps, small green and brown lights, sit just above the
// plate rail: the backdrop keeps that band plain, with no coloured spot there
// that could pass for a lamp.
TEST(ScenePictures, TheCascadeKeepsTheBandOfItsLampsFreeOfColour) {
    const QImage bay = readTargetPicture("assets/images/challenge-cascade-v1.png");
    ASSERT_FALSE(bay.isNull());
    int coloured = 0;
    // In a 1920 by 1080 picture this scans about rows 756 to 803 and columns 192 to 1727. The band
    // is given in fractions of the picture, so it moves along with a change of size.
    for (int y = int(0.7 * bay.height()); y < int(0.745 * bay.height()); ++y) {
        for (int x = int(0.1 * bay.width()); x < int(0.9 * bay.width()); ++x) {
            // Saturation runs from 0 for grey to 1 for pure colour. A single pixel above 0.3 fails
            // the test, since the count must be 0.
            coloured += QColor(bay.pixel(x, y)).hsvSaturationF() > 0.3f;
        }
    }
    EXPECT_EQ(coloured, 0);
}

// The opaque part of a cut-out: pixels with alpha of 128 or more.
QRect opaqueBounds(const QImage& picture) {
    // Starts as a null rectangle, which a union ignores, so the first opaque pixel sets the
    // bounds. A picture without any such pixel gives back the null rectangle.
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) >= 128) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

TEST(ScenePictures, TheLauncherIsCutOutAndHoldsItsClayWhereTheFlightsStart) {
    const QImage launcher = readTargetPicture("assets/images/clay-launcher-v2.png");
    ASSERT_FALSE(launcher.isNull());
    const int right = launcher.width() - 1, bottom = launcher.height() - 1;
    // The outermost pixels on all four sides must be fully clear, so the machine is not cut off by
    // the picture's edge.
    for (int x = 0; x <= right; ++x) {
        EXPECT_EQ(qAlpha(launcher.pixel(x, 0)), 0) << x;
        EXPECT_EQ(qAlpha(launcher.pixel(x, bottom)), 0) << x;
    }
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_EQ(qAlpha(launcher.pixel(0, y)), 0) << y;
        EXPECT_EQ(qAlpha(launcher.pixel(right, y)), 0) << y;
    }
    const QRect machine = opaqueBounds(launcher);
    // The machine has roughly the shape of its 560 by 400 picture, which is 1.4. The cast keeps
    // the division from being done in whole numbers.
    EXPECT_NEAR(double(machine.width()) / machine.height(), 1.4, 0.1);
    EXPECT_GT(machine.width(), launcher.width() * 3 / 4) << "the machine fills its box";

    // The painters fit the picture into the launcher's box; the clays leave the
    // scene at clayLaunchOrigin, which must lie on the machine's arm.
    for (const Size scene : {Size{1920, 1080}, Size{1280, 720}, Size{1000, 800}}) {
        const Rect box = clayLauncherRect(scene);
        const QRectF drawn = fittedPictureRect(QSizeF(launcher.size()), QRectF(box.left, box.top, box.width(), box.height()));
        const Point origin = clayLaunchOrigin(scene);
        // The origin is a fraction of the scene. It is first turned into scene pixels, then into a
        // fraction of the drawn picture, and last into a pixel of the launcher image itself.
        const QPointF inPicture((origin.x * scene.width - drawn.left()) / drawn.width() * launcher.width(),
                                (origin.y * scene.height - drawn.top()) / drawn.height() * launcher.height());
        // Full alpha is asked for at the nearest pixel: the half-clear rim of the arm would not do
        // as a starting point.
        EXPECT_EQ(qAlpha(launcher.pixel(inPicture.toPoint())), 255) << scene.width << " x " << scene.height;
    }
}

}  // namespace
}  // namespace tarvona
