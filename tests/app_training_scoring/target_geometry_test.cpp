/*
 * Pins down the shapes of the paper and steel faces and the score that each part of them gives.
 * Most score cases are written in the units of the face and turned into fractions of its box by
 * boxPoint, because score takes fractions while outlines are tested in units. Points are placed on
 * lines or just beside them, so that changes to the tolerance, the zone order or the sizes show
 * up. The last tests examine the path code beneath: insetting, edge tolerance, curves and the
 * quicker banded fill test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/stage/core/target_geometry.h"

namespace tarvona {
namespace {

using Style = PaperTargetStyle;

// A point given in the style's target units, as 0..1 of its box.
Point boxPoint(Style style, Point units) {
    // The division can round a point slightly off the line it was meant for, so cases placed
    // exactly on a line also depend on the tolerance in scoring.
    const Size s = TargetGeometry(style).size();
    return {units.x / s.width, units.y / s.height};
}

TEST(RingScore, RingLinesBelongToTheInnerRing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The argument is the distance as a share of the outermost radius, and a ring is 0.1 wide: 0.5
    // lies on the line of ring 6 and scores it. The slack on a line is at least 9e-11, as
    // 1.00000000009 still scores 1, but below 4e-7, as 1.0000004 scores 0. Negative and non-finite
    // values give 0.
    const struct {
        double x;
        int ring;
    } cases[] = {{0, 10},    {0.1, 10},          {0.1000004, 9},   {0.5, 6},  {0.95, 1},
                 {1, 1},     {1.00000000009, 1}, {1.0000004, 0},   {-0.01, 0}, {nan, 0},
                 {HUGE_VAL, 0}};
    for (const auto& c : cases) EXPECT_EQ(TargetGeometry::ringScore(c.x), c.ring) << c.x;
}

TEST(TargetGeometryScore, PrecisionRingsCountFromTheCentre) {
    const TargetGeometry rings(Style::precision);
    // The centre is (260, 260) and ten rings of 25 units reach out to 250. A distance of 25.0001
    // is 0.1000004 of that radius, the same value that ringScore puts in ring 9.
    const struct {
        double distance;
        TargetGeometry::ZoneScore score;
    } cases[] = {{0, {true, "10", 10}},
                 {25, {true, "10", 10}},
                 {25.0001, {true, "9", 9}},
                 {250, {true, "1", 1}},
                 {250.0001, {false, "MISS", 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(rings.score(boxPoint(Style::precision, {260 + c.distance, 260})), c.score) << c.distance;
        EXPECT_EQ(rings.score(boxPoint(Style::precision, {260, 260 - c.distance})), c.score) << c.distance;
    }
    // The corner of the box is about 368 units from the centre, well past the 250 of the last
    // ring.
    EXPECT_EQ(rings.score({0, 0}), (TargetGeometry::ZoneScore{false, "MISS", 0}));
    EXPECT_EQ(TargetGeometry(Style::ts2).score({0.5, 0.5}).name, "10");
}

TEST(TargetGeometryScore, PointsOffTheBoxOrNotFiniteMissEveryFace) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // IDPA belongs in this list because its misses inside the box cost 5 points, while a point off
    // the box costs none. Unlike the ring lines, the box edge gives no slack at -1e-9.
    for (Style style : {Style::ipsc, Style::idpa, Style::precision, Style::ts2, Style::ts9, Style::gong, Style::plate}) {
        for (Point p : {Point{nan, 0.5}, Point{0.5, HUGE_VAL}, Point{-1e-9, 0.5}, Point{0.5, 1.0000001}}) {
            const auto score = TargetGeometry(style).score(p);
            EXPECT_FALSE(score.hit);
            EXPECT_EQ(score.name, "MISS");
            EXPECT_EQ(score.points, 0);
        }
    }
}

TEST(TargetGeometryScore, IpscZonesAndTheFiveUnitEdge) {
    const TargetGeometry ipsc(Style::ipsc);
    const struct {
        Point units;
        TargetGeometry::ZoneScore score;
    } cases[] = {{{3, 300}, {false, "MISS", 0}},
                 {{225, 200}, {true, "A", 5}},
                 {{100, 300}, {true, "C", 3}},
                 {{30, 300}, {true, "D", 1}},
                 {{225, 25}, {true, "A", 5}},  // on the A-zone's top edge: the higher zone
                 {{5, 0}, {false, "MISS", 0}}};
    for (const auto& c : cases) EXPECT_EQ(ipsc.score(boxPoint(Style::ipsc, c.units)), c.score) << c.units.x;
    // The point 3 units from the edge lies on the card although it scores a miss above: the
    // outline is larger than the scoring area, so being on the target and hitting it are separate
    // questions.
    EXPECT_TRUE(TargetGeometry::contains(ipsc.outline(), {3, 300}));
    EXPECT_FALSE(TargetGeometry::contains(ipsc.outline(), {3, 100}));
}

TEST(TargetGeometryScore, IdpaZonesMarginAndMiss) {
    const TargetGeometry idpa(Style::idpa);
    // A hit in a "-0" zone and a plain miss both have 0 points, so callers must read the hit flag
    // and not the points to tell whether the target was struck.
    const struct {
        Point units;
        TargetGeometry::ZoneScore score;
    } cases[] = {{{9.0625, 3.375}, {true, "-0 HEAD", 0}},
                 {{9.0625, 13.375}, {true, "-0 BODY", 0}},
                 {{14, 10}, {true, "-1", -1}},
                 {{16.5, 20}, {true, "-3", -3}},
                 {{6.5, 6}, {true, "-1", -1}},  // head square beside the 4-inch circle
                 {{0.2, 15}, {false, "MISS", -5}},
                 {{17.95, 0.2}, {false, "MISS", -5}}};
    for (const auto& c : cases) EXPECT_EQ(idpa.score(boxPoint(Style::idpa, c.units)), c.score) << c.units.x;
    // The 0.375 margin around the silhouette is on the target though it scores nothing.
    EXPECT_TRUE(TargetGeometry::contains(idpa.outline(), {0.2, 15}));
    // x 0 is the outermost edge of the margin, and an edge counts as inside for contains.
    EXPECT_TRUE(TargetGeometry::contains(idpa.outline(), {0, 15}));
    EXPECT_FALSE(TargetGeometry::contains(idpa.outline(), {0.2, 3}));
}

TEST(TargetGeometryScore, Ts9ZonesInTheirOrder) {
    const TargetGeometry ts9(Style::ts9);
    // The zones overlap, so their order decides: moving "2" before "3" would change the first
    // case. Zone "0" is a hit worth nothing and differs from "MISS" in both the flag and the name.
    const struct {
        Point p;
        TargetGeometry::ZoneScore score;
    } cases[] = {{{0.75, 0.54}, {true, "3", 3}},  // in both "3" and "2": the earlier path
                 {{0.3, 0.9}, {true, "4", 4}},
                 {{0.5, 0.2}, {true, "5", 5}},
                 {{0.5, 0.6}, {true, "5", 5}},
                 {{0.81, 0.45}, {true, "2", 2}},
                 {{0.8, 0.69}, {true, "0", 0}},
                 {{0.24, 0.995}, {true, "0", 0}},
                 {{0.745, 0.999}, {false, "MISS", 0}},  // a zero part below the body
                 {{0.1, 0.1}, {false, "MISS", 0}}};
    for (const auto& c : cases) EXPECT_EQ(ts9.score(c.p), c.score) << c.p.x << ", " << c.p.y;
}

TEST(TargetGeometryScore, GongGrowsWithItsDiameter) {
    // The shot lies 88 units right of the centre (105, 145). It is converted with the box of a
    // default gong and reused for three diameters, so the box must not grow with the disc. At 12
    // the disc reaches at least 88.5 units, at 10 it falls short of 88.
    const Point shot = boxPoint(Style::gong, {105 + 88, 145});
    EXPECT_EQ(TargetGeometry(Style::gong, 12).score(shot), (TargetGeometry::ZoneScore{true, "HIT", 0}));
    EXPECT_EQ(TargetGeometry(Style::gong, 10).score(shot), (TargetGeometry::ZoneScore{false, "MISS", 0}));
    EXPECT_EQ(TargetGeometry(Style::gong, 8).score(shot), (TargetGeometry::ZoneScore{false, "MISS", 0}));
    EXPECT_TRUE(TargetGeometry::contains(TargetGeometry(Style::gong, 12).outline(), {105, 145 + 88.5}));
}

TEST(TargetGeometryScore, PlateHasRoundedCorners) {
    const TargetGeometry plate(Style::plate);
    EXPECT_EQ(plate.score(boxPoint(Style::plate, {85, 100})), (TargetGeometry::ZoneScore{true, "STEEL", 0}));
    // This point and (37, 3) are 2.5 units apart in each direction near one corner: the rounding
    // cuts off the first and keeps the second. The last point, x 20, is in the box but beside the
    // plate.
    EXPECT_EQ(plate.score(boxPoint(Style::plate, {34.5, 0.5})).name, "MISS");
    EXPECT_EQ(plate.score(boxPoint(Style::plate, {37, 3})).name, "STEEL");
    EXPECT_EQ(plate.score(boxPoint(Style::plate, {20, 100})).name, "MISS");
}

TEST(TargetGeometryPaths, InsetMovesEveryEdgeByTheDistance) {
    const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // With the corners in this order a positive distance moves the edges inwards and a negative
    // one outwards. Both edges at a corner move, so (0, 0) becomes (1, 1) for 1 and (-2, -2) for
    // -2.
    EXPECT_EQ(TargetGeometry::insetPolygon(square, 1), (std::vector<Point>{{1, 1}, {9, 1}, {9, 9}, {1, 9}}));
    EXPECT_EQ(TargetGeometry::insetPolygon(square, -2), (std::vector<Point>{{-2, -2}, {12, -2}, {12, 12}, {-2, 12}}));
    // The IDPA outline reaches the four edges of its box.
    const auto outline = TargetGeometry::insetPolygon(TargetGeometry::idpaSilhouette(), -0.375);
    // The limits start reversed so that the first point replaces all four. Grown by 0.375, the
    // silhouette has to span exactly 0 to 18.125 and 0 to 30.75, the IDPA box, or fractions of the
    // box would no longer match the outline.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (Point p : outline) {
        left = std::min(left, p.x), top = std::min(top, p.y), right = std::max(right, p.x), bottom = std::max(bottom, p.y);
    }
    EXPECT_NEAR(left, 0, 1e-12);
    EXPECT_NEAR(top, 0, 1e-12);
    EXPECT_NEAR(right, 18.125, 1e-12);
    EXPECT_NEAR(bottom, 30.75, 1e-12);
}

TEST(TargetGeometryPaths, ContainsForgivesAPointOnAnEdge) {
    const TargetPath square = TargetGeometry::polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    for (Point edge : {Point{10, 5}, Point{5, 10}, Point{0, 5}, Point{5, 0}}) {
        EXPECT_TRUE(TargetGeometry::contains(square, edge)) << edge.x << ", " << edge.y;
    }
    EXPECT_FALSE(square.fillContains({10, 5}));  // the bare fill test leaves that edge out
    // A point 2e-7 beyond the edge is already outside, so the tolerance absorbs rounding and does
    // not enlarge the shape noticeably.
    EXPECT_FALSE(TargetGeometry::contains(square, {10.0000002, 5}));
    EXPECT_FALSE(TargetGeometry::contains(square, {std::nan(""), 5}));
}

TEST(TargetGeometryPaths, CurvesAreFollowedWithinAMillionthOfTheBox) {
    const Point p0{0, 0}, p1{0, 0.5}, p2{0.5, 1}, p3{1, 1};
    const TargetPath path = TargetPath().moveTo(p0).cubicTo(p1, p2, p3).lineTo({1, 0}).close();
    // Starts at 1 and stops at 199 to leave out the ends of the curve, where it meets straight
    // edges and a step sideways could cross one of those instead.
    for (int i = 1; i < 200; ++i) {
        const double t = i / 200.0, u = 1 - t;
        // The cubic Bézier formula without its u³ term, which vanishes because p0 is the origin.
        // At t 0.5 the point is (0.3125, 0.6875).
        const Point on{3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                       3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
        const Point tangent{3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x),
                            3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y)};
        const double length = std::hypot(tangent.x, tangent.y);
        // The tangent turned by a right angle towards (1, 0), the corner that the path encloses.
        // At t 0.5 the tangent is (1.125, 1.125), which gives about (0.71, -0.71). Another start
        // or direction of the curve would need the opposite sign.
        const Point towardsInside{tangent.y / length, -tangent.x / length};
        EXPECT_TRUE(path.fillContains(on + towardsInside * 3e-6)) << t;
        EXPECT_FALSE(path.fillContains(on - towardsInside * 3e-6)) << t;
    }
}

TEST(TargetGeometryPaths, BandedTestOfAClosedContourAgreesWithTheFullScan) {
    // The last contour of a path left open is tested edge by edge.
    for (const TargetPath* closed : {&TargetGeometry::ts9Body(), &TargetGeometry::ts9Five(), &TargetGeometry::ts9Zero()}) {
        // Rebuilds the same figures without calling close, so that the last contour has no bands
        // and takes the slow test.
        TargetPath open;
        for (const PathFigure& figure : closed->figures()) {
            open.moveTo(figure.start);
            for (const PathSegment& s : figure.segments) {
                if (s.kind == PathSegment::Kind::cubic) {
                    open.cubicTo(s.control1, s.control2, s.end);
                } else {
                    open.lineTo(s.end);
                }
            }
        }
        // Without these two checks both paths might take the same route, and the comparison below
        // would prove nothing.
        ASSERT_TRUE(open.figures().back().bands.empty());
        ASSERT_FALSE(closed->figures().back().bands.empty());
        // 101 × 101 points, including the borders at 0 and 1.
        for (int i = 0; i <= 100; ++i) {
            for (int j = 0; j <= 100; ++j) {
                const Point p{i / 100.0, j / 100.0};
                ASSERT_EQ(closed->fillContains(p), open.fillContains(p)) << p.x << ", " << p.y;
            }
        }
    }
}

}  // namespace
}  // namespace tarvona
