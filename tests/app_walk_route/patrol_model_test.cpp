/*
 * Checks the walk's model: which covers exist around the walker, where they land on the screen and
 * whether a point on the screen hits them. reset() clears a run and draws a world seed, startAt()
 * sets the clock by hand, and distance() follows from it; worldObjects() builds and drops segments
 * for that distance, coverPose() turns a cover into a screen pose, and contains() tests a point
 * against that pose. Small painted sprites and sheets with known alphas make hits predictable, and
 * tests that need a fixed layout overwrite worldSeed after reset().
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "app/walk_route/core/walk_world.h"
#include "app/walk_route/patrol_model.h"
#include "engine/asset_path.h"
#include "tests/app_walk_route/patrol_fixtures.h"

namespace tarvona {
namespace {

using namespace patrol_fixtures;

constexpr Size scene{1280, 720};

// A walk sheet of one pixel per frame with these alphas, frame by frame.
constexpr int sheetAlphas[16] = {200, 0, 255, 255, 128, 128, 127, 127, 0, 0, 0, 0, 0, 0, 0, 0};
// Frame i sits at column i % 4, row i / 4, so frame 6 is the pixel at column 2, row 1 with alpha
// 127.
QImage tinySheet() {
    QImage image(4, 4, QImage::Format_RGBA8888);
    for (int frame = 0; frame < 16; ++frame)
        image.setPixelColor(frame % 4, frame / 4, QColor(120, 100, 90, sheetAlphas[frame]));
    return image;
}

// Sprites 0 and 1 trees, 2 a half-transparent shrub, 3 a prop; both walk sheets tiny.
std::shared_ptr<const PatrolAssets> smallAssets() {
    // Sprites 0, 1 and 3 are twice as tall as wide and sprite 2 is square, which the width checks
    // rely on.
    auto assets = std::make_shared<PatrolAssets>();
    assets->sprites = {spriteOf(blockSprite()), spriteOf(blockSprite()), spriteOf(halfSprite()),
                       spriteOf(blockSprite())};
    const auto sheet = walkAtlas(tinySheet());
    // Both figures use one sheet, so kinds 3 and 4 must answer alike.
    assets->actors = {sheet, sheet};
    return assets;
}

PatrolPose spritePose(int kind, PoseVariety variety = PoseVariety::plain) {
    PatrolPose pose;
    // Left, top, right, bottom: 200 wide and 400 high.
    pose.rect = {100, 100, 300, 500};
    pose.kind = kind;
    pose.variety = variety;
    return pose;
}

std::vector<int> cachedSegments(const PatrolModel& model) {
    std::vector<int> keys;
    for (const auto& entry : model.world) keys.push_back(entry.first);
    return keys;
}

std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int s = first; s <= last; ++s) values.push_back(s);
    return values;
}

// The segment of a cover, from its id.
int segmentOf(const PatrolCover& cover) { return cover.id >= 0 ? cover.id / 10 : (-1000000 - cover.id) / 100; }

// Joins only neighbouring covers of one segment. A segment that came back later would be listed
// twice, so comparing with range() checks the order of the covers as well. In segment 3, ids 30 to
// 36 and -1000300 to -1000311 all lead to 3.
std::vector<int> segmentsOf(const std::vector<PatrolCover>& covers) {
    std::vector<int> segments;
    for (const PatrolCover& cover : covers)
        if (segments.empty() || segments.back() != segmentOf(cover)) segments.push_back(segmentOf(cover));
    return segments;
}

// A walk whose distance and lens are set from outside, as a journey's are.
class SteeredWalk : public PatrolModel {
public:
    using PatrolModel::PatrolModel;
    double walked = 0;
    double lens = 500;
    double distance() const override { return walked; }
    double focal(Size) const override { return lens; }
};

TEST(PatrolModel, ConstructionAndResetPrepareAWalkInMotion) {
    PatrolModel model(smallAssets(), walkSettings(), 11);
    EXPECT_TRUE(model.motion);
    EXPECT_EQ(model.worldSeed, 0);
    EXPECT_EQ(model.nextSpawn, 2.0);
    EXPECT_FALSE(model.outcome);

    model.worldObjects();
    PatrolEncounter opponent;
    opponent.number = 1;
    model.encounterSlots[1] = opponent;
    model.encounters.push_back(opponent);
    model.outcome = "reached_player";
    model.nextSpawn = 9;
    model.reset({.awaitSignal = true, .demonstration = false, .motion = false});
    EXPECT_TRUE(model.motion) << "a walk keeps moving whatever the reset asks";
    EXPECT_TRUE(model.awaitSignal);
    EXPECT_FALSE(model.demonstration);
    EXPECT_TRUE(model.world.empty());
    EXPECT_TRUE(model.encounters.empty());
    EXPECT_FALSE(model.encounterSlots[1]);
    EXPECT_FALSE(model.outcome);
    EXPECT_EQ(model.nextSpawn, 2.0);

    // The run's generator draws the layouts: the same seed, the same sequence of worlds.
    PatrolModel twin(smallAssets(), walkSettings(), 11);
    // The first model built segments before its reset and this one did not; equal seeds show that
    // building a world takes nothing from the run's generator.
    twin.reset();
    EXPECT_EQ(twin.worldSeed, model.worldSeed);
    std::set<int> seeds;
    for (int run = 0; run < 20; ++run) {
        model.reset();
        EXPECT_GE(model.worldSeed, 0);
        EXPECT_LT(model.worldSeed, 1000000);
        seeds.insert(model.worldSeed);
    }
    EXPECT_GT(seeds.size(), 15u);
}

TEST(PatrolModel, ASegmentIsTheSameFreshAndAfterEvictionAndDiffersWithTheSeed) {
    PatrolModel model(smallAssets(), walkSettings());
    model.reset();
    model.worldSeed = 4242;
    startAt(model, 0);
    model.worldObjects();
    // A copy, since the cached segment is dropped further down.
    const auto fresh = model.world.at(3);
    std::vector<int> ids;
    for (const PatrolCover& cover : fresh) ids.push_back(cover.id);
    // The ids follow the order of the covers in the segment, so 31 comes after 33 and 34 is
    // absent; twelve negative ids follow.
    std::vector<int> expected{30, 32, 33, 31, 35, 36};
    for (int i = 0; i < 12; ++i) expected.push_back(-1000300 - i);
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(fresh[0].hideout && fresh[3].hideout);

    startAt(model, 200);
    model.worldObjects();
    ASSERT_FALSE(model.world.contains(3));
    startAt(model, 0);
    model.worldObjects();
    // The rebuilt segment equals the first one, so a layout may depend on the seed and the segment
    // number but not on what was built before it.
    EXPECT_EQ(model.world.at(3), fresh);

    model.worldSeed = 4243;
    // Cached segments are kept whatever the seed, so without this the old layout would be found
    // again.
    model.world.clear();
    model.worldObjects();
    EXPECT_NE(model.world.at(3), fresh);
}

TEST(PatrolModel, WorldObjectsFollowTheWalkerAndDropWhatLeftTheWindow) {
    PatrolModel model(smallAssets(), walkSettings(1.0));
    model.reset();
    model.worldSeed = 4242;
    startAt(model, 0);
    EXPECT_EQ(segmentsOf(model.worldObjects()), range(0, 9));
    EXPECT_EQ(cachedSegments(model), range(0, 9));

    for (double metres = 0.5; metres <= 100; metres += 0.5) {
        startAt(model, metres);
        model.worldObjects();
    }
    EXPECT_EQ(segmentsOf(model.worldObjects()), range(13, 23));
    // Segment 12 is no longer handed out but still cached, so the cache reaches one segment
    // further back than the result.
    EXPECT_EQ(cachedSegments(model), range(12, 23)) << "nothing below 12 or above 26 stays";

    // A walker put back to the start: what lies more than twelve segments ahead goes.
    startAt(model, 0);
    EXPECT_EQ(segmentsOf(model.worldObjects()), range(0, 9));
    // Of the former 12 to 23 only 12 is within twelve segments of the start; it stays cached
    // though worldObjects() does not return it.
    std::vector<int> kept = range(0, 9);
    kept.push_back(12);
    EXPECT_EQ(cachedSegments(model), kept);
}

TEST(PatrolModel, TheCameraWalksThePathAndProjectsFromEyeHeight) {
    struct Case {
        Size size;
        double focal;
    };
    // The expected focal lengths are the smaller of 1.08 times the height and 0.92 times the
    // width: a height of 720 gives 777.6, while the narrow 500 × 1000 scene gives 460 instead of
    // 1080.
    for (const Case& c : {Case{{1920, 1080}, 1166.4}, Case{{1280, 720}, 777.6}, Case{{500, 1000}, 460}}) {
        SCOPED_TRACE(c.size.width);
        PatrolModel model(smallAssets(), walkSettings(1.5, true));
        model.reset();
        startAt(model, 20);
        EXPECT_DOUBLE_EQ(model.distance(), 30);
        EXPECT_DOUBLE_EQ(model.cameraX(), 1.1 * std::sin(0.033 * 30));
        EXPECT_NEAR(model.focal(c.size), c.focal, 1e-9);
        const Point offset = model.cameraOffset(c.size);
        for (const double depth : {0.7, 3.0, 55.0}) {
            const Point eye = model.project(c.size, model.cameraX(), depth, 1.65);
            EXPECT_NEAR(eye.x, 0.5 * c.size.width + offset.x, 1e-9);
            EXPECT_NEAR(eye.y, 0.43 * c.size.height + offset.y, 1e-9) << "eye height lies on the horizon";
            // Two units to the side, on the ground. At 1280 × 720 and depth 3, before the sway, x
            // is 640 + 777.6 * 2 / 3 = 1158.4 and y is 309.6 + 777.6 * 1.65 / 3 = 737.28.
            const Point ground = model.project(c.size, model.cameraX() + 2, depth);
            EXPECT_NEAR(ground.x, 0.5 * c.size.width + c.focal * 2 / depth + offset.x, 1e-9);
            EXPECT_NEAR(ground.y, 0.43 * c.size.height + c.focal * 1.65 / depth + offset.y, 1e-9);
        }
    }
}

TEST(PatrolModel, TheSwayWaitsForTheReadyDelayAndStaysSmall) {
    PatrolModel still(smallAssets(), walkSettings(1.2, false));
    still.reset();
    for (const double t : {0.0, 0.3, 1.7, 12.0}) {
        startAt(still, t);
        EXPECT_EQ(still.cameraOffset(scene), Point{}) << t;
    }

    PatrolModel swaying(smallAssets(), walkSettings(1.2, true));
    swaying.reset({.awaitSignal = true});
    // Clock time alone does not start the sway while the signal is awaited.
    swaying.clock = 5;
    EXPECT_EQ(swaying.cameraOffset(scene), Point{}) << "awaiting the signal";
    swaying.reset();
    swaying.clock = swaying.runStart + 1.4;
    EXPECT_EQ(swaying.cameraOffset(scene), Point{}) << "within the ready delay";
    // Guards against an offset that stays zero, which would pass both limits.
    bool moved = false;
    for (double t = 0.05; t < 6; t += 0.05) {
        swaying.clock = swaying.runStart + swaying.readyDelay + t;
        const Point offset = swaying.cameraOffset(scene);
        // In this scene the limits are 2.048 px across and 0.864 px down; the tiny margin allows
        // for rounding.
        EXPECT_LE(std::abs(offset.x), 0.0016 * scene.width + 1e-12);
        EXPECT_LE(std::abs(offset.y), 0.0012 * scene.height + 1e-12);
        moved = moved || (offset.x != 0 && offset.y != 0);
    }
    EXPECT_TRUE(moved);
    swaying.clock = swaying.runStart + swaying.readyDelay + 1;
    const Point offset = swaying.cameraOffset(scene);
    // One second past the delay at speed 1.2; the vertical sway runs at twice the rate of the
    // sideways one.
    EXPECT_DOUBLE_EQ(offset.x, 0.0016 * scene.width * std::sin(4.2 * 1.2));
    EXPECT_DOUBLE_EQ(offset.y, 0.0012 * scene.height * std::sin(8.4 * 1.2));
}

TEST(PatrolModel, CoverPosesStandOnTheGroundTreesTrimmedAndShrubsSwaying) {
    struct Case {
        int sprite;
        double shownShare;
        double shearAmplitude;
    };
    PatrolModel model(smallAssets(), walkSettings(1.0));
    model.reset();
    // Active time where 1.3 t + id is a quarter turn for id 0: the full sway.
    const double t = std::numbers::pi / 2 / 1.3;
    startAt(model, t);
    for (const Case& c : {Case{0, 0.945, 0.003}, Case{1, 0.945, 0.003}, Case{2, 1.0, 0.014}}) {
        SCOPED_TRACE(c.sprite);
        // At speed 1 the walker has covered t, so this cover is 12 ahead.
        const PatrolCover cover{.id = 0, .sprite = c.sprite, .x = 3, .z = t + 12, .height = 6, .flipped = true};
        const PatrolPose pose = model.coverPose(cover, scene);
        // 777.6 * 6 / 12 = 388.8 px. A tree then shows 0.945 of it, 367.416 px, and is 194.4 px
        // wide; the square shrub is 388.8 px both ways.
        const double full = model.focal(scene) * 6 / 12;
        const Point ground = model.project(scene, 3, 12);
        const double width = (c.sprite == 2 ? 1.0 : 0.5) * full;
        EXPECT_DOUBLE_EQ(pose.depth, 12);
        EXPECT_NEAR(pose.rect.bottom, ground.y, 1e-9);
        EXPECT_NEAR(pose.rect.height(), c.shownShare * full, 1e-9);
        EXPECT_NEAR(pose.rect.width(), width, 1e-9) << "the width follows the whole projected height";
        EXPECT_NEAR(pose.rect.centre().x, ground.x, 1e-9);
        EXPECT_NEAR(pose.shear, c.shearAmplitude, 1e-12);
        EXPECT_EQ(pose.kind, c.sprite);
        EXPECT_TRUE(pose.flip);
        EXPECT_EQ(pose.id, 0);
        EXPECT_FALSE(pose.slot);
        EXPECT_EQ(pose.opacity, 1);
        EXPECT_EQ(pose.blend, 0);
    }
}

TEST(PatrolModel, ATreeFadesOutOfTheHitTestAtItsBase) {
    PatrolModel model(smallAssets(), walkSettings());
    model.reset();
    startAt(model, 3);
    // The tree may be swaying at this moment, which is why the points come from pointOn() and not
    // straight from the rectangle.
    const PatrolPose tree = model.coverPose({.id = 17, .sprite = 0, .x = 1, .z = 14, .height = 9}, scene);
    EXPECT_FALSE(model.contains(tree, pointOn(tree, 0.5, 0.999)));
    EXPECT_TRUE(model.contains(tree, pointOn(tree, 0.5, 0.97)));
    EXPECT_TRUE(model.contains(tree, pointOn(tree, 0.5, 0.02)));
    const PatrolPose shrub = model.coverPose({.id = 18, .sprite = 2, .x = 1, .z = 14, .height = 1.65}, scene);
    EXPECT_TRUE(model.contains(shrub, pointOn(shrub, 0.7, 0.999))) << "a shrub does not fade";
}

TEST(PatrolModel, TransparentPixelsMissAndMirroredPosesReadTheMirroredColumn) {
    PatrolModel model(smallAssets(), walkSettings());
    PatrolPose pose = spritePose(2);
    EXPECT_FALSE(model.contains(pose, pointOn(pose, 0.2, 0.5))) << "a transparent pixel inside the rectangle";
    EXPECT_TRUE(model.contains(pose, pointOn(pose, 0.8, 0.5)));
    pose.flip = true;
    // Drawn mirrored, the screen point at 0.2 of the rectangle shows column 0.8.
    EXPECT_TRUE(model.contains(pose, {pose.rect.left + 0.2 * pose.rect.width(), 300}));
    EXPECT_FALSE(model.contains(pose, {pose.rect.left + 0.8 * pose.rect.width(), 300}));
    EXPECT_FALSE(model.contains(pose, {pose.rect.right + 1, 300}));
}

TEST(PatrolModel, TheHitTestFollowsTheShearedDrawing) {
    PatrolModel model(smallAssets(), walkSettings());
    PatrolPose upright = spritePose(2);
    PatrolPose swaying = upright;
    swaying.shear = 0.2;
    // 360 px above the bottom edge the drawing lies 72 px (0.36 of the width) further left.
    const Point point{upright.rect.left + 0.35 * upright.rect.width(), upright.rect.bottom - 360};
    // Upright, the point reads column 0.35 in the clear half; sheared, it reads 0.35 + 0.36 = 0.71
    // in the opaque half.
    EXPECT_FALSE(model.contains(upright, point));
    EXPECT_TRUE(model.contains(swaying, point));
    EXPECT_TRUE(model.contains(swaying, pointOn(swaying, 0.8, 0.1)));
    EXPECT_FALSE(model.contains(swaying, pointOn(swaying, 0.2, 0.1)));
}

TEST(PatrolModel, AFigureBlendsTwoFramesAndFadesWithItsOpacity) {
    struct Case {
        int frame;
        double blend;
        double opacity;
        bool hit;
    };
    PatrolModel model(smallAssets(), walkSettings());
    // The two alphas are mixed by blend, multiplied by opacity and compared with 128, which itself
    // is a hit: frame 0 at 0.5 gives (200 + 0) / 2 = 100 and misses. After frame 15 comes frame 0,
    // so a full blend there gives 200.
    for (const Case& c : {Case{0, 0.5, 1, false},    // 200 and 0: 100
                          Case{2, 0.5, 0.5, false},  // 255 and 255: 127.5
                          Case{2, 0.5, 0.51, true},  // 130.05
                          Case{0, 0.0, 1, true},     // 200
                          Case{4, 0.0, 1, true},     // exactly 128
                          Case{6, 0.0, 1, false},    // 127
                          Case{15, 0.0, 1, false},   // the last frame blends into frame 0
                          Case{15, 1.0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " blend " << c.blend << " opacity " << c.opacity);
        for (const int kind : {3, 4}) {
            PatrolPose pose = spritePose(kind);
            pose.frame = c.frame;
            pose.blend = c.blend;
            pose.opacity = c.opacity;
            EXPECT_EQ(model.contains(pose, pointOn(pose, 0.5, 0.5)), c.hit) << "kind " << kind;
        }
    }
}

// The variety decides what a kind number means. Kind 3 is a figure when plain or in a journey, but
// sprite 3 as an obstacle; kind 0 misses at its base when plain but is tested in full in a
// journey. Kinds with no matching picture miss.
TEST(PatrolModel, WhatAPoseIsDecidesItsTest) {
    struct Case {
        const char* what;
        int kind;
        PoseVariety variety;
        double v;
        bool hit;
    };
    // The tiny sheet's frame 1 is transparent and the sprites 0, 1 and 3 opaque,
    // so a hit on frame 1 tells a sprite test from a figure test.
    for (const Case& c : {Case{"plain tree at its base", 0, PoseVariety::plain, 0.999, false},
                          Case{"journey tree untrimmed", 0, PoseVariety::journey, 0.999, true},
                          Case{"obstacle of a tree kind trimmed", 1, PoseVariety::obstacle, 0.999, false},
                          Case{"plain figure", 3, PoseVariety::plain, 0.5, false},
                          Case{"journey figure", 3, PoseVariety::journey, 0.5, false},
                          Case{"journey prop drawn with sprite 3", 20, PoseVariety::journey, 0.5, true},
                          Case{"obstacle never a figure", 3, PoseVariety::obstacle, 0.5, true},
                          Case{"obstacle without a sprite of its kind", 30, PoseVariety::obstacle, 0.5, false},
                          Case{"plain figure without a sheet", 9, PoseVariety::plain, 0.5, false}}) {
        SCOPED_TRACE(c.what);
        PatrolModel model(smallAssets(), walkSettings());
        PatrolPose pose = spritePose(c.kind, c.variety);
        pose.frame = 1;
        EXPECT_EQ(model.contains(pose, pointOn(pose, 0.5, c.v)), c.hit);
    }
}

TEST(PatrolModel, TheRealPineIsHitExactlyOnItsOpaquePixels) {
    const QImage pine(QString::fromStdString(assetPath("assets/images/patrol-pine-v1.png").string()));
    ASSERT_FALSE(pine.isNull());
    auto assets = std::make_shared<PatrolAssets>(*smallAssets());
    assets->sprites[0] = spriteOf(pine.convertToFormat(QImage::Format_RGBA8888));
    const PatrolSprite& sprite = assets->sprites[0];
    PatrolModel model(assets, walkSettings());
    model.reset();
    startAt(model, 2);
    const QRect bounds = sprite.bounds();
    int opaque = 0, clear = 0;
    for (const bool flipped : {false, true}) {
        const PatrolPose pose = model.coverPose({.id = 4, .sprite = 0, .x = 2, .z = 9, .height = 9, .flipped = flipped}, scene);
        // Pixel centres of the shown part above the fade, every few pixels.
        for (int row = bounds.top() + 2; row < bounds.top() + 0.9 * bounds.height(); row += 7) {
            for (int column = bounds.left() + 2; column < bounds.right(); column += 7) {
                // The added 0.5 aims at the middle of the pixel, away from its edges where
                // rounding could pick a neighbour.
                const double u = (column + 0.5 - bounds.left()) / bounds.width();
                // The pose shows only the upper 0.945 of the sprite, so a row half way down the
                // sprite lies at 0.5 / 0.945 = 0.529 of the pose. Rows stop at 0.9 of the sprite,
                // 0.952 of the pose, to stay above the fade.
                const double v = (row + 0.5 - bounds.top()) / bounds.height() / 0.945;
                const int alpha = pine.pixelColor(column, row).alpha();
                (alpha >= 128 ? opaque : clear)++;
                // pointOn() mirrors the point for a flipped pose, so the same source pixel is
                // expected in both rounds.
                EXPECT_EQ(model.contains(pose, pointOn(pose, u, v)), alpha >= 128)
                    << "column " << column << " row " << row << (flipped ? " flipped" : "");
            }
        }
    }
    EXPECT_GT(opaque, 20);
    EXPECT_GT(clear, 20) << "the pine's rectangle must hold transparent pixels too";
}

TEST(PatrolModel, ASubclassSteersTheBaseWorldAndPoses) {
    SteeredWalk model(smallAssets(), walkSettings());
    model.reset();
    model.worldSeed = 4242;
    model.walked = 100;
    EXPECT_EQ(segmentsOf(model.worldObjects()), range(13, 23)) << "still at active time 0";
    // Straight ahead of the camera, 110 - 100 = 10 away.
    const PatrolCover cover{.id = 5, .sprite = 2, .x = model.cameraX(), .z = 110, .height = 2};
    const PatrolPose pose = model.coverPose(cover, scene);
    EXPECT_DOUBLE_EQ(pose.depth, 10);
    EXPECT_NEAR(pose.rect.height(), 500 * 2 / 10.0, 1e-9);
    EXPECT_NEAR(pose.rect.bottom, 0.43 * scene.height + 500 * 1.65 / 10, 1e-9);
    // Doubling the lens doubles the height from 100 to 200 px for the same cover, so a pose takes
    // the focal length as it is at the call.
    model.lens = 1000;
    EXPECT_NEAR(model.coverPose(cover, scene).rect.height(), 200, 1e-9);
}

TEST(PatrolModel, AZeroSizeSceneMissesEverywhere) {
    PatrolModel model(smallAssets(), walkSettings(1.0, true));
    model.reset();
    startAt(model, 4);
    const Size empty{0, 0};
    for (const PatrolCover& cover : model.worldObjects()) {
        if (cover.z - model.distance() <= 0.65) continue;
        const PatrolPose pose = model.coverPose(cover, empty);
        for (const Point point : {Point{0, 0}, Point{pose.rect.left, pose.rect.top}, Point{1, 1}})
            EXPECT_FALSE(model.contains(pose, point)) << cover.id;
    }
    // A figure on a rectangle without area: its fractions are not finite, and the sheet answers 0.
    PatrolPose figure = spritePose(3);
    figure.rect = {50, 50, 50, 50};
    // Frame 2 is fully opaque, so a miss cannot come from the sheet's own pixels.
    figure.frame = 2;
    EXPECT_FALSE(model.contains(figure, {50, 50}));
    // No width but 20 px of height: the fraction down is 0.5 and only the one across is undefined.
    figure.rect = {50, 40, 50, 60};
    EXPECT_FALSE(model.contains(figure, {50, 50}));
}

}  // namespace
}  // namespace tarvona
