/*
 * Paints the challenge layers into images and checks them by their pixels: colours at computed
 * points, counts of painted pixels, and whole images. Started brings a model to a live run, the
 * test steps it with advance and shots, and each paint() draws the model as it is at that moment.
 * The image has the same 1000 × 800 size as the scene, so model coordinates serve directly as
 * pixel positions. The backdrop is checked with a synthetic panorama, and the last test runs the
 * built command line tool and reads the files it writes.
 */
#include "app/challenges/challenge_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/challenges/challenge_model.h"
#include "tests/support/painted_layer.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::paintedLayer;

const QSize frame(1000, 800);
const Size scene{1000, 800};
// Sizes given in units scale with the height: 10 units are about 8.9 px here.
const double unit = 800.0 / 900;

struct Started {
    explicit Started(ChallengeKind kind, ChallengeSettings settings = {.random = false}) : model(kind, settings, 3) {
        model.reset({.awaitSignal = true, .demonstration = false});
        model.beginOnSignal();
    }
    std::optional<int> shootAt(int index) { return model.shoot(model.center(index, scene), scene); }
    QImage paint() const { return paintedLayer(ChallengeTargetsPainter(model), frame); }
    ChallengeModel model;
};

QRgb pixelAt(const QImage& image, QPointF p) { return image.pixel(int(std::floor(p.x())), int(std::floor(p.y()))); }

// The alpha must be 255, and the alpha byte of the expected colour is not looked at. With the
// tolerance 4 an expected red of 0xD6 = 214 takes 210 to 218.
bool near(QRgb actual, std::uint32_t expected, int tolerance = 4) {
    return qAlpha(actual) == 255 && std::abs(qRed(actual) - int((expected >> 16) & 0xFF)) <= tolerance &&
           std::abs(qGreen(actual) - int((expected >> 8) & 0xFF)) <= tolerance &&
           std::abs(qBlue(actual) - int(expected & 0xFF)) <= tolerance;
}

// Opaque near-white steel in the column through x between top and bottom.
int whiteRows(const QImage& image, double x, double top, double bottom) {
    int rows = 0;
    for (int y = int(top); y <= int(bottom); ++y) {
        const QRgb p = image.pixel(int(x), y);
        rows += qAlpha(p) == 255 && qRed(p) > 190 && qGreen(p) > 190 && qBlue(p) > 190 ? 1 : 0;
    }
    return rows;
}

// Counts each pixel with any alpha, however faint, so 0 means that the layer is quite empty.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

TEST(ChallengeTargetsPainter, ATravelHidesBothStationsHalfWayAndEndsOnTheNewOneUnshifted) {
    Started run(ChallengeKind::field, {.limit = 10, .transition = 2, .random = false});
    ChallengeModel& model = run.model;
    // 0.5 s into the 2 s travel, at progress 0.25, the old station is still partly visible; the
    // next 0.5 s bring the travel to its middle.
    model.advance(scene, 10.5);
    ASSERT_TRUE(model.travelling());
    EXPECT_GT(opaquePixels(run.paint()), 0) << "the old station fades out";
    model.advance(scene, 0.5);
    ASSERT_DOUBLE_EQ(smooth(model.travelProgress()), 0.5);
    EXPECT_EQ(opaquePixels(run.paint()), 0) << "half way neither station shows";

    // Sets the clock by hand to the last moment of the travel, since an advance to this time would
    // end the travel and open the next station.
    model.clock = model.runStart + *model.travelStart + model.settings.transition;
    ASSERT_TRUE(model.travelling());
    ASSERT_DOUBLE_EQ(model.travelProgress(), 1.0);
    QImage alone(frame, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    {
        QPainter canvas(&alone);
        ChallengeTargetsPainter(model).field(canvas, QSizeF(frame), 1);
    }
    const QImage end = run.paint();
    // Without this count two empty images would pass as equal.
    EXPECT_GT(opaquePixels(end), 1000);
    EXPECT_EQ(end, alone) << "only the new station, where it stands";
}

TEST(ChallengeTargetsPainter, AFallenFieldPlateLiesAtATenthOfItsHeightAndAHitPaperStandsWithATick) {
    Started run(ChallengeKind::field, {.limit = 10, .transition = 2, .random = false});
    ChallengeModel& model = run.model;
    const double r = model.radius(scene);
    ASSERT_EQ(run.shootAt(0), 0);
    model.advance(scene, 0.6);
    QImage image = run.paint();
    const Point fallen = model.center(0, scene), standing = model.center(2, scene);
    const int fallenRows = whiteRows(image, fallen.x, fallen.y - r - 3, fallen.y + r + 3);
    // A fallen plate keeps a tenth of its height of 2r: with r = 29.6 that is 5.9 px, and the
    // limit is 7 rows, while the plate still standing must show at least 56.
    EXPECT_GE(fallenRows, 2);
    EXPECT_LE(fallenRows, int(0.2 * r) + 2);
    EXPECT_GE(whiteRows(image, standing.x, standing.y - r - 3, standing.y + r + 3), int(1.9 * r));
    EXPECT_GT(whiteRows(image, fallen.x, fallen.y + 0.85 * r, fallen.y + r), 0) << "it lies on its lowest point";

    model.advance(scene, 11.4);  // the station times out and the view travels on
    ASSERT_EQ(model.station, 1);
    ASSERT_EQ(run.shootAt(3), 3);
    model.advance(scene, 2.0);
    image = run.paint();
    const auto tickPixels = [&](int target) {
        const Point q = model.center(target, scene);
        int green = 0;
        // The search box reaches 10 units to each side of a point 1.9 radii below the paper's
        // centre. Paper 4, not hit, is the control: it must have no green there.
        for (int y = int(q.y + 1.9 * r - 10 * unit); y <= int(q.y + 1.9 * r + 10 * unit); ++y) {
            for (int x = int(q.x - 10 * unit); x <= int(q.x + 10 * unit); ++x) {
                const QRgb p = image.pixel(x, y);
                green += qGreen(p) > 150 && qRed(p) < 120 && qBlue(p) < 150 ? 1 : 0;
            }
        }
        return green;
    };
    EXPECT_GT(tickPixels(3), 20);
    EXPECT_EQ(tickPixels(4), 0);
    for (const int target : {3, 4}) {
        const Rect paper = model.paperRect(target, scene);
        // A paper that fell like the plates would leave this point, 5 % below its upper edge,
        // empty.
        EXPECT_EQ(qAlpha(pixelAt(image, {paper.centre().x, paper.top + 0.05 * paper.height()})), 255)
            << "paper " << target << " stands whole";
    }
}

TEST(ChallengeTargetsPainter, CascadeLampTurnsGreenOnlyWhenTheReleaseDelayIsOver) {
    Started run(ChallengeKind::cascade, {.release = 0.6, .random = false});
    ChallengeModel& model = run.model;
    const auto lamp = [&](const QImage& image, int plate) {
        return pixelAt(image, {model.center(plate, scene).x, 0.74 * 800 - 12 * unit});
    };
    model.advance(scene, 1.0);
    QImage image = run.paint();
    EXPECT_TRUE(near(lamp(image, 0), 0xFFD6E898));
    EXPECT_TRUE(near(lamp(image, 1), 0xFF784C37));
    ASSERT_EQ(run.shootAt(0), 0);  // the next plate rises at 2.05
    // The hit at 1.0 s sets the next rise to 1.0 + 0.45 + 0.6 = 2.05 s, so 2.0 s is still before
    // it and 2.1 s after it.
    model.advance(scene, 1.0);
    image = run.paint();
    EXPECT_TRUE(near(lamp(image, 0), 0xFF658579));
    EXPECT_TRUE(near(lamp(image, 1), 0xFF784C37)) << "still waiting for the release";
    model.advance(scene, 0.1);
    image = run.paint();
    EXPECT_TRUE(near(lamp(image, 1), 0xFFD6E898));
    EXPECT_TRUE(near(lamp(image, 2), 0xFF784C37));
}

TEST(ChallengeTargetsPainter, TheReleaseBeadRunsOnTheLastPlateHitsCableBetweenTheFirstAndSixthHit) {
    Started run(ChallengeKind::cascade, {.release = 0.6, .random = false});
    ChallengeModel& model = run.model;
    // The bead's pixels: their count and mean x.
    const auto bead = [&]() -> std::pair<int, double> {
        const QImage image = run.paint();
        int count = 0;
        double x = 0;
        for (int py = 0; py < image.height(); ++py) {
            for (int px = 0; px < image.width(); ++px) {
                if (near(image.pixel(px, py), 0xFFFFF1BE, 3)) ++count, x += px;
            }
        }
        return {count, count ? x / count : 0.0};
    };
    model.advance(scene, 1.0);
    EXPECT_EQ(bead().first, 0) << "no bead before the first hit";
    for (int plate = 0; plate < 6; ++plate) {
        ASSERT_EQ(run.shootAt(plate), plate);
        // Half a second after the hit lies within the 1.05 s before the next plate rises, when the
        // bead is on its way. The 0.9 s at the end of the loop brings the total to 1.4 s, so the
        // next plate is 0.35 s into its 0.4 s rise and can be hit.
        model.advance(scene, 0.5);
        const auto [count, x] = bead();
        if (plate == 5) {
            EXPECT_EQ(count, 0) << "no bead after the sixth hit";
            break;
        }
        EXPECT_GT(count, 4) << "after hit " << plate + 1;
        EXPECT_GT(x, model.center(plate, scene).x) << "on the cable to plate " << plate + 2;
        EXPECT_LT(x, model.center(plate + 1, scene).x);
        model.advance(scene, 0.9);  // the next plate more than half up
    }
}

TEST(ChallengeTargetsPainter, MemoryRingsShowTheLitPanelAndTheHitOnes) {
    Started run(ChallengeKind::memory, {.cue = 0.8, .length = 3, .random = false});
    ChallengeModel& model = run.model;
    const double r = model.radius(scene);
    const auto ring = [&](const QImage& image, int panel) {
        return pixelAt(image, {model.center(panel, scene).x + 1.12 * r, model.center(panel, scene).y});
    };
    // The second light lasts from 1.65 to 2.45 s. At 3.8 s the show is over, and the panel due
    // next keeps the dim ring, so the picture does not give the answer away.
    model.advance(scene, 1.8);  // the second light
    QImage image = run.paint();
    EXPECT_TRUE(near(ring(image, 1), 0xFF7CFFF0));
    EXPECT_TRUE(near(ring(image, 0), 0xFF486269));
    model.advance(scene, 2.0);
    ASSERT_EQ(run.shootAt(0), 0);
    image = run.paint();
    EXPECT_TRUE(near(ring(image, 0), 0xFF589773));
    EXPECT_TRUE(near(ring(image, 1), 0xFF486269));
}

TEST(ChallengeCatalogTargets, CardsShowTheFirstMomentsOfARun) {
    const QImage memory = paintedLayer(ChallengeCatalogTargets(ChallengeKind::memory), frame);
    // This model only lends the geometry; it is not advanced or painted.
    ChallengeModel model(ChallengeKind::memory, {});
    const double r = model.radius(scene);
    const Point first = model.center(0, scene);
    EXPECT_TRUE(near(pixelAt(memory, {first.x + 1.12 * r, first.y}), 0xFF7CFFF0)) << "the first panel lit";

    const QImage cascade = paintedLayer(ChallengeCatalogTargets(ChallengeKind::cascade), frame);
    const Point plate = ChallengeModel(ChallengeKind::cascade, {}).center(0, scene);
    int gold = 0;
    for (int y = int(plate.y - r); y <= int(plate.y + r); ++y) {
        const QRgb p = cascade.pixel(int(plate.x), y);
        // Gold has its blue more than 60 below its red, which near-white steel does not, so a
        // standing white plate would not be counted.
        gold += qAlpha(p) == 255 && qRed(p) > 170 && qBlue(p) < qRed(p) - 60 ? 1 : 0;
    }
    EXPECT_GE(gold, int(1.8 * r)) << "the first plate fully up, in gold";
}

TEST(ChallengeEnvironmentPainter, TheFieldWindowPansAcrossThePanoramaAndTheOthersCover) {
    // A panorama whose red rises from its left end to its right end.
    QImage panorama(3000, 1000, QImage::Format_RGB32);
    for (int x = 0; x < panorama.width(); ++x) {
        // The red tells which panorama column was drawn: column 1500 of 3000 gives 127.
        const int red = x * 255 / (panorama.width() - 1);
        for (int y = 0; y < panorama.height(); ++y) panorama.setPixel(x, y, qRgb(red, 40, 40));
    }
    Started field(ChallengeKind::field);
    const auto backdrop = [&](const ChallengeModel& model) {
        return paintedLayer(ChallengeEnvironmentPainter(panorama, model), frame);
    };
    const auto redAt = [](const QImage& image, int x) { return qRed(image.pixel(x, 400)); };
    QImage image = backdrop(field.model);
    // Station 0 shows the left end: the window is min(0.6 w, 0.9 h A) = 1125 px of 3000.
    EXPECT_LE(redAt(image, 0), 3);
    EXPECT_NEAR(redAt(image, 999), 1125 * 255 / 3000, 4);
    EXPECT_LT(qRed(image.pixel(500, 2)), redAt(image, 500)) << "the top is darkened";
    // Setting the station by hand puts the camera there at once, as no travel is under way. The
    // window's 1125 px then end at the right edge, and for station 1 they run from 937.5 to
    // 2062.5, centred on a red of about 128.
    field.model.station = 2;
    image = backdrop(field.model);
    EXPECT_GE(redAt(image, 999), 251);
    field.model.station = 1;
    image = backdrop(field.model);
    EXPECT_NEAR(redAt(image, 500), 128, 4) << "the middle station in the middle of the panorama";

    Started cascade(ChallengeKind::cascade);
    image = backdrop(cascade.model);
    EXPECT_NEAR(redAt(image, 500), 128, 4);
    // At the scale 800 / 1000 = 0.8 the frame shows 1250 of the 3000 columns, so the left edge is
    // column (3000 − 1250) / 2 = 875.
    EXPECT_NEAR(redAt(image, 0), 875 * 255 / 3000, 4) << "covered: 700 px cropped on either side at 0.8";

    EXPECT_EQ(opaquePixels(paintedLayer(ChallengeEnvironmentPainter(QImage(), cascade.model), frame)), 0)
        << "nothing without the picture";
}

TEST(ChallengeSceneFrames, TheToolDrawsEveryChallengeAtTheAskedSize) {
    for (const std::string scene : {"challenge-field", "challenge-cascade", "challenge-memory", "challenge-preview-field",
                                    "challenge-preview-cascade", "challenge-preview-memory"}) {
        const std::string out = (std::filesystem::current_path() / (scene + ".png")).string();
        const testing::ToolRun run = testing::runBuiltTool(
            "tvs-scene-frame", {"--scene", scene, "--size", "320x180", "--demo", "--seconds", "5", "--language", "en", out});
        ASSERT_EQ(run.exitCode, 0) << scene << ": " << run.err;
        // A file that cannot be read gives a null image of size 0 × 0, so this checks both that a
        // readable picture was written and that it has the asked size.
        EXPECT_EQ(QImage(QString::fromStdString(out)).size(), QSize(320, 180)) << scene;
    }
}

}  // namespace
}  // namespace tarvona
