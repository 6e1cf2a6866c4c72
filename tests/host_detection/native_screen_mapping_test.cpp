#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/detection/core/native_screen_mapping.h"
#include "tests/engine/camera_picture_mapping_table.h"

namespace tarvona {
namespace {

const std::vector<double> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct ValidationCase {
    const char* name;
    std::vector<double> h;
    double radial;
    double aspect;
    bool accepted;
};

TEST(NativeScreenMapping, ValidatesItsValues) {
    const std::vector<ValidationCase> cases{
        {"identity", identity, 0, 16.0 / 9, true},
        {"eight coefficients", {1, 0, 0, 0, 1, 0, 0, 0}, 0, 1, false},
        {"ten coefficients", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0}, 0, 1, false},
        {"infinite coefficient", {1, 0, infinity, 0, 1, 0, 0, 0, 1}, 0, 1, false},
        {"NaN coefficient", {1, 0, 0, 0, nan, 0, 0, 0, 1}, 0, 1, false},
        {"h8 need not be 1", {2, 0, 0, 0, 2, 0, 0, 0, 2}, 0, 1, true},
        {"radial 0.3", identity, 0.3, 1, true},
        {"radial -0.3", identity, -0.3, 1, true},
        {"radial 0.31", identity, 0.31, 1, false},
        {"radial -0.31", identity, -0.31, 1, false},
        {"radial NaN", identity, nan, 1, false},
        {"aspect 0", identity, 0, 0, false},
        {"negative aspect", identity, 0, -1, false},
        {"infinite aspect", identity, 0, infinity, false},
        {"NaN aspect", identity, 0, nan, false},
        {"tiny positive aspect", identity, 0, 1e-12, true},
    };
    for (const ValidationCase& c : cases) {
        EXPECT_EQ(NativeScreenMapping::make(c.h, c.radial, c.aspect).has_value(), c.accepted) << c.name;
    }
}

TEST(NativeScreenMapping, CentreIsUnchangedByTheLensCorrection) {
    for (const double radial : {-0.3, -0.1, 0.0, 0.2, 0.3}) {
        for (const double aspect : {0.5, 1.0, 4.0 / 3, 16.0 / 9}) {
            const auto mapping = NativeScreenMapping::make(identity, radial, aspect);
            const auto centre = mapping->map({0.5, 0.5});
            ASSERT_TRUE(centre) << radial << " " << aspect;
            EXPECT_DOUBLE_EQ(centre->x, 0.5);
            EXPECT_DOUBLE_EQ(centre->y, 0.5);
        }
    }
}

TEST(NativeScreenMapping, IdentityWithoutLensMapsEveryPointToItself) {
    const auto mapping = NativeScreenMapping::make(identity, 0, 16.0 / 9);
    for (double x = 0; x <= 1; x += 0.125) {
        for (double y = 0; y <= 1; y += 0.125) {
            const auto p = mapping->map({x, y});
            ASSERT_TRUE(p) << x << " " << y;
            EXPECT_NEAR(p->x, x, 1e-12);
            EXPECT_NEAR(p->y, y, 1e-12);
        }
    }
    EXPECT_EQ(mapping->map({1, 1}), (NormalisedPoint{1, 1}));
    EXPECT_FALSE(mapping->map({1.0001, 0.5}));
    EXPECT_FALSE(mapping->map({0.5, -0.0001}));
}

TEST(NativeScreenMapping, LensCorrectionScalesTheOffsetByTheStretchedRadius) {
    // (0.75, 0.5) with aspect 2: cx = 1, cy = 0, k = 1 + radial, u = 0.5 + 0.25 k.
    const auto mapping = NativeScreenMapping::make(identity, 0.2, 2);
    const auto p = mapping->map({0.75, 0.5});
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 0.8);
    EXPECT_DOUBLE_EQ(p->y, 0.5);
}

TEST(NativeScreenMapping, DegenerateDivisorGivesNothing) {
    // w = h6 * u + h7 * v + h8 with u = v = 0.5 at the centre.
    struct Case {
        double h8;
        bool mapped;
    };
    // |w| = 1e-9 itself is mapped: the guard refuses |w| < 1e-9, as the
    // application does; the host refused it before the two shared one mapping.
    for (const Case c : {Case{1e-9, true}, Case{-1e-9, false}, Case{0, false}, Case{2e-9, true},
                         Case{9.9999999999999986e-10, false}}) {
        const std::vector<double> h{1e-9, 0, 0, 0, 1e-9, 0, 0, 0, c.h8};
        const auto mapping = NativeScreenMapping::make(h, 0, 1);
        // With w = h8 the picture point is (0.5e-9 / h8, 0.5e-9 / h8): inside for 1e-9 and 2e-9,
        // negative for -1e-9, refused for w = 0 and for the double just below 1e-9.
        EXPECT_EQ(mapping->map({0.5, 0.5}).has_value(), c.mapped) << c.h8;
    }
    const auto overflowing = NativeScreenMapping::make(std::vector<double>{1e308, 1e308, 0, 0, 1, 0, 0, 0, 1}, 0, 1);
    EXPECT_FALSE(overflowing->map({1, 1}));  // X is not finite
}

// The host's mapping is the one the application calls: it holds the shared table
// of edges (tests/engine/camera_picture_mapping_table.h) through make, map and transform.
TEST(NativeScreenMapping, HoldsTheSharedTableOfEdges) {
    for (const testing::MappingEdge& edge : testing::mappingEdges()) {
        SCOPED_TRACE(edge.name);
        const auto mapping = NativeScreenMapping::make(edge.h, edge.radial, edge.aspect);
        if (edge.h.size() != 9) {
            EXPECT_FALSE(mapping);  // refused whole, as before
            continue;
        }
        ASSERT_TRUE(mapping);
        const auto bounded = mapping->map(edge.camera);
        const auto unbounded = mapping->transform(edge.camera);
        ASSERT_EQ(bounded.has_value(), edge.bounded.has_value());
        ASSERT_EQ(unbounded.has_value(), edge.unbounded.has_value());
        if (bounded) {
            EXPECT_EQ(bounded->x, edge.bounded->x);
            EXPECT_EQ(bounded->y, edge.bounded->y);
        }
        if (unbounded) {
            EXPECT_EQ(unbounded->x, edge.unbounded->x);
            EXPECT_EQ(unbounded->y, edge.unbounded->y);
        }
    }
}

TEST(NativeScreenMapping, PointsOutsideThePictureGiveNothing) {
    // The picture occupies the middle half of the camera frame.
    const auto mapping = NativeScreenMapping::make(std::vector<double>{2, 0, -0.5, 0, 2, -0.5, 0, 0, 1}, 0, 1);
    EXPECT_TRUE(mapping->map({0.25, 0.25}));
    EXPECT_TRUE(mapping->map({0.75, 0.75}));
    EXPECT_FALSE(mapping->map({0.2, 0.5}));
    EXPECT_FALSE(mapping->map({0.5, 0.8}));
}

}  // namespace
}  // namespace tarvona
