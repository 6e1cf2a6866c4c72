/*
 * Paints the drill layers into images and checks single pixels or counts of pixels against the
 * state of a DrillModel. The model is brought to a chosen moment with startRun, advance and shoot,
 * a painter is built over it, and paintedLayer returns the picture. Expected positions come from
 * the model's center, radius and paperRect for a scene as large as the image, so that scene points
 * and pixels agree. The painters read the model's clock, which makes every picture repeatable.
 */
#include "app/animated_drills/drill_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <string>

#include "app/animated_drills/drill_model.h"
#include "tests/app_animated_drills/drill_runs.h"
#include "tests/support/painted_layer.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::paintedLayer;
using testing::quiet;
using testing::startRun;

// frame and scene must keep the same numbers: one sizes the image, the other the model's geometry,
// and a point of the scene is read as a pixel without scaling.
const QSize frame(1000, 800);
const Size scene{1000, 800};
// Compared exactly, so only pixels wholly in this colour count as the core of a hole; blended edge
// pixels do not.
constexpr QRgb holeCore = 0xFF1C2020;

QImage targets(const DrillModel& model, QSize size = frame) { return paintedLayer(DrillTargetsPainter(model), size); }

// Floor gives the pixel that contains the point, for instance (60.9, 12.2) gives (60, 12).
QPoint pixelAt(Point p) { return QPoint(int(std::floor(p.x)), int(std::floor(p.y))); }

// Pixels of the row whose colour is told by `is`.
int countInRow(const QImage& image, int y, const std::function<bool(QRgb)>& is) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += is(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Opaque and clearly red: a half-transparent edge pixel fails on its alpha, a grey or white one on
// the margin of 60.
bool reddish(QRgb p) { return qAlpha(p) == 255 && qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60; }

TEST(DrillTargetsPainter, AShotMarkShowsFor0_45SecondsWhileTheModelKeepsIt0_6) {
    DrillModel model(DrillKind::command, quiet());
    startRun(model);
    const Point miss{60, 60};
    ASSERT_EQ(model.shoot(miss, scene), std::nullopt);
    // The crop has to hold nothing but the mark, because the picture is compared with a wholly
    // transparent one.
    const QRect around(20, 20, 80, 80);
    struct Case {
        double age;
        bool ring;
    };
    double clockAtShot = model.effects.at(0).at;
    for (const Case c : {Case{0.44, true}, Case{0.46, false}}) {
        // advance takes a step, not a time, so the wanted age is turned into the distance from the
        // current clock: first 0.44 s, then only 0.02 s more.
        model.advance(scene, clockAtShot + c.age - model.clock);
        // The model still keeps the effect at 0.46 s, so an empty picture there is the painter's
        // doing.
        ASSERT_EQ(model.effects.size(), 1u) << "kept for 0.6 s";
        const QImage image = targets(model).copy(around);
        QImage empty(image.size(), image.format());
        empty.fill(Qt::transparent);
        EXPECT_EQ(image != empty, c.ring) << "aged " << c.age;
        if (c.ring) {
            // A salmon ring of radius 4 + 22 × age around the miss.
            const QRgb onRing = image.pixel(QPoint(int(miss.x + 4 + 22 * c.age), int(miss.y)) - around.topLeft());
            EXPECT_GT(qAlpha(onRing), 0);
            EXPECT_GT(qRed(onRing), qGreen(onRing));
        }
    }
}

TEST(DrillEnvironmentPainter, FlagsOnlyOverTheBiathlonSnowOnlyWhenAskedLeavesOverTheCommandRange) {
    struct Case {
        DrillKind kind;
        bool snow;
        bool flags;
        bool drifting;  // flakes or leaves somewhere away from the flags
    };
    // Left ends of the two flag bands: 127 and 827 on a width of 1000. Each band is 65 px wide and
    // is left out of the count of drifting pixels, since a flag would be taken for flakes.
    const int flagLeft[] = {int(0.13 * 1000) - 3, int(0.83 * 1000) - 3};
    const auto nearFlag = [&](int x) {
        for (const int left : flagLeft) {
            if (x >= left && x <= left + 65) return true;
        }
        return false;
    };
    for (const Case c : {Case{DrillKind::biathlon, false, true, false}, Case{DrillKind::biathlon, true, true, true},
                         Case{DrillKind::tunnel, true, false, false}, Case{DrillKind::command, true, false, true}}) {
        DrillModel model(c.kind, quiet({.snow = c.snow}));
        startRun(model);
        model.advance(scene, 3.7);
        const QImage image = paintedLayer(DrillEnvironmentPainter(model, QImage()), frame);
        // A point inside the first pennant: 130 + 30 = 160 across and 280 + 12 = 292 down.
        const QRgb pennant = image.pixel(int(0.13 * 1000) + 30, int(0.35 * 800) + 12);
        const bool orange = qRed(pennant) > 180 && qGreen(pennant) > 60 && qGreen(pennant) < 190 && qBlue(pennant) < 90;
        EXPECT_EQ(orange, c.flags) << drillKindNames[std::size_t(c.kind)] << " snow " << c.snow;
        // Away from the flags, the shading alone leaves every row one colour.
        int drifting = 0;
        for (int y = 0; y < frame.height(); ++y) {
            // If both ends of the row agree, they give its plain colour. If a flake sits on one
            // end they differ, and the middle pixel is taken instead.
            const QRgb shade = image.pixel(0, y) == image.pixel(999, y) ? image.pixel(0, y) : image.pixel(500, y);
            for (int x = 0; x < frame.width(); ++x) {
                if (!(c.flags && nearFlag(x)) && image.pixel(x, y) != shade) ++drifting;
            }
        }
        EXPECT_EQ(drifting > 0, c.drifting) << drillKindNames[std::size_t(c.kind)] << " snow " << c.snow;
    }
}

// The picture is 4:3 and the frame 5:4, so it cannot fit without cropping or stretching; the
// opaque corners show that no edge stays bare. The grey of 200 then makes the shading measurable:
// 200 × 0.6 = 120 at the top and 200 × 0.91 = 182 at the bottom.
TEST(DrillEnvironmentPainter, ThePictureCoversTheSceneUnderAShadingDarkestAtTheTop) {
    DrillModel model(DrillKind::tunnel, quiet());
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(200, 200, 200));
    const QImage shown = paintedLayer(DrillEnvironmentPainter(model, picture), frame);
    for (const QPoint corner : {QPoint(0, 0), QPoint(999, 0), QPoint(0, 799), QPoint(999, 799)}) {
        EXPECT_EQ(qAlpha(shown.pixel(corner)), 255);
    }
    const auto grey = [](const QImage& image, int y) { return qGreen(image.pixel(image.width() / 2, y)); };
    EXPECT_NEAR(grey(shown, 360), 200, 2) << "clear at 45 % of the height";
    EXPECT_NEAR(grey(shown, 0), 200 * 0.6, 8) << "about 40 % at the top";
    EXPECT_NEAR(grey(shown, 799), 200 * 0.91, 6) << "about 9 % at the bottom";

    // Kept between frames, and made again for another size or picture.
    EXPECT_EQ(paintedLayer(DrillEnvironmentPainter(model, picture), frame), shown);
    const QImage smaller = paintedLayer(DrillEnvironmentPainter(model, picture), QSize(500, 400));
    EXPECT_NEAR(grey(smaller, 0), 200 * 0.6, 8);
    // The copy gets its own pixels when it is filled, so picture keeps its grey of 200 for the
    // last check.
    QImage darker = picture;
    darker.fill(QColor(100, 100, 100));
    EXPECT_NEAR(grey(paintedLayer(DrillEnvironmentPainter(model, darker), frame), 360), 100, 2);
    // Going back to the first picture and size must give the first result again, not what was kept
    // for the darker one.
    EXPECT_EQ(paintedLayer(DrillEnvironmentPainter(model, picture), frame), shown);
}

TEST(DrillTargetsPainter, CommandPanelsTurnEdgeOnOnlyWhileTheMechanismResets) {
    // The drawn width of panel 0 as a share of its full width 2r, 1.0 facing and near 0 edge-on.
    // It counts red pixels in one row, so it works only while panel 0 is the red one, as in the
    // plain order.
    const auto faceWidth = [](const DrillModel& model) {
        const double r = model.radius(scene);
        const int row = int(model.center(0, scene).y + 0.7 * r);  // below the symbol, above the bolts
        return countInRow(targets(model), row, reddish) / (2 * r);
    };
    // Cue: the voice has been asked for and not yet heard.
    DrillModel speaking(DrillKind::command, {.random = false, .voice = true});
    startRun(speaking);
    ASSERT_EQ(speaking.phase, DrillPhase::cue);
    EXPECT_NEAR(faceWidth(speaking), 1.0, 0.05) << "cue";

    DrillModel model(DrillKind::command, quiet());
    startRun(model);
    model.advance(scene, 0.5);
    ASSERT_EQ(model.phase, DrillPhase::live);
    EXPECT_NEAR(faceWidth(model), 1.0, 0.05) << "live";

    ASSERT_EQ(model.shoot(model.center(model.commandSlot, scene), scene), model.commandSlot);
    ASSERT_EQ(model.phase, DrillPhase::between);
    struct Case {
        double since;
        double width;
    };
    double passed = 0;
    // The widths fit |cos(π × t / 1.4)|: 0.35 s is an eighth of a full turn, giving √0.5, and 0.7
    // s is edge-on, where a thin 0.025 remains. At 1.05 s the panel is back at √0.5.
    for (const Case c : {Case{0.35, std::sqrt(0.5)}, Case{0.7, 0.025}, Case{1.05, std::sqrt(0.5)}}) {
        model.advance(scene, c.since - passed);
        passed = c.since;
        EXPECT_NEAR(faceWidth(model), c.width, 0.05) << "between, after " << c.since << " s";
    }
}

TEST(DrillTargetsPainter, ATunnelHitLeavesAHoleThatTravelsAndShrinksWithThePaperUntilTheNextRound) {
    DrillModel model(DrillKind::tunnel, quiet({.travel = 3, .hold = 3}));
    startRun(model);
    model.advance(scene, 3.5);  // arrived and holding
    const auto holePixels = [&] {
        const QImage image = targets(model);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) count += countInRow(image, y, [](QRgb p) { return p == holeCore; });
        return count;
    };
    ASSERT_EQ(model.shoot({10, 10}, scene), std::nullopt);
    EXPECT_EQ(holePixels(), 0) << "a miss leaves no hole";

    const auto onPaper = [&](Point fraction) {
        const Rect paper = model.paperRect(scene);
        return Point{paper.left + fraction.x * paper.width(), paper.top + fraction.y * paper.height()};
    };
    // The hit is fixed as a fraction of the paper. The same fraction is turned into scene points
    // again after the paper has moved, which tells where the hole should be.
    const Point fraction{0.5, 0.3};
    const Point hit = onPaper(fraction);
    ASSERT_EQ(model.shoot(hit, scene), 0);
    ASSERT_EQ(model.phase, DrillPhase::returning);
    EXPECT_EQ(targets(model).pixel(pixelAt(hit)), holeCore);
    const int near = holePixels();

    model.advance(scene, 1.5);  // half-way back
    const Point moved = onPaper(fraction);
    // The two places must lie well apart, otherwise the check that the old one is clear would say
    // nothing.
    ASSERT_GT(std::hypot(moved.x - hit.x, moved.y - hit.y), 10);
    const QImage returning = targets(model);
    EXPECT_EQ(returning.pixel(pixelAt(moved)), holeCore);
    EXPECT_NE(returning.pixel(pixelAt(hit)), holeCore);
    EXPECT_LT(holePixels(), near) << "smaller with the paper";

    // The return takes 3 s. 1.5 + 1.6 = 3.1 s pass its end, so round two has begun.
    model.advance(scene, 1.6);
    ASSERT_EQ(model.round, 1);
    EXPECT_EQ(holePixels(), 0) << "a new round, a fresh paper";
}

// Two equal models run in step and only one is hit, so a difference between their pictures comes
// from that hit. It has to stay within the circle of the field.
TEST(DrillTargetsPainter, ABiathlonFieldClosesUnderASteelCoverSlidingDownWithinTheField) {
    DrillModel open(DrillKind::biathlon, quiet()), closing(DrillKind::biathlon, quiet());
    for (DrillModel* model : {&open, &closing}) {
        startRun(*model);
        model->advance(scene, 0.5);
    }
    const int field = 3;
    const Point c = closing.center(field, scene);
    const double r = closing.radius(scene);
    ASSERT_EQ(closing.shoot(c, scene), field);
    // Measures from the middle of the pixel and allows one pixel beyond the radius for the
    // softened edge.
    const auto outside = [&](int x, int y) { return std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) > r + 1; };
    const auto steelAt = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; };
    struct Case {
        double since;  // since the hit
        bool topCovered, centreCovered;
    };
    double passed = 0;
    // The cover comes from above: after 0.12 s it has reached the sample at 0.8 r above the centre
    // but not the one 0.3 r below it; by 0.3 s it covers both.
    for (const Case k : {Case{0.12, true, false}, Case{0.3, true, true}, Case{0.5, true, true}}) {
        for (DrillModel* model : {&open, &closing}) model->advance(scene, k.since - passed);
        passed = k.since;
        const QImage shown = targets(closing), without = targets(open);
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (outside(x, y)) {
                    ASSERT_EQ(shown.pixel(x, y), without.pixel(x, y)) << x << ", " << y << " at " << k.since;
                }
            }
        }
        EXPECT_EQ(steelAt(shown.pixel(pixelAt({c.x + 0.5 * r, c.y - 0.8 * r}))), k.topCovered) << k.since;
        EXPECT_EQ(steelAt(shown.pixel(pixelAt({c.x + 0.5 * r, c.y + 0.3 * r}))), k.centreCovered) << k.since;
    }
}

// Random draws are on with a fixed seed, and each drill is painted in mid-run with a shot just
// fired. Equal pictures mean that drifting snow, leaves and marks depend on the model's state
// alone and not on when or how often it is painted.
TEST(DrillTargetsPainter, TwoPaintsOfOneStateAreTheSamePixels) {
    for (const DrillKind kind : {DrillKind::biathlon, DrillKind::tunnel, DrillKind::command}) {
        DrillModel model(kind, DrillSettings{.voice = false}, nullptr, 7);
        startRun(model);
        model.advance(scene, 3.2);
        model.shoot(model.center(0, scene), scene);
        model.advance(scene, 0.2);
        const DrillEnvironmentPainter backdrop(model, QImage());
        EXPECT_EQ(paintedLayer(backdrop, frame), paintedLayer(backdrop, frame));
        EXPECT_EQ(targets(model), targets(model)) << drillKindNames[std::size_t(kind)];
        EXPECT_EQ(paintedLayer(DrillPreview(kind), frame), paintedLayer(DrillPreview(kind), frame));
    }
}

// The previews are checked against models of the same kind, used here for their geometry. The
// command and biathlon models need no start for that; the tunnel's paper moves, so its model is
// run for the one second that the card shows.
TEST(DrillPreview, ShowsTheFirstRoundOneSecondInWithThePanelsInTheirPlainOrder) {
    const QSize card(480, 270);
    const Size cardScene{480, 270};
    DrillModel model(DrillKind::command, quiet());
    const double r = model.radius(cardScene);
    const QImage panels = paintedLayer(DrillPreview(DrillKind::command), card);
    for (int i = 0; i < DrillModel::panelCount; ++i) {
        // On the face's middle diagonal the gradient shows the panel's own colour.
        const Point c = model.center(i, cardScene);
        const QRgb face = panels.pixel(pixelAt({c.x + 0.6 * r, c.y - 0.6 * r}));
        const QRgb colour = drillPanelColours[std::size_t(i)];
        EXPECT_NEAR(qRed(face), qRed(colour), 12) << i;
        EXPECT_NEAR(qGreen(face), qGreen(colour), 12) << i;
        EXPECT_NEAR(qBlue(face), qBlue(colour), 12) << i;
    }

    DrillModel biathlon(DrillKind::biathlon, quiet());
    const QImage board = paintedLayer(DrillPreview(DrillKind::biathlon), card);
    for (int i = 0; i < DrillModel::fieldCount; ++i) {
        const QRgb field = board.pixel(pixelAt(biathlon.center(i, cardScene)));
        EXPECT_LT(qRed(field) + qGreen(field) + qBlue(field), 60) << "field " << i << " open";
    }

    DrillModel tunnel(DrillKind::tunnel, quiet());
    startRun(tunnel);
    tunnel.advance(cardScene, 1.0);
    const Rect paper = tunnel.paperRect(cardScene);
    ASSERT_LT(tunnel.perspective(), 0.5) << "on its way in";
    const QImage trolley = paintedLayer(DrillPreview(DrillKind::tunnel), card);
    EXPECT_EQ(qAlpha(trolley.pixel(pixelAt(paper.centre()))), 255);
    // Opaque in the middle and clear beyond the right edge: together the two samples tie the drawn
    // paper to the place and size it has after one second.
    EXPECT_EQ(qAlpha(trolley.pixel(pixelAt({paper.right + 0.3 * paper.width(), paper.bottom}))), 0);
}

TEST(DrillSceneFrameTool, DrawsEveryDrillAndItsCatalogueCardAtTheAskedSize) {
    for (const std::string scene : {"drill-biathlon", "drill-tunnel", "drill-command", "drill-preview-biathlon",
                                    "drill-preview-tunnel", "drill-preview-command"}) {
        // Inside this test scene and frame are the name and the result of the rendered picture;
        // they hide the constants of the same names above.
        const testing::SceneFrameRun frame = testing::renderSceneFrame(scene, 2);
        ASSERT_EQ(frame.run.exitCode, 0) << scene << ": " << frame.run.err;
        EXPECT_EQ(frame.size, QSize(320, 180)) << scene;
    }
}

}  // namespace
}  // namespace tarvona
