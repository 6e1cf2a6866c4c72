/*
 * Checks the target drawings against the boxes they are drawn in and against the scoring code.
 * Images are read directly for size, clear corners and opaque middles. For the people, the alpha
 * masks are loaded through TargetAlphaMask and sampled point by point in box fractions from 0 to
 * 1, the same coordinates that the scoring engine takes. A mask has to be loaded and its answer
 * waited for before cached() is asked for it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QObject>
#include <cmath>
#include <string>
#include <vector>

#include "app/stage/core/natural_target_size.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/stage/core/target_alpha_mask.h"
#include "engine/asset_path.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

struct Picture {
    std::string source;
    Size natural;  // the box it is drawn in; the sheet holds four boxes side by side
};

std::vector<Picture> pictures() {
    std::vector<Picture> list;
    for (TargetKind kind : allTargetKinds) {
        if (kind == TargetKind::customImage) continue;
        // A kind without a picture is left out silently; the fixed count in the first test notices
        // when one drops out or is added.
        if (const auto source = TargetScoringEngine::imageSource(kind, std::nullopt)) {
            list.push_back({*source, naturalTargetSize(kind)});
        }
    }
    // The walk sheet belongs to no kind in the loop, so it is added by hand. Its box is four
    // frames of 420 by 210, which makes 1680 by 210.
    list.push_back({"assets/images/animals/boar-walk-spritesheet.png", {4 * 420, 210}});
    return list;
}

QImage readAsset(const std::string& source) {
    // One pixel format for all pictures lets the tests read alpha in the same way. An unreadable
    // file stays a null image through the conversion, which callers can test for.
    return QImage(QString::fromStdString(assetPath(source).string())).convertToFormat(QImage::Format_ARGB32);
}

std::string loadMask(const std::string& source) {
    // Two levels: the outer optional tells whether an answer has come, the inner one holds the
    // error text if loading failed. An empty result string therefore means success, and a timeout
    // gives "no answer".
    std::optional<std::optional<std::string>> outcome;
    QObject context;
    TargetAlphaMask::load(source, &context, [&](const std::optional<std::string>& error) { outcome = error; });
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return outcome.has_value(); }));
    if (!outcome) return "no answer";
    return outcome->value_or("");
}

TEST(TargetPictures, DrawnLargeInTheirBoxesShapeOnAClearGround) {
    const std::vector<Picture> all = pictures();
    // Eight target kinds with a picture and the walk sheet.
    EXPECT_EQ(all.size(), 9u);
    for (const Picture& picture : all) {
        const QImage image = readAsset(picture.source);
        ASSERT_FALSE(image.isNull()) << picture.source;
        // Image pixels per unit of the box. The walk sheet, 1680 wide, must thus have 5040 to 6720
        // columns.
        const double scale = image.width() / picture.natural.width;
        EXPECT_GE(scale, 3) << picture.source;
        EXPECT_LE(scale, 4) << picture.source;
        // The same scale has to hold for the height, or the drawing would be stretched in its box.
        EXPECT_NEAR(image.height() / picture.natural.height, scale, 0.01) << picture.source;
        for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                              QPoint(image.width() - 1, image.height() - 1)}) {
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << picture.source;
        }
    }
}

TEST(TargetPictures, EveryFigureIsOpaqueAtItsMiddle) {
    for (TargetKind kind : allTargetKinds) {
        const auto source = TargetScoringEngine::imageSource(kind, std::nullopt);
        if (!source) continue;
        const QImage image = readAsset(*source);
        // Looks at the middle column, at three fifths of the height, a little below the centre.
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() * 3 / 5)), 255) << *source;
    }
}

TEST(TargetPictures, TheWalkSheetIsOneRowOfFourFrames) {
    const QImage sheet = readAsset("assets/images/animals/boar-walk-spritesheet.png");
    // Without a remainder of 0 the frames would not start on whole pixels and the offsets below
    // would drift.
    ASSERT_EQ(sheet.width() % 4, 0);
    const int frame = sheet.width() / 4;
    EXPECT_EQ(frame, sheet.height() * 2);
    for (int i = 0; i < 4; ++i) {
        // Two pixels in from the frame's own top left corner, so a figure reaching over from the
        // frame before it would show here too.
        EXPECT_EQ(qAlpha(sheet.pixel(i * frame + 2, 2)), 0) << i;
        EXPECT_EQ(qAlpha(sheet.pixel(i * frame + frame / 2, sheet.height() / 2)), 255) << i;
    }
}

TEST(TargetPictures, TheTs9SheetIsPaperWithTheFigure) {
    const QImage sheet = readAsset("assets/images/targets/ts9-francuz.png");
    ASSERT_FALSE(sheet.isNull());
    EXPECT_NEAR(double(sheet.width()) / sheet.height(), 255.0 / 300, 0.005);
    // Takes fractions of the sheet, which must stay below 1, because 1.0 would land one pixel past
    // the edge. The result runs from 0 for black to 255 for white.
    const auto grey = [&](double x, double y) { return qGray(sheet.pixel(int(x * sheet.width()), int(y * sheet.height()))); };
    EXPECT_GT(grey(0.1, 0.5), 200);  // paper
    EXPECT_LT(grey(0.3, 0.88), 60);  // the figure's body, zone "4"
    EXPECT_LT(grey(0.5, 0.55), 60);  // zone "5"
}

// Where the figures still score by fixed zones with their masks, the drawing
// keeps to them: every opaque pixel of the kneeling man lies on his fixed
// figure, and the armed man's head lies in the head zone.
TEST(TargetPictures, PeopleStayInsideTheirFixedZones) {
    const TargetKind kneeling = TargetKind::humanKnifeKneeling;
    const auto kneelingSource = TargetScoringEngine::imageSource(kneeling, std::nullopt);
    constexpr int columns = 330, rows = 264;  // one point per pixel of the box
    // Filled before the mask is loaded, row by row, so point (i, j) stands at j * columns + i.
    std::vector<bool> onFixedFigure;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // The half step puts the sample at the centre of its cell: the first column gives 0.5
            // / 330, about 0.0015.
            const Point p{(i + 0.5) / columns, (j + 0.5) / rows};
            onFixedFigure.push_back(TargetScoringEngine::score(kneeling, p, std::nullopt, std::nullopt, 8).hit);
        }
    }
    ASSERT_EQ(loadMask(*kneelingSource), "");
    const TargetAlphaMask* mask = TargetAlphaMask::cached(*kneelingSource);
    ASSERT_NE(mask, nullptr);
    int opaque = 0;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const Point p{(i + 0.5) / columns, (j + 0.5) / rows};
            if (!mask->contains(p, naturalTargetSize(kneeling))) continue;
            ++opaque;
            EXPECT_TRUE(onFixedFigure[j * columns + i]) << p.x << ", " << p.y;
        }
    }
    // At least an eighth of the 87,120 points, 10,890, must be opaque. Without this an empty mask
    // would pass, as the loop above would have nothing to compare.
    EXPECT_GT(opaque, columns * rows / 8);

    const auto armedSource = TargetScoringEngine::imageSource(TargetKind::silhouette, std::nullopt);
    ASSERT_EQ(loadMask(*armedSource), "");
    const TargetAlphaMask* armed = TargetAlphaMask::cached(*armedSource);
    const Size box = naturalTargetSize(TargetKind::silhouette);
    for (int j = 0; j < 60; ++j) {
        for (int i = 0; i < 94; ++i) {
            // The rows cover only the top fifth of the box: the last one is at 59.5 / 60 * 0.2,
            // about 0.198.
            const Point p{(i + 0.5) / 94, (j + 0.5) / 60 * 0.2};  // above the shoulders
            if (armed->contains(p, box)) {
                // The head zone is a circle of radius 0.16 around (0.5, 0.13) in box fractions,
                // not in pixels.
                EXPECT_LE(std::hypot(p.x - 0.5, p.y - 0.13), 0.16) << p.x << ", " << p.y;
            }
        }
    }
    // Shows that the mask has content, since clear points are passed over in the loop above.
    EXPECT_TRUE(armed->contains({0.5, 0.5}, box));
}

}  // namespace
}  // namespace tarvona
