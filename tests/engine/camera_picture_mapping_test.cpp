/*
 * Checks the camera-to-picture mapping against a shared table of edge inputs and against values
 * worked out by hand. Table rows run through mapped with the bounds flag on and then off, and
 * where the inputs allow it the result is rebuilt from lensCorrected followed by projected. The
 * remaining tests hold the lens formula and the limits that validMapping sets on its arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera_picture_mapping.h"
#include "tests/engine/camera_picture_mapping_table.h"

namespace tarvona {
namespace {

namespace mapping = camera_picture_mapping;
using testing::MappingEdge;
using testing::mappingEdges;

// std::to_string prints six decimals, so points that differ by 1e-9 can look alike in a failure
// message although same tells them apart.
std::string shown(const std::optional<NormalisedPoint>& point) {
    if (!point) return "none";
    return "(" + std::to_string(point->x) + ", " + std::to_string(point->y) + ")";
}

// Exact: both old implementations gave these bit for bit.
bool same(const std::optional<NormalisedPoint>& a, const std::optional<NormalisedPoint>& b) {
    // Two absent points are equal, and coordinates are read only once both points are known to be
    // present. == takes -0.0 and 0.0 as equal, and a NaN coordinate never matches.
    return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y));
}

TEST(CameraPictureMapping, HoldsEveryEdgeOfTheTable) {
    for (const MappingEdge& edge : mappingEdges()) {
        SCOPED_TRACE(edge.name);
        const auto bounded = mapping::mapped(edge.h, edge.radial, edge.aspect, edge.camera, true);
        const auto unbounded = mapping::mapped(edge.h, edge.radial, edge.aspect, edge.camera, false);
        EXPECT_TRUE(same(bounded, edge.bounded)) << shown(bounded) << " instead of " << shown(edge.bounded);
        EXPECT_TRUE(same(unbounded, edge.unbounded)) << shown(unbounded) << " instead of " << shown(edge.unbounded);
        // The projective step of a lens-corrected point is the same evaluation.
        if (edge.h.size() == 9 && std::isfinite(edge.camera.x) && std::isfinite(edge.camera.y)) {
            // Rows with a wrong number of coefficients or a non-finite camera point are left to
            // mapped alone.
            const NormalisedPoint q = mapping::lensCorrected(edge.camera, edge.radial, edge.aspect);
            EXPECT_TRUE(same(mapping::projected(edge.h, q, true), edge.bounded));
            EXPECT_TRUE(same(mapping::projected(edge.h, q, false), edge.unbounded));
        }
    }
}

TEST(CameraPictureMapping, TheTableRecordsWhereTheOldHostDiffered) {
    std::vector<std::string> differed;
    for (const MappingEdge& edge : mappingEdges()) {
        if (edge.hostBefore) differed.push_back(edge.name);
    }
    // The names come in table order, so a new row with hostBefore set needs this list changed too.
    EXPECT_EQ(differed, (std::vector<std::string>{"w = 1e-9", "w = 1e-9 from h6 and h7", "w = -1e-9",
                                                  "w = -1e-9, picture negative", "y overflows",
                                                  "y is infinity minus infinity"}));
}

TEST(CameraPictureMapping, LensCorrectionFollowsThePartsSteps) {
    // Radial 0 returns the point (up to rounding).
    const NormalisedPoint point{0.31, 0.77};
    const NormalisedPoint same = mapping::lensCorrected(point, 0, 16.0 / 9);
    EXPECT_NEAR(same.x, point.x, 1e-15);
    EXPECT_NEAR(same.y, point.y, 1e-15);
    // With radial 0.1 and aspect 16/9 the corner (1, 1) moves outward: d = 0.1 × ((16/9)² + 1) + 1.
    const NormalisedPoint corner = mapping::lensCorrected({1, 1}, 0.1, 16.0 / 9);
    // About 1.416: 16/9 squared is 3.1605, plus 1 is 4.1605, times 0.1 plus 1. The corner lies 0.5
    // from the centre on each axis, so it moves to 0.5 + 0.5 × 1.416 = 1.208.
    const double d = 0.1 * (16.0 / 9 * 16.0 / 9 + 1) + 1;
    EXPECT_NEAR(corner.x, d / 2 + 0.5, 1e-12);
    EXPECT_NEAR(corner.y, d / 2 + 0.5, 1e-12);
    // The centre has no offset to scale, so it stays put and exact equality can be asked for.
    EXPECT_EQ(mapping::lensCorrected({0.5, 0.5}, 0.3, 16.0 / 9), (NormalisedPoint{0.5, 0.5}));
}

TEST(CameraPictureMapping, ValidValuesAreThoseTheJsonFormAndTheHostAccept) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::vector<double> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    struct Case {
        const char* name;
        std::vector<double> h;
        double radial;
        double aspect;
        bool valid;
    };
    // Each refused row spoils one argument and leaves the others acceptable. The radial limit lies
    // between 0.3, which is allowed, and 0.31; an aspect of 1e-12 passes while 0 does not.
    const Case cases[] = {
        {"identity", identity, 0, 16.0 / 9, true},
        {"eight coefficients", {1, 0, 0, 0, 1, 0, 0, 0}, 0, 1, false},
        {"ten coefficients", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0}, 0, 1, false},
        {"infinite coefficient", {1, 0, infinity, 0, 1, 0, 0, 0, 1}, 0, 1, false},
        {"NaN coefficient", {1, 0, 0, 0, nan, 0, 0, 0, 1}, 0, 1, false},
        {"radial 0.3", identity, 0.3, 1, true},
        {"radial -0.3", identity, -0.3, 1, true},
        {"radial 0.31", identity, 0.31, 1, false},
        {"radial NaN", identity, nan, 1, false},
        {"aspect 0", identity, 0, 0, false},
        {"aspect negative", identity, 0, -1, false},
        {"aspect infinite", identity, 0, infinity, false},
        {"aspect tiny", identity, 0, 1e-12, true},
    };
    for (const Case& c : cases) EXPECT_EQ(mapping::validMapping(c.h, c.radial, c.aspect), c.valid) << c.name;
}

}  // namespace
}  // namespace tarvona
