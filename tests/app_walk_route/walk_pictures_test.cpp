#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/training/target_picture.h"
#include "app/walk_route/core/cover_sprite.h"
#include "app/walk_sprites/core/walk_sheet_assets.h"
#include "app/walk_sprites/walk_loading.h"
#include "engine/asset_path.h"
#include "tests/support/red_pixels.h"

namespace tarvona {
namespace {

// A cutout is a journey's cover or prop: a sprite that stands on its bottom edge.
enum class Kind { backdrop, tile, tree, shrub, sheet, cutout };

struct WalkPicture {
    std::string source;
    QSize size;
    Kind kind;
};

const std::vector<WalkPicture>& walkPictures() {
    static const std::vector<WalkPicture> pictures{
        {"assets/images/patrol-forest-v1.png", {1920, 1080}, Kind::backdrop},
        {"assets/images/patrol-floor-v2.png", {512, 512}, Kind::tile},
        {"assets/images/patrol-soil-v1.png", {512, 512}, Kind::tile},
        {"assets/images/patrol-pine-v1.png", {520, 1400}, Kind::tree},
        {"assets/images/patrol-birch-v1.png", {440, 1300}, Kind::tree},
        {"assets/images/patrol-shrub-v1.png", {640, 420}, Kind::shrub},
        {std::string(maleOpponentWalkSheet), {1024, 2048}, Kind::sheet},
        {std::string(femaleOpponentWalkSheet), {1024, 2048}, Kind::sheet},
        {"assets/images/journey-factory-backdrop-v1.png", {1920, 1080}, Kind::backdrop},
        {"assets/images/journey-port-backdrop-v1.png", {1920, 1080}, Kind::backdrop},
        {"assets/images/journey-garage-backdrop-v1.png", {1920, 1080}, Kind::backdrop},
        {"assets/images/journey-night-backdrop-v1.png", {1920, 1080}, Kind::backdrop},
        {"assets/images/journey-range-backdrop-v1.png", {1920, 1080}, Kind::backdrop},
        {"assets/images/journey-storm-backdrop-v1.png", {1920, 1080}, Kind::backdrop},
        {"assets/images/journey-concrete-floor-v1.png", {512, 512}, Kind::tile},
        {"assets/images/journey-paving-floor-v1.png", {512, 512}, Kind::tile},
        {"assets/images/journey-factory-cover-v1.png", {420, 1200}, Kind::cutout},
        {"assets/images/journey-port-cover-v1.png", {1300, 560}, Kind::cutout},
        {"assets/images/journey-garage-cover-v1.png", {1100, 440}, Kind::cutout},
        {"assets/images/journey-night-cover-v1.png", {760, 960}, Kind::cutout},
        {"assets/images/journey-range-cover-v1.png", {760, 1000}, Kind::cutout},
        {"assets/images/prop-gate-v1.png", {900, 700}, Kind::cutout},
        {"assets/images/prop-machine-v1.png", {640, 720}, Kind::cutout},
        {"assets/images/prop-car-door-v1.png", {520, 440}, Kind::cutout},
        {"assets/images/prop-car-hatch-v1.png", {760, 380}, Kind::cutout},
        {"assets/images/prop-log-v1.png", {1000, 360}, Kind::cutout},
        {"assets/images/journey-port-forklift-v1.png", {760, 680}, Kind::cutout},
        {"assets/images/journey-storm-cabin-v1.png", {1240, 900}, Kind::cutout},
        {"assets/images/event-cafe-group-v1.png", {960, 620}, Kind::cutout},
    };
    return pictures;
}

// The mean difference of the colour channels between two columns (or rows) of a picture.
double lineDifference(const QImage& picture, bool columns, int a, int b) {
    const int length = columns ? picture.height() : picture.width();
    long long sum = 0;
    for (int i = 0; i < length; ++i) {
        const QRgb one = columns ? picture.pixel(a, i) : picture.pixel(i, a);
        const QRgb two = columns ? picture.pixel(b, i) : picture.pixel(i, b);
        sum += std::abs(qRed(one) - qRed(two)) + std::abs(qGreen(one) - qGreen(two)) + std::abs(qBlue(one) - qBlue(two));
    }
    return double(sum) / (3.0 * length);
}

// Pixels of straight RGBA bytes whose alpha is not 255.
long long seeThroughPixels(const std::vector<std::uint8_t>& rgba) {
    long long count = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] != 255;
    return count;
}

// How many pixels of a row are opaque (alpha above 7).
int opaqueWidth(const QImage& picture, int row) {
    int count = 0;
    for (int x = 0; x < picture.width(); ++x) count += qAlpha(picture.pixel(x, row)) > 7;
    return count;
}

TEST(WalkPictures, EachDecodesAtItsSizeWithoutRedAndPassesItsLoader) {
    for (const WalkPicture& entry : walkPictures()) {
        SCOPED_TRACE(entry.source);
        const QImage picture = readTargetPicture(entry.source);
        ASSERT_FALSE(picture.isNull()) << "missing or unreadable asset";
        EXPECT_EQ(picture.size(), entry.size);
        EXPECT_LT(testing::strongRedShare(picture), 0.001);
        EXPECT_LT(std::filesystem::file_size(assetPath(entry.source)), 1'500'000u);
        const std::vector<std::uint8_t> bytes = straightRgbaBytes(picture);
        switch (entry.kind) {
        case Kind::backdrop:
        case Kind::tile:
            EXPECT_EQ(seeThroughPixels(bytes), 0) << "an opaque picture";
            break;
        case Kind::tree:
        case Kind::shrub:
            EXPECT_TRUE(coverSpriteBounds(picture.width(), picture.height(), bytes)) << "a sprite with a transparent background";
            break;
        case Kind::cutout: {
            const auto bounds = coverSpriteBounds(picture.width(), picture.height(), bytes);
            ASSERT_TRUE(bounds) << "a sprite with a transparent background";
            EXPECT_EQ(bounds->bottom, picture.height()) << "standing on the bottom edge";
            EXPECT_GT(opaqueWidth(picture, picture.height() - 1), picture.width() / 10) << "on a base, not a point";
            break;
        }
        case Kind::sheet: {
            const PedestrianMask mask(picture.width(), picture.height(), bytes);
            EXPECT_TRUE(walkSheetCornersClear(mask, strictWalkSheetLimits().cornerAlpha));
            EXPECT_TRUE(walkSheetRegistered(registerWalkSheet(mask), strictWalkSheetLimits()));
            break;
        }
        }
    }
}

// A tile repeats every 4 m: across each pair of opposite edges it changes no
// more than between two neighbouring lines inside it.
TEST(WalkPictures, TheGroundTilesWrap) {
    for (const WalkPicture& entry : walkPictures()) {
        if (entry.kind != Kind::tile) continue;
        SCOPED_TRACE(entry.source);
        const QImage tile = readTargetPicture(entry.source);
        ASSERT_FALSE(tile.isNull());
        for (const bool columns : {true, false}) {
            const int last = (columns ? tile.width() : tile.height()) - 1;
            const double across = lineDifference(tile, columns, last, 0);
            const double inside = lineDifference(tile, columns, last / 2, last / 2 + 1);
            EXPECT_LT(across, 1.5 * inside + 2) << (columns ? "left and right" : "top and bottom");
        }
    }
}

// The lowest 5.5 % of a tree is hidden under the ground: the trunk reaches the
// picture's foot and widens there into its roots.
TEST(WalkPictures, TreesStandOnTheirRootFlare) {
    for (const WalkPicture& entry : walkPictures()) {
        if (entry.kind != Kind::tree) continue;
        SCOPED_TRACE(entry.source);
        const QImage tree = readTargetPicture(entry.source);
        ASSERT_FALSE(tree.isNull());
        const int hidden = int(tree.height() * (1 - 0.055));
        EXPECT_GT(opaqueWidth(tree, tree.height() - 1), 0);
        EXPECT_GT(opaqueWidth(tree, tree.height() - 1), 2 * opaqueWidth(tree, hidden - 20));
        EXPECT_GT(opaqueWidth(tree, hidden - 20), 0) << "the trunk stands above the ground";
    }
}

// The size of every walk sheet: a single walker in slots of 256 × 512, a pair
// or a walker with a child or a dog in wider ones (the models size each pose by
// the sheet's frame aspect).
QSize expectedSheetSize(std::string_view source) {
    for (const std::string_view wide : {seniorWithDogWalkSheet, familyWalkSheet, coupleWalkSheet}) {
        if (source == wide) return {1536, 2048};
    }
    return {1024, 2048};
}

// Every walk sheet keeps the strictest loader's rule, and the painters, which
// place every frame by its registration, show a walker that neither pumps,
// jitters up and down nor sways across: the figure's top and feet hold within
// 0.03 of the slot's height over the cycle, its upper body within 0.05 of the
// slot's width of its mean. No sheet shows the laser's red; each stays small.
TEST(WalkPictures, EveryWalkSheetKeepsTheStrictRuleAndWalksSteadily) {
    const WalkSheetLimits strict = strictWalkSheetLimits();
    for (const std::string_view source : walkSheetAssets) {
        SCOPED_TRACE(std::string(source));
        const QImage sheet = readTargetPicture(std::string(source));
        ASSERT_FALSE(sheet.isNull());
        EXPECT_EQ(sheet.size(), expectedSheetSize(source));
        EXPECT_LT(std::filesystem::file_size(assetPath(std::string(source))), 1'000'000u);
        EXPECT_LT(testing::strongRedShare(sheet), 0.001);
        const auto atlas = walkAtlas(sheet);
        EXPECT_TRUE(walkSheetCornersClear(atlas->mask(), strict.cornerAlpha));
        const WalkRegistrations& frames = atlas->registration();
        EXPECT_TRUE(walkSheetRegistered(frames, strict));
        const auto [lowTop, highTop] = std::minmax_element(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.top < b.top; });
        const auto [lowBottom, highBottom] =
            std::minmax_element(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.bottom < b.bottom; });
        EXPECT_LE(highTop->top - lowTop->top, 0.03);
        EXPECT_LE(highBottom->bottom - lowBottom->bottom, 0.03);
        double meanCentre = 0;
        for (const WalkRegistration& frame : frames) meanCentre += frame.centre / frames.size();
        for (int frame = 0; frame < walkFrameCount; ++frame)
            EXPECT_NEAR(frames[frame].centre, meanCentre, 0.05) << "frame " << frame;
    }
}

}  // namespace
}  // namespace tarvona
