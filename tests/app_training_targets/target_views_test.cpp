/*
 * Checks target views by rendering them off screen and examining the resulting pixels, sizes and
 * positions. The ActiveTarget tests build a target from a kind and look at its stand, its natural
 * box and the view inside it; the others work directly on box placement, moving objects with hit
 * markers, custom pictures and the walking boar. Custom pictures are decoded asynchronously
 * through one shared TargetPictureCache, so tests that need a view's final state pump events with
 * settle() first. The boar runs on a ManualScheduler, so its time moves only when the test
 * advances it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/training_projection_palette.h"
#include "app/stage/core/natural_target_size.h"
#include "app/training/active_target.h"
#include "app/training/boar_walk_sprite_target.h"
#include "app/training/custom_image_target.h"
#include "app/training/hit_marker.h"
#include "app/training/moving_object.h"
#include "app/training/painted_target_view.h"
#include "app/training/target_picture_cache.h"
#include "app/training/ts9_francuz_target.h"
#include "app/training/vehicle_image_target.h"
#include "engine/core/scheduler.h"
#include "target_pixels.h"
#include "tests/support/camera_watching.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

std::unique_ptr<ActiveTarget> activeTarget(TargetKind kind, bool mounted, double gongInches = 8,
                                           std::optional<std::string> image = std::nullopt) {
    TargetTypeDefinition definition;
    definition.kind = kind;
    definition.imageSource = std::move(image);
    GongDefinition gong;
    gong.inches = gongInches;
    return std::make_unique<ActiveTarget>(mounted, definition, gong);
}

// Pixels between a little below the target's box and the stand's feet.
int pixelsUnderTheBox(ActiveTarget& target) {
    const QImage picture = renderedWidget(target);
    const QRectF box = target.box();
    // For a box 500 high, the strip starts 10 below the box and is 100 high. visiblePixels clips
    // it to the picture, so a widget that ends with its box counts 0.
    return visiblePixels(picture, QRectF(0, box.bottom() + 10, target.width(), 0.2 * box.height()).toRect());
}

TEST(ActiveTarget, StandsOnlyUnderTheFivePaperKinds) {
    for (const TargetKind kind : allTargetKinds) {
        SCOPED_TRACE(std::string(targetKindName(kind)));
        const auto plain = activeTarget(kind, false);
        const auto mounted = activeTarget(kind, true);
        const bool paper = kind == TargetKind::ipsc || kind == TargetKind::idpa || kind == TargetKind::precisionRings ||
                           kind == TargetKind::ts2 || kind == TargetKind::ts9Francuz;
        EXPECT_EQ(ActiveTarget::standsOnStand(kind), paper);
        // The stand may enlarge the widget but not the natural size, which describes the target
        // alone.
        EXPECT_EQ(mounted->naturalSize(), plain->naturalSize());
        if (paper) {
            EXPECT_EQ(pixelsUnderTheBox(*plain), 0);
            EXPECT_GT(pixelsUnderTheBox(*mounted), 40);
            // The widget must reach far enough down to hold the stand: a natural height of 290
            // needs at least int(371.2) = 371.
            EXPECT_GE(mounted->height(), int(1.28 * mounted->naturalSize().height()));
        } else {
            EXPECT_EQ(mounted->size(), plain->size());
            EXPECT_TRUE(renderedWidget(*mounted) == renderedWidget(*plain));
        }
    }
}

TEST(ActiveTarget, TakesTheNaturalBoxOfItsKind) {
    for (const TargetKind kind : allTargetKinds) {
        // These two have no fixed size to compare: a photo zone has no view at all, and a custom
        // image's natural size depends on its content (220 x 220 when empty, 320 x 240 when
        // broken).
        if (kind == TargetKind::photoZone || kind == TargetKind::customImage) continue;
        const Size natural = naturalTargetSize(kind);
        EXPECT_EQ(activeTarget(kind, false)->naturalSize(), QSizeF(natural.width, natural.height))
            << targetKindName(kind);
    }
    // Gongs of every size share one box; only the plate grows.
    EXPECT_EQ(activeTarget(TargetKind::steel, false, 12)->naturalSize(), QSizeF(210, 290));
    EXPECT_FALSE(renderedWidget(*activeTarget(TargetKind::steel, false, 10)) ==
                 renderedWidget(*activeTarget(TargetKind::steel, false, 12)));
}

// The application ships every picture that a target kind shows.
TEST(ActiveTarget, PictureKindsFindTheirPictures) {
    const TargetKind pictureKinds[] = {TargetKind::noShoot,      TargetKind::silhouette,   TargetKind::humanKnifeKneeling,
                                       TargetKind::noShootSenior, TargetKind::boarCutout,  TargetKind::boarPseudo3d,
                                       TargetKind::vehicleSide,   TargetKind::vehicleFront};
    for (const TargetKind kind : pictureKinds) {
        const auto target = activeTarget(kind, false);
        // The pointer cast gives null both for a missing view and for a view of another class, so
        // the assertion has to stop the test before showsPicture() is called.
        const auto* view = dynamic_cast<VehicleImageTarget*>(target->kindView());
        ASSERT_NE(view, nullptr) << targetKindName(kind);
        EXPECT_TRUE(view->showsPicture()) << targetKindName(kind);
    }
    const auto ts9 = activeTarget(TargetKind::ts9Francuz, false);
    EXPECT_TRUE(dynamic_cast<Ts9FrancuzTarget&>(*ts9->kindView()).showsPicture());
}

TEST(ActiveTarget, PhotoZoneIsAnEmptyView) {
    const auto zone = activeTarget(TargetKind::photoZone, true);
    EXPECT_EQ(zone->kindView(), nullptr);
    EXPECT_EQ(zone->sizeHint(), QSize(0, 0));
    zone->placeBox(QRectF(40, 60, 170, 250));
    // placeBox moves the zone to the box's corner, but the box's 170 x 250 is ignored, and so is
    // the request for a stand.
    EXPECT_EQ(zone->geometry(), QRect(40, 60, 0, 0));
}

TEST(ActiveTarget, FaceIsSeenThroughTheProjectionFilter) {
    const auto target = activeTarget(TargetKind::ipsc, false);
    ASSERT_NE(target->kindView(), nullptr);
    // The filter works as the parent widget of the kind's view, so a face added beside it instead
    // of inside it would fail here.
    EXPECT_NE(qobject_cast<TrainingProjectionPalette*>(target->kindView()->parentWidget()), nullptr);
}

TEST(TargetBoxView, CachedFaceFollowsThePlacedBox) {
    IpscTarget target;
    const QImage natural = renderedWidget(target);
    EXPECT_TRUE(renderedWidget(target) == natural);  // the kept face

    target.placeBox(QRectF(10.5, 20.25, 2 * target.naturalSize().width(), 2 * target.naturalSize().height()));
    // A widget sits on whole pixels, so the fraction of the placed box has to be carried by box()
    // inside the widget. Only the sum of the two gives back 10.5 and 20.25.
    EXPECT_NEAR(target.box().left() + target.x(), 10.5, 1e-9);
    EXPECT_NEAR(target.box().top() + target.y(), 20.25, 1e-9);
    const QImage doubled = renderedWidget(target);
    const int before = visiblePixels(natural, natural.rect());
    // Twice the width and twice the height make four times the area. The tolerance is for edge
    // pixels, whose number grows with the outline and not with the area. A face kept at its old
    // size would give a ratio near 1.
    EXPECT_NEAR(double(visiblePixels(doubled, doubled.rect())) / before, 4, 0.2);
}

TEST(TargetBoxView, GongWhoseDiameterIsNotANumberStillPaints) {
    SteelPlate gong(std::numeric_limits<double>::quiet_NaN());
    const QImage first = renderedWidget(gong);
    EXPECT_GT(visiblePixels(first, first.rect()), 0);  // post and base
    // NaN is not equal even to itself, so a comparison of diameters never finds a match here; the
    // second rendering must still come out the same as the first.
    EXPECT_TRUE(renderedWidget(gong) == first);
}

ShotRow hitAt(double x, double y) {
    ShotRow shot;
    shot.localX = x;
    shot.localY = y;
    shot.isHit = true;
    return shot;
}

TEST(MovingObject, HitMarkerIsCentredOnTheShotsLocalPoint) {
    // The natural size is 260 x 150. Placing the object in 520 x 300 doubles it, so the marker
    // size of 18 has to come out as 36.
    const MovingObjectDefinition animal{"Zwierzę treningowe", "", MovingObjectKind::trainingAnimal, 260, 150};
    MovingObject object(animal, 18, {hitAt(0, 0), hitAt(0.25, 0.75), hitAt(1, 1)});
    object.placeBox(QRectF(100, 50, 520, 300));  // twice the natural size

    const QPointF local[] = {{0, 0}, {0.25, 0.75}, {1, 1}};
    ASSERT_EQ(object.markers().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const HitMarker& marker = *object.markers()[i];
        // A marker's box is in its own coordinates; adding pos() brings it into the object's,
        // where box() is also given.
        const QRectF hole = marker.box().translated(marker.pos());
        // Local points are fractions of the box: (0.25, 0.75) lies 130 to the right of and 225
        // below its top-left corner.
        const QPointF expected = object.box().topLeft() + QPointF(local[i].x() * 520, local[i].y() * 300);
        EXPECT_NEAR(hole.center().x(), expected.x(), 1e-9);
        EXPECT_NEAR(hole.center().y(), expected.y(), 1e-9);
        EXPECT_NEAR(hole.width(), 36, 1e-9);
    }
    // The hole on the top-left corner is drawn whole, outside the box too.
    const QImage picture = renderedWidget(object);
    const QPointF corner = object.box().topLeft();
    // The square spans 16 to 4 pixels left of and above the corner, so it is wholly outside the
    // box but mostly within the hole's radius of 18. A marker clipped at the box would leave it
    // empty.
    EXPECT_GT(visiblePixels(picture, QRectF(corner - QPointF(16, 16), QSizeF(12, 12)).toRect()), 50);
}

TEST(MovingObject, MarksOnlyShotsWithAPoint) {
    const MovingObjectDefinition person{"Postać treningowa", "", MovingObjectKind::trainingPerson, 150, 300};
    EXPECT_TRUE(MovingObject(person, 18, {}).markers().empty());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // hitAt() sets isHit on both rows, so the first one is dropped for its NaN coordinate alone
    // and not for being a miss.
    EXPECT_EQ(MovingObject(person, 18, {hitAt(nan, 0.5), hitAt(0.5, 0.5)}).markers().size(), 1u);
}

TEST(MovingObject, BodyIsColourFilteredAndTheHolesAreNot) {
    // The colour checks below assume a neutral calibration, so the test stops here if another one
    // is in force.
    ASSERT_TRUE(CameraCalibration::instance().neutralProjection());
    const testing::CameraWatching camera;
    const MovingObjectDefinition vehicle{"Samochód", "", MovingObjectKind::vehicle, 330, 170};
    MovingObject object(vehicle, 40, {hitAt(0.5, 0.2)});
    const QImage picture = renderedWidget(object);
    const QPoint box = object.box().topLeft().toPoint();
    // The offsets below address single pixels, which works only if the box starts on a whole
    // pixel.
    ASSERT_EQ(QPointF(box), object.box().topLeft());
    // The pale outline (0xFFBFC9CE) of the body's bottom edge, at 0.68 of the
    // height, loses its red.
    const QRgb outline = picture.pixel(box + QPoint(165, 115));
    // Unfiltered, the outline has red 191 and green 201, a gap of 10. A gap above 60 therefore
    // shows that the red was taken out.
    EXPECT_LT(qRed(outline), qGreen(outline) - 60);
    // The hole's amber ring, 0.34 of its diameter from its centre (165, 34), keeps it.
    const QRgb ring = picture.pixel(box + QPoint(165 + 13, 34));
    EXPECT_GT(qRed(ring), qGreen(ring));
}

class CustomImageTargetTest : public ::testing::Test {
protected:
    // Waits until the view has its picture, or knows that it has none.
    static void settle(CustomImageTarget& target) {
        // A failed ASSERT leaves only this helper and the calling test goes on, so tests still
        // check content() themselves afterwards.
        ASSERT_TRUE(testing::pumpEventsUntil([&] { return target.content() != CustomImageTarget::Content::loading; }));
    }
    // Writes into the home directory and replaces a file of the same name;
    // AFailedPictureIsReadAgainByTheNextView relies on that.
    static std::string redPicture(const QString& name, QSize size) {
        QImage red(size, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const QString path = QDir::home().filePath(name);
        EXPECT_TRUE(red.save(path));
        return path.toStdString();
    }
    static std::string file(const QString& name, const QByteArray& content) {
        const QString path = QDir::home().filePath(name);
        // The QFile closes when it goes out of scope, so the content is written out before a
        // caller opens the returned path.
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path.toStdString();
    }
};

int amberPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // The alpha limit leaves out faint edge pixels. A colour such as (200, 150, 50)
            // counts, while pure red fails on its green.
            count += qAlpha(p) > 200 && qRed(p) > 170 && qGreen(p) > 120 && qGreen(p) < 190 && qBlue(p) < 110;
        }
    }
    return count;
}

TEST_F(CustomImageTargetTest, BrokenPictureShowsTheIcon) {
    const std::string broken = file("broken.png", "not a picture at all");
    const std::string folder = QDir::homePath().toStdString();
    // Three ways to fail: a file that is not a picture, a path that is a directory, and a path
    // where nothing exists.
    for (const std::string& path : {broken, folder, folder + "/missing.png"}) {
        SCOPED_TRACE(path);
        CustomImageTarget target(path);
        settle(target);
        EXPECT_EQ(target.content(), CustomImageTarget::Content::brokenPicture);
        EXPECT_EQ(target.naturalSize(), QSizeF(320, 240));
        const QImage picture = renderedWidget(target);
        const QRect middle(int(target.box().center().x()) - 24, int(target.box().center().y()) - 24, 48, 48);
        EXPECT_GT(amberPixels(picture.copy(middle)), 100);
        // Equal counts mean that no amber lies outside the 48-pixel square, so the icon is both
        // centred and small.
        EXPECT_EQ(amberPixels(picture), amberPixels(picture.copy(middle)));
    }
}

TEST_F(CustomImageTargetTest, BlankPathIsAnEmptyBox) {
    for (const std::optional<std::string>& path : {std::optional<std::string>(), std::optional<std::string>(" \t ")}) {
        CustomImageTarget target(path);
        // Checked without settle(): a missing path and one of only whitespace must be empty right
        // after construction, with no loading state.
        EXPECT_EQ(target.content(), CustomImageTarget::Content::empty);
        EXPECT_EQ(target.naturalSize(), QSizeF(220, 220));
        const QImage picture = renderedWidget(target);
        EXPECT_EQ(visiblePixels(picture, picture.rect()), 0);
    }
}

TEST_F(CustomImageTargetTest, PictureIsFittedWholeAndCentred) {
    const std::string path = redPicture(QStringLiteral("wide.png"), QSize(40, 10));
    // The saved file's name has no such spaces, so the view has to trim the path before opening
    // it.
    CustomImageTarget target("  " + path + " ");
    settle(target);
    ASSERT_EQ(target.content(), CustomImageTarget::Content::picture);
    const QImage picture = renderedWidget(target);
    // 40 x 10 fitted into 320 x 240 is 320 x 80, centred at 120.
    const QPointF box = target.box().topLeft();
    // The scale is the smaller of 320 / 40 = 8 and 240 / 10 = 24, so the picture fills rows 80 to
    // 159 of the box. Row 85 near the left edge is red, and row 75 is still transparent.
    EXPECT_EQ(picture.pixel((box + QPointF(160, 120)).toPoint()), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel((box + QPointF(5, 85)).toPoint()), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(picture.pixel((box + QPointF(160, 75)).toPoint())), 0);
}

TEST_F(CustomImageTargetTest, ViewsOfOnePictureShareOneDecode) {
    TargetPictureCache& cache = TargetPictureCache::instance();
    // The number in the name grows with each decode, so a repeated run in the same process gets a
    // path that the cache has not met yet.
    const std::string path = redPicture(QStringLiteral("shared-%1.png").arg(cache.decodesStarted()), QSize(64, 48));
    const std::uint64_t before = cache.decodesStarted();
    CustomImageTarget first(path);
    CustomImageTarget second(path);  // built while the first decode is under way
    // No events have been pumped since construction, so the view cannot have received its picture
    // yet.
    EXPECT_EQ(first.content(), CustomImageTarget::Content::loading);
    EXPECT_EQ(visiblePixels(renderedWidget(first), first.rect()), 0);  // the empty box meanwhile
    settle(first);
    settle(second);
    EXPECT_EQ(second.content(), CustomImageTarget::Content::picture);
    CustomImageTarget rebuilt(path);  // shown at once from the cache
    EXPECT_EQ(rebuilt.content(), CustomImageTarget::Content::picture);
    // Three views, one decode: the second joined the decode under way and the third found the
    // finished picture.
    EXPECT_EQ(cache.decodesStarted(), before + 1);
    EXPECT_TRUE(renderedWidget(rebuilt) == renderedWidget(first));
}

TEST_F(CustomImageTargetTest, AViewClosedBeforeItsPictureArrivesIsLeftAlone) {
    TargetPictureCache& cache = TargetPictureCache::instance();
    const std::string path = redPicture(QStringLiteral("closed-%1.png").arg(cache.decodesStarted()), QSize(300, 200));
    delete new CustomImageTarget(path);
    // The view is already gone, so the test watches the cache instead: the decode must finish and
    // be kept even though nobody is waiting for it.
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return !cache.cached(path).isNull(); }));
    // Delivers whatever is still queued, so that a late answer to the deleted view would show up
    // inside this test.
    testing::drainEvents();
}

TEST_F(CustomImageTargetTest, AFailedPictureIsReadAgainByTheNextView) {
    const std::string path = file(QStringLiteral("later-%1.png").arg(TargetPictureCache::instance().decodesStarted()),
                                  "not yet a picture");
    CustomImageTarget early(path);
    settle(early);
    EXPECT_EQ(early.content(), CustomImageTarget::Content::brokenPicture);
    // Puts a valid picture at the very same path. redPicture() adds the home directory itself, so
    // it gets only the file name.
    redPicture(QString::fromStdString(std::filesystem::path(path).filename().string()), QSize(30, 30));
    CustomImageTarget later(path);
    settle(later);
    // Holds only if the failure was not remembered for the path; a kept failure would show the
    // icon again.
    EXPECT_EQ(later.content(), CustomImageTarget::Content::picture);
}

TEST_F(CustomImageTargetTest, LargePicturesAreKeptOnlyAsLargeAsAScreenShowsThem) {
    const std::string path = redPicture(QStringLiteral("large.png"), QSize(5000, 1000));
    CustomImageTarget target(path);
    settle(target);
    const QImage kept = TargetPictureCache::instance().cached(path);
    const QSize screen = largestShownPictureSize();
    EXPECT_LE(kept.width(), screen.width());
    EXPECT_LE(kept.height(), screen.height());
    // The size limit must keep the proportions, 5000 / 1000 = 5; the tolerance allows for rounding
    // to whole pixels.
    EXPECT_NEAR(double(kept.width()) / kept.height(), 5.0, 0.05);
}

TEST(BoarWalkSpriteTarget, CyclesItsFramesWhileOnScreen) {
    // Declared before the boar so that it outlives it, because the boar's timers are on this
    // scheduler.
    ManualScheduler scheduler;
    auto boar = std::make_unique<BoarWalkSpriteTarget>(scheduler);
    scheduler.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(boar->frame(), 0);  // not on screen yet

    boar->show();
    QImage shown = renderedWidget(*boar);
    EXPECT_GT(visiblePixels(shown, shown.rect()), 20000);  // the boar over its shadow
    for (const int expected : {1, 2, 3, 0, 1}) {
        // A frame lasts 170 ms. Stopping at 169 and then adding 1 pins the change to the exact
        // millisecond, and the sequence wraps from frame 3 to 0.
        scheduler.advance(std::chrono::milliseconds(169));
        EXPECT_NE(boar->frame(), expected);
        scheduler.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(boar->frame(), expected);
        // Each step of the walk shows another pose.
        const QImage next = renderedWidget(*boar);
        EXPECT_FALSE(next == shown);
        shown = next;
    }
    boar->hide();
    scheduler.advance(std::chrono::milliseconds(1000));
    // Hiding keeps the frame and leaves no timer behind; 1000 ms of walking would have moved it on
    // by five frames.
    EXPECT_EQ(boar->frame(), 1);
    EXPECT_EQ(scheduler.pendingTimers(), 0u);

    boar->show();
    scheduler.advance(std::chrono::milliseconds(170));
    // The walk resumes from the kept frame 1 after one full period, and does not restart at 0.
    EXPECT_EQ(boar->frame(), 2);
    boar.reset();
    // Destroying the boar while it is shown must cancel its running timer, which would otherwise
    // fire into a deleted object.
    EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

}  // namespace
}  // namespace tarvona
