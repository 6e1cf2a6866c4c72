/*
 * Checks the colour filter for projected target faces, from whole widgets down to a single drawing
 * call. Widgets are rendered with the filter off and on and compared by pixel;
 * ProjectionFaceFilter is then fed pictures directly, and drawDevicePicture is tried under several
 * painter scales. Counters of passes and filtered pixels show when an earlier result was reused.
 * The widget tests share the CameraCalibration instance, whose settings outlive a single test and
 * are therefore put back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <memory>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/projection_face_filter.h"
#include "app/calibration/training_projection_palette.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/training/active_target.h"
#include "app/training/moving_object.h"
#include "tests/support/camera_watching.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

std::unique_ptr<ActiveTarget> ipscTarget() {
    TargetTypeDefinition definition;
    definition.kind = TargetKind::ipsc;
    return std::make_unique<ActiveTarget>(true, definition, GongDefinition{});
}

std::unique_ptr<MovingObject> movingVehicle() {
    const MovingObjectDefinition vehicle{"Samochód", "", MovingObjectKind::vehicle, 330, 170};
    return std::make_unique<MovingObject>(vehicle, 18, std::vector<ShotRow>{});
}

// The palette is the parent of the widget it filters; a parent of another class gives null.
TrainingProjectionPalette* paletteOf(QWidget& palettedChild) {
    return qobject_cast<TrainingProjectionPalette*>(palettedChild.parentWidget());
}

// What the widget shows, rendered into a transparent picture of that pixel ratio.
QImage renderedAt(QWidget& widget, double ratio) {
    // Rounded up to keep a fractional edge: 229 units at ratio 1.5 are 343.5 pixels and get 344.
    QImage picture(int(std::ceil(widget.width() * ratio)), int(std::ceil(widget.height() * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // Leaving out the window background keeps unpainted pixels transparent, which drawnExtent and
    // sameAlpha rely on.
    widget.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// The device pixels that show anything.
QRect drawnExtent(const QImage& picture) {
    QRect extent;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) != 0) extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

// Filtering may change colours but not shape, so colour is left out of the comparison. Rows are
// read as 32-bit pixels, the format renderedAt produces.
bool sameAlpha(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (qAlpha(rowA[x]) != qAlpha(rowB[x])) return false;
        }
    }
    return true;
}

// The tests expect the filter to be on at the start. TearDown switches it on again even when an
// assertion has ended the test body early.
class ProjectionFilterViews : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CameraCalibration::instance().neutralProjection()); }
    testing::CameraWatching camera;
    void TearDown() override { switchFilter(true); }
    // The switch reports its end through a callback, so events are pumped until that has come. The
    // callback writes to the local done, which the wait keeps alive.
    static void switchFilter(bool on) {
        bool done = false;
        CameraCalibration::instance().setNeutralProjection(on, [&] { done = true; });
        ASSERT_TRUE(testing::pumpEventsUntil([&] { return done; }));
    }
};

// A filtered face is drawn exactly where and as large as the unfiltered one, at
// every pixel ratio of the screen.
TEST_F(ProjectionFilterViews, FilteredFacesCoverTheUnfilteredPixelsAtEveryPixelRatio) {
    const struct {
        const char* name;
        std::unique_ptr<QWidget> (*make)();
    } views[] = {{"ipsc", [] { return std::unique_ptr<QWidget>(ipscTarget()); }},
                 {"moving vehicle", [] { return std::unique_ptr<QWidget>(movingVehicle()); }}};
    for (const auto& view : views) {
        const auto reference = view.make();
        switchFilter(false);
        const QRect plainAtOne = drawnExtent(renderedAt(*reference, 1));
        ASSERT_FALSE(plainAtOne.isEmpty());
        for (const double ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(std::string(view.name) + " at " + std::to_string(ratio));
            switchFilter(false);
            // A new widget for each state, so that no face kept from one rendering can turn up in
            // the other.
            const auto plainView = view.make();
            const QImage plain = renderedAt(*plainView, ratio);
            switchFilter(true);
            const auto filteredView = view.make();
            const QImage filtered = renderedAt(*filteredView, ratio);

            EXPECT_TRUE(sameAlpha(plain, filtered));
            EXPECT_EQ(drawnExtent(filtered), drawnExtent(plain));
            EXPECT_NE(plain, filtered);  // the colours did change
            // The extents grow with the ratio, not beyond it.
            const QRect extent = drawnExtent(filtered);
            // An extent measured at ratio 1 is exact to about one unit, which is ratio device
            // pixels, plus one for rounding. right() is inclusive: 228 means an edge at 229, or
            // 458 at ratio 2.
            EXPECT_NEAR(extent.left(), plainAtOne.left() * ratio, ratio + 1);
            EXPECT_NEAR(extent.right() + 1, (plainAtOne.right() + 1) * ratio, ratio + 1);
            EXPECT_NEAR(extent.bottom() + 1, (plainAtOne.bottom() + 1) * ratio, ratio + 1);
        }
    }
}

TEST_F(ProjectionFilterViews, AnUnchangedFaceIsFilteredOnceWhateverRepaintsOrMovesIt) {
    QWidget stage;
    stage.resize(900, 700);
    auto target = ipscTarget();
    target->setParent(&stage);
    target->placeBox(QRectF(100, 80, 229, 290));
    stage.show();
    TrainingProjectionPalette* filter = paletteOf(*target->kindView());
    ASSERT_NE(filter, nullptr);
    const QImage first = renderedAt(stage, 1);
    // Showing and rendering may have filtered more than once, so the checks below count from here
    // and not from a fixed number.
    const std::uint64_t passes = filter->filterPasses();
    EXPECT_GE(passes, 1u);

    QImage part(40, 40, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(renderedAt(stage, 1), first);
        // Rendering draws over what is there, so translucent pixels would add up without the
        // clearing. The region's corner (180, 200) lands on (0, 0) of the part.
        part.fill(Qt::transparent);
        stage.render(&part, QPoint(), QRegion(180, 200, 40, 40), QWidget::DrawChildren);  // a small dirty region
        EXPECT_EQ(part, first.copy(180, 200, 40, 40));
    }
    EXPECT_EQ(filter->filterPasses(), passes);

    // A moving target carries its filtered face along.
    for (int step = 1; step <= 10; ++step) {
        target->placeBox(QRectF(100 + 7 * step, 80 + 3 * step, 229, 290));
        renderedAt(stage, 1);
    }
    EXPECT_EQ(filter->filterPasses(), passes);
    // Ten steps of (7, 3) end at (170, 110). The compared 260 x 320 exceeds the 229 x 290 box, so
    // paint just outside it counts too.
    EXPECT_EQ(renderedAt(stage, 1).copy(QRect(170, 110, 260, 320)), first.copy(QRect(100, 80, 260, 320)));

    // A new strength or a new size filters again, once.
    CameraCalibration::instance().setFilterStrength(0.8);
    const QImage stronger = renderedAt(stage, 1);
    EXPECT_EQ(renderedAt(stage, 1), stronger);
    EXPECT_NE(stronger.copy(170, 110, 260, 320), first.copy(100, 80, 260, 320));
    EXPECT_EQ(filter->filterPasses(), passes + 1);
    target->placeBox(QRectF(100, 80, 2 * 229, 2 * 290));
    renderedAt(stage, 1);
    renderedAt(stage, 1);
    EXPECT_EQ(filter->filterPasses(), passes + 2);
    // The strength belongs to the shared calibration; 0.8 would otherwise carry over into later
    // tests.
    CameraCalibration::instance().setFilterStrength(0.5);
}

// A child without a face of its own is rendered and filtered over the repainted
// region alone, with the same pixels as a whole rendering.
TEST_F(ProjectionFilterViews, ARegionOfAnyChildIsFilteredLikeTheWhole) {
    class Stripes : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            // Green changes from stripe to stripe, so a region taken a few stripes off shows the
            // wrong colour even where the pattern lines up.
            for (int x = 0; x < width(); x += 10) painter.fillRect(x, 0, 5, height(), QColor(230, 40 + x % 200, 60));
        }
    };
    TrainingProjectionPalette palette(new Stripes);
    palette.resize(300, 120);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage whole = renderedAt(palette, ratio);
        QImage part(int(60 * ratio), int(40 * ratio), QImage::Format_ARGB32_Premultiplied);
        part.setDevicePixelRatio(ratio);
        part.fill(Qt::transparent);
        palette.render(&part, QPoint(), QRegion(35, 50, 60, 40), QWidget::DrawChildren);
        // Copying counts in device pixels: at ratio 2 the region starts at (70, 100) and measures
        // 120 x 80.
        EXPECT_EQ(part, whole.copy(QRect(QPoint(35, 50) * ratio, part.size())));
        EXPECT_LT(qRed(whole.pixel(0, 0)), 100);  // red was taken out
    }
}

// A face changed in parts is filtered again in those parts alone, with the
// pixels of a whole filtering; a face the filter did not see last, or a new
// strength, is filtered whole.
TEST(ProjectionFaceFilterChanges, RefilterOnlyTheChangedPartsOfTheFaceSeenLast) {
    QImage face(300, 200, QImage::Format_ARGB32_Premultiplied);
    face.fill(QColor(200, 60, 40, 180));
    ProjectionFaceFilter filter(0.6);
    // This whole filtering makes face the picture seen last, which the partial call below builds
    // on.
    filter.filtered(face);
    const std::uint64_t whole = 300 * 200;
    ASSERT_EQ(filter.filteredPixels(), whole);

    // Two separate rectangles of 1200 and 2500 pixels, so the counter has to go from 60000 to
    // 63700.
    const QRegion changed = QRegion(10, 20, 30, 40) + QRegion(250, 150, 50, 50);
    {
        QPainter painter(&face);
        // The clip keeps the painting inside the region reported as changed; a pixel altered
        // elsewhere would keep its old filtered colour.
        painter.setClipRegion(changed);
        painter.fillRect(face.rect(), QColor(30, 220, 90));
    }
    const QImage parts = filter.filteredChanges(face, changed);
    ProjectionFaceFilter fresh(0.6);
    EXPECT_EQ(parts, fresh.filtered(face));
    EXPECT_EQ(filter.filteredPixels(), whole + 30 * 40 + 50 * 50);
    EXPECT_EQ(filter.filteredChanges(face, changed), parts);  // nothing changed since
    EXPECT_EQ(filter.filteredPixels(), whole + 30 * 40 + 50 * 50);

    struct Case {
        const char* name;
        std::function<QImage(QImage)> picture;
        double strength;
    };
    // The copy has equal pixels and still counts as another picture, so a face is recognised by
    // which image it is, not by its contents.
    const Case cases[] = {
        {"another picture of the same size", [](QImage f) { return f.copy(); }, 0.6},
        {"another pixel ratio", [](QImage f) { f.setDevicePixelRatio(2); return f; }, 0.6},
        {"a new strength", [](QImage f) { return f; }, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage other = c.picture(face);
        filter.setStrength(c.strength);
        const std::uint64_t before = filter.filteredPixels();
        // The region names 25 pixels, yet the counter must rise by all 60000, because the last
        // result does not fit this picture or strength.
        const QImage result = filter.filteredChanges(other, QRegion(0, 0, 5, 5));
        EXPECT_EQ(filter.filteredPixels(), before + whole);
        ProjectionFaceFilter reference(c.strength);
        EXPECT_EQ(result, reference.filtered(other));
        // Makes face the picture seen last again, so that the next case differs from it in its own
        // property alone.
        filter.filtered(face);
    }
}

// A kept face is drawn pixel for pixel where its pixels fall on device pixels,
// wherever the painter puts its origin, and scaled where they do not (a capture
// at a reduced size).
TEST(DevicePictures, AreDrawnPixelForPixelWhereThePainterScalesByTheirRatio) {
    // The origin is scaled by the target's ratio: (2, 4) at 1.5 lands on device pixel (3, 6),
    // while the picture keeps its 30 x 20 pixels. A painter scale of 0.5 leaves 15 x 10.
    const struct {
        double pictureRatio;
        double targetRatio;
        QPointF origin;   // logical
        double scale;     // world scale of the painter
        QPoint expected;  // device pixel of the picture's top-left corner
        QSize expectedSize;
    } cases[] = {
        {1.0, 1.0, {4, 3}, 1, {4, 3}, {30, 20}},
        {1.5, 1.5, {2, 4}, 1, {3, 6}, {30, 20}},
        {2.0, 2.0, {1, 3}, 1, {2, 6}, {30, 20}},
        {1.0, 1.0, {0, 0}, 0.5, {0, 0}, {15, 10}},
    };
    QImage face(30, 20, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < face.height(); ++y) {
        // In a checkerboard of two colours, any smoothing between neighbours shows up as a third
        // colour.
        for (int x = 0; x < face.width(); ++x) face.setPixel(x, y, (x + y) % 2 ? qRgb(220, 30, 30) : qRgb(20, 40, 200));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictureRatio);
        SCOPED_TRACE(c.scale);
        QImage picture = face;
        picture.setDevicePixelRatio(c.pictureRatio);
        QImage target(64, 48, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(c.targetRatio);
        target.fill(Qt::transparent);
        {
            QPainter painter(&target);
            painter.translate(c.origin);
            painter.scale(c.scale, c.scale);
            drawDevicePicture(painter, picture);
            // The call has to hand the painter back with the transform it came with.
            EXPECT_EQ(painter.transform(), QTransform::fromTranslate(c.origin.x(), c.origin.y()).scale(c.scale, c.scale));
        }
        EXPECT_EQ(drawnExtent(target), QRect(c.expected, c.expectedSize));
        // At half scale source pixels no longer match device pixels, so place and size alone are
        // checked there.
        if (c.scale == 1) {
            QImage drawn = target.copy(QRect(c.expected, c.expectedSize));
            drawn.setDevicePixelRatio(1);
            EXPECT_EQ(drawn, face);
        }
    }
}

}  // namespace
}  // namespace tarvona
