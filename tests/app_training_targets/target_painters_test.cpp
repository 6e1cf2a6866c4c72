/*
 * Paints target faces into pictures and judges them by their pixels: two paints must agree, sizes
 * must follow the given inches, and a face must look the same at another size or pixel density.
 * paintedPicture does the painting, with an optional margin that leaves room for shadows and legs
 * outside the box. The repaint rules are checked apart from that, by asking one painter whether it
 * differs from another.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "app/training/bullet_hole_painter.h"
#include "app/training/mounted_target_painter.h"
#include "app/training/moving_object_painter.h"
#include "app/training/obstacle_target_painter.h"
#include "app/training/paper_target_painter.h"
#include "app/training/silhouette_target_painter.h"
#include "app/training/ts9_francuz_target_painter.h"
#include "target_pixels.h"

namespace tarvona {
namespace {

struct PainterCase {
    std::string name;
    std::shared_ptr<const TargetPainter> painter;
    QSizeF size;
};

// The sizes are logical boxes. Those of ipsc and idpa are their gSize brought to a height of 290:
// 450 / 570 x 290 is 228.947, and 18.125 / 30.75 x 290 is 170.935.
std::vector<PainterCase> everyPainter() {
    return {
        {"ipsc", std::make_shared<IpscTargetPainter>(), {228.94736842105263, 290}},
        {"idpa", std::make_shared<IdpaTargetPainter>(), {170.9349593495935, 290}},
        {"precision", std::make_shared<PrecisionRingTargetPainter>(), {260, 260}},
        {"ts2", std::make_shared<Ts2TargetPainter>(), {260, 260}},
        {"plate", std::make_shared<SteelPlateTargetPainter>(), {170, 250}},
        {"gong", std::make_shared<PaperTargetPainter>(PaperTargetStyle::gong, 12), {210, 290}},
        {"silhouette", std::make_shared<SilhouetteTargetPainter>(), {150, 300}},
        {"ts9", std::make_shared<Ts9FrancuzTargetPainter>(), {255, 300}},
        {"obstacle", std::make_shared<ObstacleTargetPainter>(), {230, 260}},
        {"bullet hole", std::make_shared<BulletHolePainter>(), {18, 18}},
        {"stand", std::make_shared<MountedTargetPainter>(), {229, 290}},
        {"animal", std::make_shared<MovingObjectPainter>(MovingObjectKind::trainingAnimal), {260, 150}},
        {"vehicle", std::make_shared<MovingObjectPainter>(MovingObjectKind::vehicle), {330, 170}},
    };
}

// The grain is seeded on every paint and the blurred shadows are drawn from the
// same request, so a face looks the same on every repaint.
TEST(TargetPainters, TwoPaintsGiveIdenticalPixels) {
    for (const PainterCase& c : everyPainter()) {
        SCOPED_TRACE(c.name);
        // The margin of 60 brings paint that falls outside the box, such as shadows, into the
        // comparison.
        const QImage first = paintedPicture(*c.painter, c.size, 60);
        const QImage second = paintedPicture(*c.painter, c.size, 60);
        // Two blank pictures would be identical as well, so something must have been painted.
        EXPECT_GT(visiblePixels(first, first.rect()), 0);
        EXPECT_TRUE(first == second);
    }
}

// Widths of the plate's light face across the row of its centre (y = 145).
int gongFaceWidth(double inches) {
    const QImage picture = paintedPicture(PaperTargetPainter(PaperTargetStyle::gong, inches), {210, 290});
    int lit = 0;
    // Counts light, nearly opaque pixels, which leaves out dark parts and faint shadows. It is a
    // count, not the distance between the outer edges, so dark pixels within the face lower it.
    for (int x = 0; x < picture.width(); ++x) lit += qGray(picture.pixel(x, 145)) > 150 && qAlpha(picture.pixel(x, 145)) > 200;
    return lit;
}

TEST(TargetPainters, GongGrowsWithItsInchesInsideTheSameBox) {
    // 59 / 8 x 2 units of the 210 x 290 face per inch, drawn at one unit per pixel.
    for (const double inches : {8.0, 10.0, 12.0}) {
        SCOPED_TRACE(inches);
        // 8 inches should give 118 pixels and 12 inches 177, with 4 to spare for the edges of the
        // plate.
        EXPECT_NEAR(gongFaceWidth(inches), inches * 59 / 8 * 2, 4);
    }
}

TEST(TargetPainters, GongPostStartsJustAboveThePlatesLowestPoint) {
    // The post (0xFF4A514E) runs down the middle from 3 units above the plate's
    // bottom (145 + 88.5 for 12 inches) to the base.
    const QImage picture = paintedPicture(PaperTargetPainter(PaperTargetStyle::gong, 12), {210, 290});
    // The plate ends at 233.5, so row 240 is below it and shows the bare post; column 105 is the
    // middle of the 210 units.
    EXPECT_EQ(picture.pixel(105, 240), 0xFF4A514Eu);
    EXPECT_EQ(picture.pixel(105, 276), 0xFF4A514Eu);
}

TEST(TargetPainters, RepaintTests) {
    // Not-a-number is unequal even to itself, so a gong with such inches asks for a repaint
    // against the very same object.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PaperTargetPainter ipsc(PaperTargetStyle::ipsc), ipscAgain(PaperTargetStyle::ipsc);
    const PaperTargetPainter idpa(PaperTargetStyle::idpa);
    const PaperTargetPainter gong8(PaperTargetStyle::gong, 8), gong8Again(PaperTargetStyle::gong, 8);
    const PaperTargetPainter gong10(PaperTargetStyle::gong, 10);
    const PaperTargetPainter gongNan(PaperTargetStyle::gong, nan);
    const IpscTargetPainter fixedIpsc;
    const MovingObjectPainter person(MovingObjectKind::trainingPerson), personAgain(MovingObjectKind::trainingPerson);
    const MovingObjectPainter vehicle(MovingObjectKind::vehicle);
    const MountedTargetPainter stand, standAgain;
    const ObstacleTargetPainter obstacle, obstacleAgain;
    const BulletHolePainter hole;
    // shouldRepaint is asked of the next painter about the previous one. The class counts as well
    // as the fields: IpscTargetPainter against a PaperTargetPainter of the same style still
    // repaints. The stand does not, even after a face of another class.
    const struct {
        const char* name;
        const TargetPainter& next;
        const TargetPainter& previous;
        bool repaint;
    } cases[] = {
        {"same style", ipsc, ipscAgain, false},
        {"other style", ipsc, idpa, true},
        {"same gong", gong8, gong8Again, false},
        {"other gong", gong8, gong10, true},
        {"gong not a number, against itself", gongNan, gongNan, true},
        {"gong not a number, against a number", gong8, gongNan, true},
        {"same kind", person, personAgain, false},
        {"other kind", person, vehicle, true},
        {"stand", stand, standAgain, false},
        {"stand after a face", stand, ipsc, false},
        {"painter without fields", obstacle, obstacleAgain, false},
        {"another class", obstacle, hole, true},
        {"fixed style against the general painter", fixedIpsc, ipsc, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.next.shouldRepaint(c.previous), c.repaint) << c.name;
}

TEST(TargetPainters, FixedStylesAndTheirSizes) {
    EXPECT_EQ(IdpaTargetPainter().style(), PaperTargetStyle::idpa);
    EXPECT_EQ(SteelPlateTargetPainter().style(), PaperTargetStyle::plate);
    EXPECT_EQ(PaperTargetPainter::gSize(PaperTargetStyle::ipsc), QSizeF(450, 570));
    EXPECT_EQ(PaperTargetPainter::gSize(PaperTargetStyle::idpa), QSizeF(18.125, 30.75));
    EXPECT_EQ(PaperTargetPainter::gSize(PaperTargetStyle::gong), QSizeF(210, 290));
}

// The face is drawn in the style's units, so a small IDPA face keeps its zone
// lines and labels where a large one has them.
TEST(TargetPainters, IdpaFaceScalesAsAWhole) {
    const IdpaTargetPainter idpa;
    const QImage small = paintedPicture(idpa, {170.9349593495935, 290});
    const QImage large = paintedPicture(idpa, {341.869918699187, 580});
    const QImage reduced = large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int far = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QRgb a = small.pixel(x, y), b = reduced.pixel(x, y);
            // A pixel counts once when its grey or its alpha is far off; the wide limits let the
            // softer edges of the reduced picture pass.
            far += std::abs(qGray(a) - qGray(b)) > 40 || std::abs(qAlpha(a) - qAlpha(b)) > 60;
        }
    }
    // Fewer than one pixel in a hundred may be off, some 495 in a picture of about 171 x 290.
    EXPECT_LT(far, small.width() * small.height() / 100);
}

// On a screen of two device pixels per pixel, the shadows, fibres and lines of a
// face land where a face of twice the size has them.
TEST(TargetPainters, FaceOnAHighDensityScreenIsTheFaceAtTwiceTheSize) {
    for (const PaperTargetStyle style : {PaperTargetStyle::ipsc, PaperTargetStyle::gong}) {
        const PaperTargetPainter painter(style);
        // Brings either style to a height of 290: ipsc becomes 228.9 x 290, while the gong's 210 x
        // 290 stays as it is.
        const QSizeF size = PaperTargetPainter::gSize(style) * (290 / PaperTargetPainter::gSize(style).height());
        // Twice the face plus 20 device pixels on each side, to line up pixel for pixel with the
        // large picture below.
        QImage dense((size * 2).toSize() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        dense.fill(Qt::transparent);
        dense.setDevicePixelRatio(2);
        {
            QPainter canvas(&dense);
            // Ten logical units are 20 device pixels at ratio 2, the same margin the large picture
            // is given.
            canvas.translate(10, 10);
            painter.paint(canvas, size);
        }
        const QImage large = paintedPicture(painter, size * 2, 20);
        int differing = 0;
        for (int y = 0; y < large.height(); ++y) {
            for (int x = 0; x < large.width(); ++x) {
                const QRgb a = dense.pixel(x, y), b = large.pixel(x, y);
                // The limit of 8 is far tighter than for the reduced IDPA face, as neither picture
                // is resampled here.
                differing += std::abs(qAlpha(a) - qAlpha(b)) > 8 || std::abs(qGray(a) - qGray(b)) > 8;
            }
        }
        EXPECT_LT(differing, large.width() * large.height() / 200) << int(style);
    }
}

TEST(TargetPainters, StandReachesBelowTheBox) {
    // Legs, feet and ground shadows lie between the box's bottom (290) and 1.28 of its height.
    const QImage picture = paintedPicture(MountedTargetPainter(), {229, 290}, 40);
    // The margin comes first, so this band starts 300 units below the box's top, 10 past its
    // bottom edge, where the face itself does not reach.
    EXPECT_GT(visiblePixels(picture, QRect(40, 40 + 300, 229, 80)), 0);
    EXPECT_EQ(visiblePixels(picture, QRect(40, 40 + 400, 229, 40)), 0);
}

}  // namespace
}  // namespace tarvona
