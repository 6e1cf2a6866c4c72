#include <gtest/gtest.h>

#include "host/calibration/core/calibration_readings.h"
#include "host/calibration/core/marker_geometry.h"
#include "host/calibration/core/marker_payload.h"

namespace tarvona::host {
namespace {

TEST(MarkerPayload, ParsesOnlyIdsOfThisBoard) {
    struct Case {
        const char* payload;
        std::optional<int> id;
    };
    const Case cases[] = {
        {"T:0", 0},
        {"T:8", 8},
        {"T:+3", 3},
        {"T:-0", 0},
        {"T:007", 7},
        {"T:9", std::nullopt},   // equal to the count
        {"T:-1", std::nullopt},  // negative
        {"T:", std::nullopt},    // nothing after the colon
        {"T:+", std::nullopt},
        {"T:+-3", std::nullopt},
        {"T:--3", std::nullopt},
        {"T: 3", std::nullopt},
        {"T:3 ", std::nullopt},
        {"T:3x", std::nullopt},
        {"T:x", std::nullopt},
        {"T3", std::nullopt},
        {"U:3", std::nullopt},   // another board
        {"TT:3", std::nullopt},
        {"T", std::nullopt},
        {"T:99999999999999999999", std::nullopt},  // beyond any integer
        {"T:-99999999999999999999", std::nullopt},
        {"T:4294967297", std::nullopt},  // 2^32 + 1 must not wrap to 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseMarkerId(c.payload, "T", 9), c.id) << c.payload;
    }
    EXPECT_EQ(parseMarkerId(":4", "", 9), 4);  // an empty tag is a tag too
    EXPECT_EQ(markerPayload("TVS42A", 7), "TVS42A:7");
}

TEST(MarkerGeometry, CentreIsTheCrossingOfTheDiagonals) {
    // A keystoned quadrilateral: the crossing is not the mean of the corners.
    const MarkerCorners corners{PixelPoint{100, 100}, PixelPoint{300, 120}, PixelPoint{280, 260}, PixelPoint{110, 300}};
    const auto centre = markerCentre(corners, 400, 400);
    ASSERT_TRUE(centre);
    // Solved by hand on the lines (100,100)-(280,260) and (300,120)-(110,300).
    const double t = ((300 - 100) * 180.0 - (120 - 100) * -190.0) / (180.0 * 180.0 - 160.0 * -190.0);
    EXPECT_NEAR(centre->x, (100 + 180 * t) / 400, 1e-12);
    EXPECT_NEAR(centre->y, (100 + 160 * t) / 400, 1e-12);  // measured from the top, not flipped

    // Collapsed corners have parallel diagonals.
    EXPECT_FALSE(diagonalCrossing({NormalisedPoint{0.1, 0.1}, NormalisedPoint{0.1, 0.1}, NormalisedPoint{0.3, 0.3}, NormalisedPoint{0.3, 0.3}}));
}

class Readings : public ::testing::Test {
protected:
    std::optional<std::vector<NormalisedPoint>> add(std::map<int, NormalisedPoint> detections, double now) {
        return readings.add(detections, 2, now);
    }
    static std::map<int, NormalisedPoint> both(double x0, double x1) {
        return {{0, {x0, 0.2}}, {1, {x1, 0.6}}};
    }
    CalibrationReadings readings;
};

TEST_F(Readings, FourthFreshReadingMakesAMarkerSteady) {
    EXPECT_FALSE(add(both(0.1, 0.5), 0.0));
    EXPECT_FALSE(add(both(0.1, 0.5), 0.1));
    EXPECT_FALSE(add(both(0.1, 0.5), 0.2));
    EXPECT_EQ(readings.missing(2, 0.2), (std::vector<int>{0, 1}));
    const auto centres = add(both(0.1, 0.5), 0.3);
    ASSERT_TRUE(centres);
    ASSERT_EQ(centres->size(), 2u);
    EXPECT_DOUBLE_EQ((*centres)[1].x, 0.5);
    EXPECT_TRUE(readings.missing(2, 0.3).empty());
    // 0.7 s without a reading makes both missing again.
    EXPECT_EQ(readings.missing(2, 1.0), (std::vector<int>{0, 1}));
}

TEST_F(Readings, OnlyTheLastTwoSecondsCount) {
    add(both(0.1, 0.5), 0.0);
    add(both(0.1, 0.5), 0.1);
    add(both(0.1, 0.5), 0.2);
    // Two seconds later the first three have gone: the fourth reading is alone.
    EXPECT_FALSE(add(both(0.1, 0.5), 2.25));
    EXPECT_EQ(readings.samples().at(0).size(), 1u);
}

TEST_F(Readings, AJumpOfOneMarkerDiscardsEveryMarker) {
    add(both(0.1, 0.5), 0.0);
    add(both(0.1, 0.5), 0.1);
    // 0.004 from the oldest reading is no jump; a little more is.
    add({{0, {0.104, 0.2}}}, 0.2);
    EXPECT_EQ(readings.samples().at(0).size(), 3u);
    add({{0, {0.1041, 0.2}}}, 0.3);
    EXPECT_EQ(readings.samples().count(1), 0u);
    ASSERT_EQ(readings.samples().at(0).size(), 1u);  // the jumping frame's reading is the first new one
    EXPECT_DOUBLE_EQ(readings.samples().at(0)[0].point.x, 0.1041);
}

TEST_F(Readings, KeepsTheEightNewestAndReportsTheMedian) {
    // Ten scans: the two oldest readings of each marker drop out.
    std::optional<std::vector<NormalisedPoint>> centres;
    for (int i = 0; i < 10; ++i) centres = add(both(0.1 + 0.0001 * (i % 2 ? 10 - i : i), 0.5 + 0.0004 * i), 0.05 * i);
    ASSERT_TRUE(centres);
    EXPECT_EQ(readings.samples().at(0).size(), 8u);
    // Marker 1 kept 0.5008 .. 0.5036: an even count gives the mean of the two middle values.
    EXPECT_NEAR((*centres)[1].x, (0.5020 + 0.5024) / 2, 1e-12);
    // Marker 0 kept x of scans 2..9: 0.1002, 0.1007, 0.1004, 0.1005, 0.1006, 0.1003, 0.1008, 0.1001;
    // sorted the middle two are 0.1004 and 0.1005.
    EXPECT_NEAR((*centres)[0].x, 0.10045, 1e-12);
}

TEST_F(Readings, OddCountGivesTheMiddleValueAndIdsOutsideTheBoardAreNeverKept) {
    std::optional<std::vector<NormalisedPoint>> centres;
    const double xs[] = {0.3001, 0.3000, 0.3003, 0.3002, 0.3004};
    for (int i = 0; i < 5; ++i) centres = add({{0, {xs[i], 0.2}}, {1, {0.5, 0.6}}, {2, {0.9, 0.9}}, {-1, {0, 0}}}, 0.1 * i);
    ASSERT_TRUE(centres);
    EXPECT_DOUBLE_EQ((*centres)[0].x, 0.3002);
    EXPECT_EQ(readings.samples().count(2), 0u);
    EXPECT_EQ(readings.samples().count(-1), 0u);
}

}  // namespace
}  // namespace tarvona::host
