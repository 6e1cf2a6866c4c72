/*
 * Checks reading and writing of calibration profiles as JSON text, and the tags and point layouts
 * of the calibration boards. Reading yields either a profile or nothing: optional numbers are
 * clamped or dropped one by one, while a bad mapping or a neutralProjection that is not a boolean
 * discards everything. Writing builds a JSON object with a fixed key order, and its compact text
 * must be readable again.
 */
#include <gtest/gtest.h>

#include "app/calibration/core/calibration_board.h"
#include "app/calibration/core/calibration_profile.h"

namespace tarvona {
namespace {

const char* validMapping = R"({"h":[1,0,0,0,1,0,0,0,1],"radial":0.05,"aspect":1.7777777777777777})";

// Puts the given members in front of a valid mapping. The comma is added only when there are
// members, because a leading comma would make the JSON invalid and the case would fail for the
// wrong reason.
std::string profileWith(const std::string& members) {
    return std::string("{") + members + (members.empty() ? "" : ",") + "\"mapping\":" + validMapping + "}";
}

TEST(CalibrationProfile, ReadsAValidProfile) {
    const auto profile = readCalibrationProfile(
        profileWith(R"("sceneBrightness":0.8,"filterStrength":0.25,"neutralProjection":false,"version":2)"));
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->mapping.radial, 0.05);
    EXPECT_FALSE(profile->neutralProjection);
    EXPECT_EQ(profile->sceneBrightness, 0.8);
    EXPECT_EQ(profile->filterStrength, 0.25);
    EXPECT_EQ(profile->object["version"], 2);
}

TEST(CalibrationProfile, ClampsNumbersAndSkipsOtherTypes) {
    struct Case {
        std::string members;
        std::optional<double> brightness;
        std::optional<double> strength;
        bool neutral;
    };
    const Case cases[] = {
        {R"("sceneBrightness":5,"filterStrength":-1)", 1.0, 0.0, true},
        {R"("sceneBrightness":0.1,"filterStrength":7.5)", 0.2, 1.0, true},
        {R"("sceneBrightness":"x","filterStrength":null)", std::nullopt, std::nullopt, true},
        {R"("neutralProjection":true)", std::nullopt, std::nullopt, true},
        {"", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        const auto profile = readCalibrationProfile(profileWith(c.members));
        ASSERT_TRUE(profile.has_value());
        EXPECT_EQ(profile->sceneBrightness, c.brightness);
        EXPECT_EQ(profile->filterStrength, c.strength);
        EXPECT_EQ(profile->neutralProjection, c.neutral);
    }
}

// Unlike the two numbers, neutralProjection is strict: 1 in place of true costs the whole profile.
// The mapping is required, and a fault inside it, such as radial 0.31 or text among the
// coefficients, is not repaired. Broken JSON and a top-level list also give an empty result, not
// an exception.
TEST(CalibrationProfile, RejectsAProfileAsAWhole) {
    const std::string cases[] = {
        profileWith(R"("neutralProjection":1)"),
        R"({"sceneBrightness":0.5})",
        R"({"mapping":{"h":[1,0,0,0,1,0,0,0,1],"radial":0.31,"aspect":1.5}})",
        R"({"mapping":{"h":[1,0,0,0,1,0,0,0,"1"],"radial":0,"aspect":1.5}})",
        R"([1,2,3])",
        R"({"mapping":)",
        "",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readCalibrationProfile(text).has_value());
    }
}

TEST(CalibrationProfile, WritesItsKeysInOrder) {
    CalibrationProfileValues values;
    values.mapping = ScreenMapping{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 1.5};
    values.camera = Json{{"deviceId", "cam"}, {"width", 1280}, {"height", 720}};
    values.viewport = {1920, 1080};
    values.verifiedAt = "2024-05-01T09:03:07.004512";
    const Json profile = buildCalibrationProfile(values);
    std::vector<std::string> keys;
    for (const auto& [key, value] : profile.items()) keys.push_back(key);
    // The order is not alphabetical, so the Json type has to keep the order of insertion; one that
    // sorts its keys would fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"sceneBrightness", "filterStrength", "neutralProjection", "version",
                                              "mapping", "camera", "viewportWidth", "viewportHeight", "widthCm",
                                              "meanPixels", "maxPixels", "verifiedAt"}));
    // No width was set above, yet its key is still written, with null as the value. The reader
    // must accept that null.
    EXPECT_TRUE(profile["widthCm"].is_null());
    // What is written reads back.
    EXPECT_TRUE(readCalibrationProfile(compactJson(profile)).has_value());
}

// The number is the time in microseconds modulo 1,000,000, without leading zeros: 1714554187000007
// leaves 7, hence "TVS7A". The given letter follows it. Two runs at the same offset within
// different seconds therefore share a number.
TEST(CalibrationBoard, RunTagsCarryTheMicrosecondsWithinTheSecond) {
    EXPECT_EQ(calibrationRunTag(1714554187000007, 'A'), "TVS7A");
    EXPECT_EQ(calibrationRunTag(1714554187999999, 'B'), "TVS999999B");
    EXPECT_EQ(calibrationRunTag(1714554187000000, 'M'), "TVS0M");
}

// With three points to a row, index 1 is the middle of the top row, index 3 starts the second row
// and index 8 is the bottom right corner.
TEST(CalibrationBoard, LayoutsRunRowByRowFromTheTopLeft) {
    ASSERT_EQ(fittingBoardLayout().size(), 9u);
    ASSERT_EQ(checkBoardLayout().size(), 9u);
    EXPECT_EQ(fittingBoardLayout()[1], (NormalisedPoint{0.5, 0.14}));
    EXPECT_EQ(fittingBoardLayout()[3], (NormalisedPoint{0.12, 0.5}));
    EXPECT_EQ(checkBoardLayout()[8], (NormalisedPoint{0.84, 0.82}));
}

}  // namespace
}  // namespace tarvona
