/*
 * Checks the mapping from normalised camera points to normalised screen points, and its JSON form.
 * A point first has its lens distortion corrected around the centre and then passes through the
 * nine coefficients. The result is empty if it cannot be computed or, unless bounds are switched
 * off, if the point lies outside the range from 0 to 1. Reading from JSON separates values outside
 * their limits from values of the wrong type by the exception thrown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/calibration/core/calibration_failure.h"
#include "app/calibration/core/screen_mapping.h"
#include "tests/engine/camera_picture_mapping_table.h"

namespace tarvona {
namespace {

const ScreenMapping identity{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 16.0 / 9.0};

// Both ends of the range from 0 to 1 belong to it. Passing false drops only this range check; the
// computed point stays the same.
TEST(ScreenMapping, BoundedMapKeepsTheEdgesAndRefusesBeyond) {
    EXPECT_EQ(identity.map({1, 0}), (NormalisedPoint{1, 0}));
    EXPECT_EQ(identity.map({0, 1}), (NormalisedPoint{0, 1}));
    EXPECT_FALSE(identity.map({1.0001, 0.5}).has_value());
    EXPECT_FALSE(identity.map({0.5, -0.0001}).has_value());
    const auto unbounded = identity.map({1.0001, 0.5}, false);
    ASSERT_TRUE(unbounded.has_value());
    EXPECT_DOUBLE_EQ(unbounded->x, 1.0001);
    EXPECT_DOUBLE_EQ(unbounded->y, 0.5);
}

TEST(ScreenMapping, MapsNothingItCannotCompute) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(identity.map({nan, 0.5}, false).has_value());
    EXPECT_FALSE(identity.map({0.5, std::numeric_limits<double>::infinity()}, false).has_value());
    // A coefficient list that is empty or one short gives no result, so the size has to be checked
    // before the coefficients are read.
    EXPECT_FALSE((ScreenMapping{{}, 0, 1}).map({0.5, 0.5}, false).has_value());
    EXPECT_FALSE((ScreenMapping{{1, 0, 0, 0, 1, 0, 0, 0}, 0, 1}).map({0.5, 0.5}, false).has_value());
    // The denominator vanishes on the line x = 0.5 and nearly vanishes beside it.
    const ScreenMapping horizon{{1, 0, 0, 0, 1, 0, 2, 0, -1}, 0, 1};
    // The denominator is 2x - 1. It is 0 at x = 0.5 and about 8e-10 at the next point, both
    // refused, but 2e-6 at the last one, which is accepted. There the mapped x is about 250000, so
    // the bounds have to be off.
    EXPECT_FALSE(horizon.map({0.5, 0.5}, false).has_value());
    EXPECT_FALSE(horizon.map({0.5 + 4e-10, 0.5}, false).has_value());
    EXPECT_TRUE(horizon.map({0.5 + 1e-6, 0.5}, false).has_value());
}

// The application's mapping is the one the host calls: it holds the shared table
// of edges (tests/engine/camera_picture_mapping_table.h), bounded and not.
TEST(ScreenMapping, HoldsTheSharedTableOfEdges) {
    for (const testing::MappingEdge& edge : testing::mappingEdges()) {
        SCOPED_TRACE(edge.name);
        const ScreenMapping mapping{edge.h, edge.radial, edge.aspect};
        for (const bool bounded : {true, false}) {
            const auto mapped = mapping.map(edge.camera, bounded);
            const auto& kept = bounded ? edge.bounded : edge.unbounded;
            ASSERT_EQ(mapped.has_value(), kept.has_value()) << bounded;
            // The assertion above has established that both sides agree on having a value, so past
            // this line kept can be dereferenced as well.
            if (!mapped) continue;
            // The comparison is exact, without a tolerance, so even reordering the arithmetic in
            // map can fail the table.
            EXPECT_EQ(mapped->x, kept->x) << bounded;
            EXPECT_EQ(mapped->y, kept->y) << bounded;
        }
    }
}

TEST(ScreenMapping, LensCorrectionMovesCornersOutwardAndLeavesTheCentre) {
    // The correction uses only radial and aspect, so the coefficients can stay empty here,
    // although map would return nothing with them.
    const ScreenMapping none{{}, 0, 16.0 / 9.0};
    const NormalisedPoint point{0.31, 0.77};
    // A small tolerance is allowed because moving to the centre and back can round even when the
    // correction itself is zero.
    EXPECT_NEAR(none.corrected(point).x, point.x, 1e-15);
    EXPECT_NEAR(none.corrected(point).y, point.y, 1e-15);

    const ScreenMapping lens{{}, 0.1, 16.0 / 9.0};
    const NormalisedPoint corner = lens.corrected({1, 1});
    EXPECT_GT(corner.x, 1);
    EXPECT_GT(corner.y, 1);
    // d = 0.1 × ((16/9)² + 1) + 1
    const double d = 0.1 * (16.0 / 9.0 * 16.0 / 9.0 + 1) + 1;
    // The corner lies 0.5 from the centre. With d about 1.416 that offset grows to 0.708, and
    // adding the centre back gives about 1.208.
    EXPECT_NEAR(corner.x, d / 2 + 0.5, 1e-12);
    EXPECT_EQ(lens.corrected({0.5, 0.5}), (NormalisedPoint{0.5, 0.5}));
}

TEST(ScreenMapping, JsonKeepsItsKeyOrder) {
    const Json json = identity.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // Sorted keys would put aspect first, so this holds only while the Json type keeps the order
    // of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"h", "radial", "aspect"}));
    const ScreenMapping back = ScreenMapping::fromJson(json);
    EXPECT_EQ(back.h, identity.h);
    EXPECT_EQ(back.aspect, identity.aspect);
}

// Takes each member as Json, not as a number or list, so that the cases below can put a wrong type
// in any place.
Json mappingJson(Json h, Json radial, Json aspect) {
    Json json = Json::object();
    json["h"] = std::move(h);
    json["radial"] = std::move(radial);
    json["aspect"] = std::move(aspect);
    return json;
}

// The limits of -0.3 and 0.3 for radial are inclusive, and aspect must be above 0. A well-typed
// value that breaks a rule, including a list of eight coefficients, is a format error. Text in
// place of a number, a missing member or a top-level list is a type error.
TEST(ScreenMapping, FromJsonChecksItsLimits) {
    const Json nine = Json::array({1, 0, 0, 0, 1, 0, 0, 0, 1});
    const Json eight = Json::array({1, 0, 0, 0, 1, 0, 0, 0});
    enum class Outcome { valid, format, type };
    struct Case {
        const char* name;
        Json json;
        Outcome outcome;
    };
    const Case cases[] = {
        {"radial 0.3", mappingJson(nine, 0.3, 1.5), Outcome::valid},
        {"radial -0.3", mappingJson(nine, -0.3, 1.5), Outcome::valid},
        {"whole numbers", mappingJson(nine, 0, 2), Outcome::valid},
        {"radial 0.31", mappingJson(nine, 0.31, 1.5), Outcome::format},
        {"aspect 0", mappingJson(nine, 0.0, 0.0), Outcome::format},
        {"aspect negative", mappingJson(nine, 0.0, -1.0), Outcome::format},
        {"eight coefficients", mappingJson(eight, 0.0, 1.5), Outcome::format},
        {"text in h", mappingJson(Json::array({1, 0, 0, 0, "1", 0, 0, 0, 1}), 0.0, 1.5), Outcome::type},
        {"h not a list", mappingJson(1, 0.0, 1.5), Outcome::type},
        {"radial text", mappingJson(nine, "0", 1.5), Outcome::type},
        {"aspect missing", Json{{"h", nine}, {"radial", 0}}, Outcome::type},
        {"not an object", Json::array({1, 2}), Outcome::type},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.outcome) {
        case Outcome::valid:
            EXPECT_NO_THROW(ScreenMapping::fromJson(c.json));
            break;
        case Outcome::format:
            // EXPECT_THROW would check only the type of the exception; catching it by hand also
            // allows the message to be compared.
            try {
                ScreenMapping::fromJson(c.json);
                ADD_FAILURE() << "accepted";
            } catch (const CalibrationFormatError& e) {
                EXPECT_STREQ(e.what(), "Nieprawidłowy profil");
            }
            break;
        case Outcome::type:
            EXPECT_THROW(ScreenMapping::fromJson(c.json), CalibrationTypeError);
            break;
        }
    }
}

}  // namespace
}  // namespace tarvona
