/*
 * Checks what the sport painters draw by reading pixels. Each picture is painted on a transparent
 * image, and the points to read are worked out from the same model the painter was given, so model
 * and picture have to agree on places and times. Further tests compare whole images, to show that
 * a picture repeats exactly or changes with the language. The last test runs a tool that renders
 * whole frames and checks its exit code and their size.
 */
#include "app/sport_scenes/sport_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/l10n/app_language.h"
#include "app/sport_scenes/sport_model.h"
#include "app/ui/canvas_style.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

const QSize frame(1000, 800);
const Size scene{1000, 800};
constexpr double step = 1.0 / 60;

// Works for each painter that has a paint method taking a QPainter and a size. Pixels the painter
// leaves alone keep an alpha of 0, which the tests use to find unpainted places.
template <typename Painter>
QImage layer(const Painter& painter, QSize size = frame) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(size));
    return image;
}

// The plain steel face: opaque and near white (a scratch dims a pixel a little).
bool whiteSteel(const QImage& image, int x, int y) {
    // A point outside the image counts as no steel, so callers can pass computed points without
    // checking them.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    const QRgb p = image.pixel(x, y);
    return qAlpha(p) == 255 && qRed(p) > 190 && qGreen(p) > 190 && qBlue(p) > 190;
}

bool whiteSteelAt(const QImage& image, Point p) { return whiteSteel(image, int(p.x), int(p.y)); }

// Rows of white steel in the column through x from top to bottom.
int whiteRows(const QImage& image, int x, int top, int bottom) {
    int rows = 0;
    for (int y = top; y <= bottom; ++y) rows += whiteSteel(image, x, y) ? 1 : 0;
    return rows;
}

struct Running {
    explicit Running(SportKind kind, SportSettings settings = {}, bool motion = true)
        : model(kind, {.settings = settings, .seed = 8}) {
        model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
        model.beginOnSignal();
    }
    // All frames are run, even after the run has finished, so that falling plates can come to
    // rest.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-12; t += step) model.advance(scene, step);
    }
    // The language is given outright, so the picture does not depend on the one selected.
    QImage paint() const { return layer(SportTargetsPainter(model, false)); }
    SportModel model;
};

TEST(SportTargetsPainter, AStarPlateFliesOffSidewaysInMotionAndDropsStraightWhenStatic) {
    for (const bool motion : {true, false}) {
        Running star(SportKind::texas, {.speed = 2.0}, motion);
        SportModel& model = star.model;
        // The plate on the right arm leaves the star most out of balance.
        ASSERT_EQ(model.shoot(model.center(1, scene), scene), 1);
        // Lets the star gain speed, so that the next plate leaves with a sideways push.
        star.run(1.5);
        // The plate farthest above or below the hub leaves the most sideways.
        int plate = 0;
        // Plate 1 is already down, so only 0, 2, 3 and 4 are compared, starting from 0.
        for (const int i : {2, 3, 4}) {
            const auto height = [&](int k) { return std::abs(model.center(k, scene).y - model.hub(scene).y); };
            if (height(i) > height(plate)) plate = i;
        }
        ASSERT_EQ(model.shoot(model.center(plate, scene), scene), plate);
        const SportFallPath fall = model.fallPaths.at(plate);
        const double r = model.radius(scene);
        // The fall lasts 0.6 s at a steady sideways speed and ends on a line at 0.78 of the
        // height, y = 624.
        const Point landing{fall.start.x + fall.velocity.x * 0.6, 0.78 * 800};
        if (motion) {
            // The landing point has to be more than a plate's radius from the point straight below
            // the start, or the two probes further down could hit the same plate.
            ASSERT_GT(std::abs(fall.velocity.x * 0.6), 1.5 * r) << "the plate leaves fast enough to tell";
        } else {
            EXPECT_EQ(landing.x, fall.start.x);
        }
        // On the resting line once down, and it stays there.
        for (const double later : {1.55, 1.0}) {
            // Looks 1.55 s after the hit and again at 2.55 s.
            star.run(later);
            const QImage image = star.paint();
            EXPECT_TRUE(whiteSteelAt(image, landing)) << "motion " << motion;
            EXPECT_FALSE(whiteSteelAt(image, landing + Point{0, 0.3 * r})) << "flattened on the line";
            if (motion) {
                EXPECT_FALSE(whiteSteelAt(image, {fall.start.x, landing.y})) << "not straight down";
            }
        }
    }
}

TEST(SportTargetsPainter, ARivalPlateFoldsToASliverAndStaysVisible) {
    Running duel(SportKind::duel, {.difficulty = "easy"});
    SportModel& model = duel.model;
    const Point plate = model.duelCenter(0, scene, true);
    const double r = model.radius(scene);
    // The column reaches half a radius beyond the standing plate at both ends, so the whole plate
    // is counted.
    const int top = int(plate.y - 1.5 * r), bottom = int(plate.y + 1.5 * r);
    const auto rowsNow = [&] { return whiteRows(duel.paint(), int(plate.x), top, bottom); };
    const int standing = rowsNow();
    EXPECT_GT(standing, int(1.8 * r));
    // About 0.3 s into the fold, when the plate has to be between a quarter and two thirds of its
    // height.
    duel.run(model.rivalTimes[0] + 0.3);
    const int folding = rowsNow();
    EXPECT_LT(folding, standing * 2 / 3);
    EXPECT_GT(folding, standing / 4);
    // About 0.65 s after the hit the fold is over and a sliver is left.
    duel.run(0.35);
    const QImage folded = duel.paint();
    const int sliver = whiteRows(folded, int(plate.x), top, bottom);
    EXPECT_GE(sliver, 1);
    // At most 8% of the plate's height: 0.08 × 51.2 is 4.1, rounded up to 5, plus one row for a
    // partly covered edge.
    EXPECT_LE(sliver, int(std::ceil(0.08 * 2 * r)) + 1);
    EXPECT_TRUE(whiteSteel(folded, int(plate.x), int(plate.y + r - 2))) << "folded about its bottom edge";
    duel.run(2.0);
    EXPECT_EQ(rowsNow(), sliver);
}

TEST(SportTargetsPainter, AMechanicalLampIsGreenExactlyWhileItsTargetCanBeHit) {
    SportSettings settings{.exposure = 2.0};
    // Target 0 has the second window, 2 to 4 s. The 45 samples run from 0 to 4.4 s and so see it
    // closed, open and closed again.
    settings.order = {4, 0, 1, 2, 3, 5};
    Running range(SportKind::mechanical, settings);
    SportModel& model = range.model;
    const double r = model.radius(scene);
    const int target = 0;
    const QPoint lamp(int((0.24 - 0.09) * 1000), int(0.46 * 800 + 1.8 * r));
    bool sawOpen = false, sawClosed = false;
    for (int sample = 0; sample < 45; ++sample) {
        const QImage image = range.paint();
        const Point centre = model.center(target, scene);
        // The model's own hit test decides what the lamp should show, so the two are held together
        // while the window is opening or closing as well.
        const bool hittable = model.targetAt(centre, scene) == target;
        EXPECT_EQ(image.pixel(lamp), hittable ? SportTargetsPainter::lampOn : SportTargetsPainter::lampOff)
            << "at " << model.elapsed();
        // Closed: the dark shutter beside the bar across it; open: the plate's face.
        const QRgb face = image.pixel(int(centre.x + 0.6 * r), int(centre.y - 0.6 * r));
        if (hittable) {
            EXPECT_TRUE(whiteSteel(image, int(centre.x + 0.6 * r), int(centre.y - 0.6 * r)));
        } else {
            EXPECT_EQ(face, 0xFF2B2F33) << "at " << model.elapsed();
        }
        (hittable ? sawOpen : sawClosed) = true;
        range.run(0.1);
    }
    // Without these two checks the loop could pass having seen only one of the states.
    EXPECT_TRUE(sawOpen);
    EXPECT_TRUE(sawClosed);
}

TEST(SportTargetsPainter, WordsFollowTheLanguageSelectedWhenThePainterWasMade) {
    for (const SportKind kind : {SportKind::duel, SportKind::pendulum}) {
        SportModel model(kind, {.seed = 1});
        model.reset({.awaitSignal = true, .demonstration = false});
        bool stored = false;
        AppLanguage::choose("en", [&stored](bool) { stored = true; });
        // Made before waiting for the callback, so the choice has to take effect at once and not
        // only when it is stored.
        const SportTargetsPainter madeInEnglish(model);
        // The callback writes to a local variable, so it has to arrive before the loop's turn
        // ends. Waiting also keeps the two choices from overlapping.
        ASSERT_TRUE(testing::pumpEventsUntil([&] { return stored; }));
        stored = false;
        AppLanguage::choose("pl", [&stored](bool) { stored = true; });
        ASSERT_TRUE(testing::pumpEventsUntil([&] { return stored; }));
        EXPECT_TRUE(madeInEnglish.english());
        const QImage painted = layer(madeInEnglish);
        EXPECT_EQ(painted, layer(SportTargetsPainter(model, true)));
        // The difference shows that the picture really contains words; without it the comparison
        // above would prove little.
        EXPECT_NE(painted, layer(SportTargetsPainter(model, false)));
        EXPECT_FALSE(SportTargetsPainter(model).english());
    }
}

TEST(SportTargetsPainter, SteelAndBeamsStayWithinTheirShapeAndShadow) {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainterPath plate;
    plate.addEllipse(QPointF(60, 60), 30, 30);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    const SportTargetsPainter& pieces = SportTargetsPainter::shared();
    pieces.steel(canvas, plate, {.gold = true});
    // Round ends of radius 5 would reach back to x = 35, outside the area allowed below, which
    // starts at 38.
    pieces.beam(canvas, {40, 150}, {160, 150}, 10);
    canvas.end();
    // The plate together with its shadow, 2 px to the right and 3 px down.
    QPainterPath reach = plate.united(plate.translated(2, 3));
    // The bar, its shadow and its highlight, with flat ends.
    reach.addRect(QRectF(QPointF(38, 143), QPointF(163, 160)));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) continue;
            // One pixel of slack on each side, since smoothed edges touch pixels just beyond the
            // outline.
            const QRectF pixel(x - 1, y - 1, 3, 3);
            ASSERT_TRUE(reach.intersects(pixel)) << "painted at " << x << ", " << y;
        }
    }
    EXPECT_EQ(&pieces, &SportTargetsPainter::shared());
}

TEST(SportEnvironmentPainter, ThePhotoCoversTheSceneShadedAtTopAndBottomAndNothingWithoutIt) {
    EXPECT_EQ(layer(SportEnvironmentPainter(QImage())), layer(SportEnvironmentPainter(QImage())));
    const QImage none = layer(SportEnvironmentPainter(QImage()));
    EXPECT_EQ(qAlpha(none.pixel(500, 400)), 0);

    // The square photo has to fill a scene that is wider than it is high. Opaque corners show that
    // no strip is left bare.
    QImage photo(400, 400, QImage::Format_ARGB32_Premultiplied);
    photo.fill(QColor(200, 200, 200));
    const QImage shown = layer(SportEnvironmentPainter(photo));
    // The photo is a neutral grey, so the red channel alone gives the brightness.
    const auto grey = [&](int y) { return qRed(shown.pixel(500, y)); };
    for (const QPoint corner : {QPoint(0, 0), QPoint(999, 0), QPoint(0, 799), QPoint(999, 799)}) {
        EXPECT_EQ(qAlpha(shown.pixel(corner)), 255);
    }
    EXPECT_NEAR(grey(400), 200, 2);
    EXPECT_LT(grey(0), grey(200));
    EXPECT_LT(grey(200), grey(399));
    EXPECT_LT(grey(799), grey(600));
    EXPECT_LT(grey(0), grey(799)) << "darker at the top than at the bottom";
}

TEST(CatalogTargets, EveryKindShowsAStillPictureOfItsTargets) {
    for (const SportKind kind : {SportKind::texas, SportKind::pendulum, SportKind::mechanical, SportKind::duel}) {
        const QImage first = layer(CatalogTargets(kind), QSize(480, 270));
        // Two separate painters give the same image, so no clock or changing seed takes part.
        EXPECT_EQ(first, layer(CatalogTargets(kind), QSize(480, 270))) << sportKindNames[std::size_t(kind)];
        // A model at rest gives the places where the card should show its targets, at the card's
        // own size.
        SportModel still(kind, {.seed = 1});
        still.reset({.awaitSignal = true, .demonstration = false, .motion = false});
        const Size card{480, 270};
        for (int i = 0; i < still.goalCount(); ++i) {
            // Plate 5 of the duel is the gold one and fails the test for white steel.
            EXPECT_TRUE(whiteSteelAt(first, still.center(i, card)) ||
                        (kind == SportKind::duel && i == 5))
                << sportKindNames[std::size_t(kind)] << " target " << i;
        }
    }
}

TEST(SportSceneFrameTool, DrawsEverySportSceneAndCatalogueCardAtTheAskedSize) {
    for (const std::string scene : {"sport-texas", "sport-pendulum", "sport-mechanical", "sport-duel",
                                    "sport-catalog-texas", "sport-catalog-pendulum", "sport-catalog-sporting",
                                    "sport-catalog-mechanical", "sport-catalog-duel"}) {
        const testing::SceneFrameRun frame = testing::renderSceneFrame(scene, 2);
        // The exit code comes first, because a size means nothing if the tool failed; its error
        // output goes into the message.
        ASSERT_EQ(frame.run.exitCode, 0) << scene << ": " << frame.run.err;
        EXPECT_EQ(frame.size, QSize(320, 180)) << scene;
    }
}

}  // namespace
}  // namespace tarvona
