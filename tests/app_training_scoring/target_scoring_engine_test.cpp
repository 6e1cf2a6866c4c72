/*
 * Checks what a shot at a point of a target's box scores, and whether that point is covered, for
 * the different target kinds. Paper and steel kinds are judged by their geometry, picture kinds by
 * fixed zones or by the alpha mask of their picture, and custom pictures also by rules given with
 * the call. The engine finds masks in the shared cache by their source and does not wait for them,
 * so the same point can score differently before and after a load. That makes the order of loading
 * and scoring part of many tests, and the fixture empties the cache before each one.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "app/stage/core/natural_target_size.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/stage/core/target_alpha_mask.h"
#include "tests/app_training_scoring/mask_pictures.h"

namespace tarvona {
namespace {

using Kind = TargetKind;

// Every case starts as a process that has loaded no target picture; cases that
// need a mask load it themselves.
class TargetScoring : public ::testing::Test {
protected:
    void SetUp() override { TargetAlphaMask::forgetCachedMasks(); }
};

// Going by the cases below, the flags mean hit, no-shoot and obstacle in that order. This helper
// sets just the first.
ShotScoreResult hit(int points, const char* name) { return {points, name, true, false, false}; }

ShotScoreResult score(Kind kind, Point p, double gongInches = 8) {
    // Passes neither rules nor a picture source, so a custom picture is scored here without its
    // own image, while kinds with a fixed picture still look up their mask.
    return TargetScoringEngine::score(kind, p, std::nullopt, std::nullopt, gongInches);
}

// Rules of the test picture: a score zone, a no-shoot zone, an obstacle ellipse
// and a zone over the picture's transparent right edge.
CustomTargetRules testRules(std::optional<int> outsidePoints) {
    CustomTargetRules rules;
    // The corners are left, top, right and bottom as fractions of the picture, which puts the
    // centre of "OB" at (0.2, 0.75). Its 7 points are there to show that an obstacle awards none,
    // and "EDGE" starts at 0.8, exactly where the picture turns clear.
    rules.zones = {
        {"A", CustomZoneShape::rectangle, {0.1, 0.1, 0.3, 0.3}, CustomZoneRole::score, 10, {}},
        {"NS", CustomZoneShape::rectangle, {0.4, 0.1, 0.5, 0.3}, CustomZoneRole::noShoot, -5, {}},
        {"OB", CustomZoneShape::ellipse, {0.1, 0.6, 0.3, 0.9}, CustomZoneRole::obstacle, 7, {}},
        {"EDGE", CustomZoneShape::rectangle, {0.8, 0.0, 1.0, 1.0}, CustomZoneRole::score, 9, {}},
    };
    rules.outsidePoints = outsidePoints;
    return rules;
}

// A picture of the given size, opaque except for its right fifth.
QImage pictureWithClearEdge(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so the clear part has to be written as well as the
    // opaque one.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Multiplying before dividing keeps the integer result exact: 320 × 4 / 5 is 256, which leaves
    // columns 256 to 319 clear.
    painter.fillRect(0, 0, width * 4 / 5, height, QColor(60, 70, 80));
    return picture;
}

TEST_F(TargetScoring, PaperKindsScoreByTheirFaces) {
    // The IDPA row is written out because its miss carries -5 points, unlike miss(). The steel
    // rows share one shot 88 units from the centre of a box 210 wide and differ in the gong's
    // diameter alone.
    const struct {
        Kind kind;
        Point p;
        double gongInches;
        ShotScoreResult result;
    } cases[] = {
        {Kind::ts9Francuz, {0.75, 0.54}, 8, hit(3, "3")},
        {Kind::ts9Francuz, {0.3, 0.9}, 8, hit(4, "4")},
        {Kind::ipsc, {225.0 / 450, 200.0 / 570}, 8, hit(5, "A")},
        {Kind::idpa, {0.2 / 18.125, 15 / 30.75}, 8, {-5, "MISS", false, false, false}},
        {Kind::precisionRings, {0.5, 0.5}, 8, hit(10, "10")},
        {Kind::ts2, {0, 0}, 8, ShotScoreResult::miss()},
        {Kind::steel, {193.0 / 210, 0.5}, 12, hit(0, "HIT")},
        {Kind::steel, {193.0 / 210, 0.5}, 8, ShotScoreResult::miss()},
        {Kind::steelPlate, {0.5, 0.4}, 8, hit(0, "STEEL")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(score(c.kind, c.p, c.gongInches), c.result) << targetKindName(c.kind) << " " << c.p.x;
    }
}

TEST_F(TargetScoring, FixedZonesOfThePictureKindsWithoutMasks) {
    // With no mask loaded, the vehicle, photo and custom kinds take the whole box as "FOTO" for 5
    // points, with the far corner (1, 1) included. The figures and the walking boar have zones of
    // their own, so parts of their boxes still miss. The no-shoot kinds give -10 but leave the
    // no-shoot flag unset, which in these tests is set for a custom no-shoot zone.
    const struct {
        Kind kind;
        Point p;
        ShotScoreResult result;
    } cases[] = {
        {Kind::noShoot, {0.12, 0.02}, hit(-10, "NO-SHOOT")},
        {Kind::noShootSenior, {0.88, 0.96}, hit(-10, "NO-SHOOT")},
        {Kind::noShoot, {0.1, 0.5}, ShotScoreResult::miss()},
        {Kind::silhouette, {0.5, 0.5}, hit(5, "CENTRUM")},
        {Kind::silhouette, {0.5, 0.13}, hit(3, "GŁOWA")},
        {Kind::silhouette, {0.2, 0.8}, hit(2, "OBRZEŻE")},
        {Kind::silhouette, {0.5, 0.9}, ShotScoreResult::miss()},
        {Kind::silhouette, {0.1, 0.5}, ShotScoreResult::miss()},
        {Kind::humanKnifeKneeling, {0.48, 0.45}, hit(5, "CENTRUM")},
        {Kind::humanKnifeKneeling, {0.56, 0.1}, hit(3, "GŁOWA")},
        {Kind::humanKnifeKneeling, {0.15, 0.13}, hit(2, "OBRZEŻE")},
        {Kind::humanKnifeKneeling, {0.8, 0.85}, hit(2, "OBRZEŻE")},
        {Kind::humanKnifeKneeling, {0.9, 0.1}, ShotScoreResult::miss()},
        {Kind::photoZone, {1, 1}, hit(5, "FOTO")},
        {Kind::photoZone, {1.01, 0.5}, ShotScoreResult::miss()},
        {Kind::vehicleSide, {0.01, 0.99}, hit(5, "FOTO")},
        {Kind::vehicleFront, {0.5, 0.5}, hit(5, "FOTO")},
        {Kind::customImage, {0.5, 0.5}, hit(5, "FOTO")},
        {Kind::boarCutout, {0.5, 0.5}, hit(0, "TRAFIONY")},
        {Kind::boarPseudo3d, {0.95, 0.43}, hit(0, "TRAFIONY")},
        {Kind::boarWalkSprite, {0.5, 0.85}, hit(0, "TRAFIONY")},
        {Kind::boarWalkSprite, {0.05, 0.1}, ShotScoreResult::miss()},
    };
    for (const auto& c : cases) EXPECT_EQ(score(c.kind, c.p), c.result) << targetKindName(c.kind) << " " << c.p.x;
}

TEST_F(TargetScoring, ObstacleTakesEveryFinitePointWithoutAHit) {
    const ShotScoreResult cover{0, "PRZESZKODA", false, false, true};
    // Even (-3, 7), far outside the box, is taken as cover: scoring an obstacle does not look at
    // the box, while covers does.
    for (Point p : {Point{0, 0}, Point{1, 1}, Point{0.5, 0.5}, Point{-3, 7}}) EXPECT_EQ(score(Kind::obstacle, p), cover);
    EXPECT_EQ(score(Kind::obstacle, {std::nan(""), 0.5}), ShotScoreResult::miss());
}

TEST_F(TargetScoring, PointsThatAreNotFiniteMissEveryKind) {
    const double inf = std::numeric_limits<double>::infinity();
    // Runs through the full list of kinds, so a kind added to it is tested here without a change.
    for (Kind kind : allTargetKinds) {
        for (Point p : {Point{std::nan(""), 0.5}, Point{0.5, inf}}) {
            EXPECT_EQ(score(kind, p), ShotScoreResult::miss()) << targetKindName(kind);
            EXPECT_FALSE(TargetScoringEngine::covers(kind, p, std::nullopt, 8)) << targetKindName(kind);
        }
    }
}

TEST_F(TargetScoring, CustomRulesScoreByZoneOnTheOpaquePicture) {
    // The picture has the 320 × 240 shape of the custom target's box, so it fills the box and box
    // points equal picture points in this test.
    const std::optional<std::string> source = testing::savePicture(pictureWithClearEdge(320, 240), "rules.png");
    const auto rules = testRules(-2);
    const auto scoreAt = [&](Point p, const std::optional<CustomTargetRules>& r) {
        return TargetScoringEngine::score(Kind::customImage, p, r, source, 8);
    };
    // Without its mask a custom target with rules misses everywhere.
    EXPECT_EQ(scoreAt({0.2, 0.2}, rules), ShotScoreResult::miss());
    // From here on the same call for (0.2, 0.2) finds the mask and scores 10 instead of a miss.
    // The assertion ends the test if loading fails, as the cases below would then all see no mask.
    ASSERT_EQ(testing::loadMaskAndWait(*source), "");

    // (0.3, 0.3) is the corner of "A" and still belongs to it. (0.6, 0.5) lies in no zone, so it
    // takes the outside points as an edge hit, or misses if there are none. (0.9, 0.5) is column
    // 288, past the opaque 256, so the mask overrules the 9 points of "EDGE".
    const struct {
        Point p;
        std::optional<int> outsidePoints;
        ShotScoreResult result;
    } cases[] = {
        {{0.2, 0.2}, -2, hit(10, "A")},
        {{0.3, 0.3}, -2, hit(10, "A")},
        {{0.45, 0.2}, -2, {-5, "NO-SHOOT / NS", true, true, false}},
        {{0.2, 0.75}, -2, {0, "PRZESZKODA / OB", false, false, true}},
        {{0.6, 0.5}, -2, {-2, "OBRZEŻE", true, false, false}},
        {{0.6, 0.5}, std::nullopt, ShotScoreResult::miss()},
        {{0.9, 0.5}, -2, ShotScoreResult::miss()},  // inside a zone, but on a clear pixel
    };
    for (const auto& c : cases) EXPECT_EQ(scoreAt(c.p, testRules(c.outsidePoints)), c.result) << c.p.x << ", " << c.p.y;

    // The same picture without rules is a plain picture target.
    EXPECT_EQ(scoreAt({0.2, 0.2}, std::nullopt), hit(0, "TRAFIONY"));
    // Without rules the mask alone decides between a hit worth 0 and a miss; the "FOTO" score
    // applies when there is no mask.
    EXPECT_EQ(scoreAt({0.9, 0.2}, std::nullopt), ShotScoreResult::miss());
    // Coverage follows the same pixels: 0.7 is column 224, inside the opaque 256, and 0.9 is
    // column 288, outside.
    EXPECT_TRUE(TargetScoringEngine::covers(Kind::customImage, {0.7, 0.5}, source, 8));
    EXPECT_FALSE(TargetScoringEngine::covers(Kind::customImage, {0.9, 0.5}, source, 8));
}

TEST_F(TargetScoring, CustomPicturesAreFittedIntoTheirBox) {
    // 400 × 200 fills the 320 × 240 box's width and a band 160 high in its middle.
    const std::optional<std::string> source = testing::savePicture(pictureWithClearEdge(400, 200), "wide.png");
    ASSERT_EQ(testing::loadMaskAndWait(*source), "");
    // Outside points are set, so an opaque pixel in no zone would score 1, and the miss below
    // shows that y 0.1 is off the picture. A picture height y lands at (40 + 160y) / 240 of the
    // box, so 0.2 becomes 72 / 240 = 0.3, inside "A".
    const auto rules = testRules(1);
    EXPECT_EQ(TargetScoringEngine::score(Kind::customImage, {0.5, 0.1}, rules, source, 8), ShotScoreResult::miss());
    // The box point (0.2, 0.5) is the picture point (0.2, 0.5); (0.2, 0.2) in the box is (0.2, 0.05) in it.
    EXPECT_EQ(TargetScoringEngine::score(Kind::customImage, {0.2, 40.0 / 240 + 0.2 * 160 / 240}, rules, source, 8),
              hit(10, "A"));
    // Picture height 0.5 lies between the end of "A" at 0.3 and the start of "OB" at 0.6, so the
    // outside points apply.
    EXPECT_EQ(TargetScoringEngine::score(Kind::customImage, {0.2, 0.5}, rules, source, 8).name, "OBRZEŻE");
}

TEST_F(TargetScoring, AVehicleScoresByItsPixelsOnceItsMaskIsLoaded) {
    const auto source = TargetScoringEngine::imageSource(Kind::vehicleSide, std::nullopt);
    // Both points are scored before and after the load. The second lies on a clear corner of the
    // picture, so it changes from a hit to a miss, and the first changes from 5 points to 0
    // because the mask replaces the "FOTO" zone.
    EXPECT_EQ(score(Kind::vehicleSide, {0.5, 0.6}), hit(5, "FOTO"));
    EXPECT_EQ(score(Kind::vehicleSide, {0.03, 0.05}), hit(5, "FOTO"));
    EXPECT_TRUE(TargetScoringEngine::covers(Kind::vehicleSide, {0.03, 0.05}, std::nullopt, 8));
    ASSERT_EQ(testing::loadMaskAndWait(*source), "");
    EXPECT_EQ(score(Kind::vehicleSide, {0.5, 0.6}), hit(0, "TRAFIONY"));
    EXPECT_EQ(score(Kind::vehicleSide, {0.03, 0.05}), ShotScoreResult::miss());
    EXPECT_FALSE(TargetScoringEngine::covers(Kind::vehicleSide, {0.03, 0.05}, std::nullopt, 8));
}

TEST_F(TargetScoring, TheArmedManScoresHisZonesOnTheFigureOnly) {
    // The zones stay in force once the mask is loaded, but a point must also be on an opaque
    // pixel. An opaque pixel outside the zones, such as the leg, then scores as the edge.
    ASSERT_EQ(testing::loadMaskAndWait(*TargetScoringEngine::imageSource(Kind::silhouette, std::nullopt)), "");
    const struct {
        Point p;
        ShotScoreResult result;
    } cases[] = {
        {{0.5, 0.5}, hit(5, "CENTRUM")},
        {{0.5, 0.12}, hit(3, "GŁOWA")},
        {{0.35, 0.4}, hit(2, "OBRZEŻE")},
        {{0.42, 0.9}, hit(2, "OBRZEŻE")},  // a leg below the body rectangle
        {{0.25, 0.08}, ShotScoreResult::miss()},  // beside the head, inside the rectangle
        {{0.02, 0.5}, ShotScoreResult::miss()},
    };
    for (const auto& c : cases) EXPECT_EQ(score(Kind::silhouette, c.p), c.result) << c.p.x << ", " << c.p.y;
}

TEST_F(TargetScoring, CoversTheFaceTheMaskOrTheBox) {
    // Covering is wider than scoring: the corner of the precision sheet and the outer edge of the
    // IPSC card are covered although they score a miss. The box kinds leave out their far edge, so
    // x 1 or y 1 is not covered, whereas scoring counts the photo zone's corner (1, 1) as a hit.
    const struct {
        Kind kind;
        Point p;
        double gongInches;
        bool covered;
    } cases[] = {
        {Kind::ipsc, {3.0 / 450, 300.0 / 570}, 8, true},
        {Kind::ipsc, {0, 0}, 8, false},
        {Kind::idpa, {0.2 / 18.125, 15 / 30.75}, 8, true},
        {Kind::precisionRings, {0, 0}, 8, true},
        {Kind::ts9Francuz, {0.999, 0.001}, 8, true},
        {Kind::steel, {193.0 / 210, 0.5}, 12, true},
        {Kind::steel, {193.0 / 210, 0.5}, 8, false},
        {Kind::steelPlate, {0.1, 0.5}, 8, false},
        {Kind::obstacle, {0, 0}, 8, true},
        {Kind::obstacle, {1, 0.5}, 8, false},
        {Kind::photoZone, {0.999, 0.999}, 8, true},
        {Kind::customImage, {0.5, 1}, 8, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TargetScoringEngine::covers(c.kind, c.p, std::nullopt, c.gongInches), c.covered)
            << targetKindName(c.kind) << " " << c.p.x << ", " << c.p.y;
    }
}

TEST_F(TargetScoring, PicturesAndStylesOfTheKinds) {
    // The target's own picture is given in each call but one to show that just the custom kind
    // uses it: the others return their fixed picture or nothing.
    const std::optional<std::string> own = "/home/x/own.png";
    EXPECT_EQ(TargetScoringEngine::imageSource(Kind::vehicleSide, own), "assets/images/targets/car-side.png");
    EXPECT_EQ(TargetScoringEngine::imageSource(Kind::boarPseudo3d, own), "assets/images/animals/boar-pseudo3d.png");
    EXPECT_EQ(TargetScoringEngine::imageSource(Kind::customImage, own), own);
    EXPECT_EQ(TargetScoringEngine::imageSource(Kind::customImage, std::nullopt), std::nullopt);
    for (Kind kind : {Kind::ts9Francuz, Kind::boarWalkSprite, Kind::obstacle, Kind::photoZone, Kind::ipsc}) {
        EXPECT_EQ(TargetScoringEngine::imageSource(kind, own), std::nullopt) << targetKindName(kind);
    }
    int styled = 0;
    // Adds each true as 1, so a new kind with a paper style changes the total and has to be
    // accounted for here.
    for (Kind kind : allTargetKinds) styled += TargetScoringEngine::paperStyle(kind).has_value();
    EXPECT_EQ(styled, 7);
    EXPECT_EQ(TargetScoringEngine::paperStyle(Kind::steel), PaperTargetStyle::gong);
    EXPECT_EQ(TargetScoringEngine::paperStyle(Kind::precisionRings), PaperTargetStyle::precision);
}

TEST(NaturalTargetSize, BoxesOfTheKinds) {
    // The width follows from the shape of the face at a height of 290: 450 / 570 × 290 for IPSC
    // and 18.125 / 30.75 × 290 for IDPA. These are rounded quotients, so they are compared with a
    // few units of slack in the last place, while the whole-number sizes below must match exactly.
    EXPECT_DOUBLE_EQ(naturalTargetSize(Kind::ipsc).width, 228.94736842105263);
    EXPECT_DOUBLE_EQ(naturalTargetSize(Kind::idpa).width, 170.9349593495935);
    EXPECT_EQ(naturalTargetSize(Kind::ts9Francuz), (Size{255, 300}));
    EXPECT_EQ(naturalTargetSize(Kind::noShoot), (Size{188, 376}));
    EXPECT_EQ(naturalTargetSize(Kind::humanKnifeKneeling), (Size{330, 264}));
    EXPECT_EQ(naturalTargetSize(Kind::vehicleSide), (Size{520, 285}));
    EXPECT_EQ(naturalTargetSize(Kind::boarWalkSprite), (Size{420, 210}));
    EXPECT_EQ(naturalTargetSize(Kind::customImage), (Size{320, 240}));
}

}  // namespace
}  // namespace tarvona
