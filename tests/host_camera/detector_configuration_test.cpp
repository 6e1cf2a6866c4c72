/*
 * Checks how raw detector settings become usable ones, with defaults for missing values, limits
 * for numbers out of range and fractions for percentages. It also checks which differences between
 * two capture requests make a restart necessary and which leave the running capture alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/camera/core/detector_configuration.h"

namespace tarvona::host {
namespace {

TEST(DetectorConfiguration, MissingValuesTakeTheDefaults) {
    const DetectorConfiguration c = resolveDetectorConfiguration({});
    EXPECT_EQ(c.capture, (CaptureRequest{1280, 720, 30, std::nullopt, std::nullopt}));
    EXPECT_EQ(c.thresholds.redThreshold, 0.72);
    EXPECT_EQ(c.thresholds.sensitivity, 0.58);
    EXPECT_EQ(c.thresholds.brightRiseMinimum, 14);
    EXPECT_EQ(c.thresholds.brightChromaRiseMinimum, 8);
    EXPECT_EQ(c.thresholds.minArea, 4);
    EXPECT_EQ(c.thresholds.maxArea, 4200);
    EXPECT_EQ(c.filterStrength, 0.5f);
    EXPECT_FALSE(c.restart);
}

TEST(DetectorConfiguration, ClampsEveryNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Holds a raw input and the full expected result, so each case also shows that the fields it
    // leaves unset keep their defaults.
    struct Case {
        const char* what;
        RawDetectorConfiguration raw;
        int minArea, maxArea, rise, chroma;
        float strength;
    };
    // maxArea is kept at least one above minArea: 5 and 3 give 5 and 6, and minArea 5000 lifts the
    // default 4200 to 5001. For that reason minArea stops at INT32_MAX - 1, where adding one still
    // fits. The rises are held to 4..40 and 2..20. NaN is treated in two ways: a rise falls back
    // to its default, while the strength becomes 0.
    const Case cases[] = {
        {"maxArea below minArea", {.minArea = 5, .maxArea = 3}, 5, 6, 14, 8, 0.5f},
        {"no maxArea above a large minArea", {.minArea = 5000}, 5000, 5001, 14, 8, 0.5f},
        {"areas truncated, minArea at least 1", {.minArea = -2.7, .maxArea = 10.9}, 1, 10, 14, 8, 0.5f},
        {"rises clamped high", {.brightRiseMinimum = 100, .brightChromaRiseMinimum = 21}, 4, 4200, 40, 20, 0.5f},
        {"rises clamped low", {.brightRiseMinimum = 3.9, .brightChromaRiseMinimum = -5}, 4, 4200, 4, 2, 0.5f},
        {"strength above 1", {.filterStrength = 1.7}, 4, 4200, 14, 8, 1.0f},
        {"strength below 0", {.filterStrength = -3}, 4, 4200, 14, 8, 0.0f},
        {"strength NaN", {.filterStrength = nan}, 4, 4200, 14, 8, 0.0f},
        {"huge areas stay in range", {.minArea = inf, .maxArea = 1e300}, INT32_MAX - 1, INT32_MAX, 14, 8, 0.5f},
        {"NaN rise keeps the default", {.brightRiseMinimum = nan}, 4, 4200, 14, 8, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DetectorConfiguration r = resolveDetectorConfiguration(c.raw);
        EXPECT_EQ(r.thresholds.minArea, c.minArea);
        EXPECT_EQ(r.thresholds.maxArea, c.maxArea);
        EXPECT_EQ(r.thresholds.brightRiseMinimum, c.rise);
        EXPECT_EQ(r.thresholds.brightChromaRiseMinimum, c.chroma);
        // Exact comparison works because 0, 0.5 and 1 have exact float values.
        EXPECT_EQ(r.filterStrength, c.strength);
    }
}

TEST(DetectorConfiguration, PercentagesBecomeFractions) {
    // The raw values count in percent, so 85 becomes 0.85, on the same scale as the default 0.72.
    const DetectorConfiguration c = resolveDetectorConfiguration({.redThreshold = 85, .sensitivity = 40});
    EXPECT_DOUBLE_EQ(c.thresholds.redThreshold, 0.85);
    EXPECT_DOUBLE_EQ(c.thresholds.sensitivity, 0.40);
    const DetectorConfiguration bad =
        resolveDetectorConfiguration({.redThreshold = std::numeric_limits<double>::infinity()});
    // An infinite percentage takes the default and is not clamped to an end of the range.
    EXPECT_EQ(bad.thresholds.redThreshold, 0.72);
}

TEST(DetectorConfiguration, RestartRules) {
    // Each variant below changes one field of its starting request, so a failing line points at
    // the field that was judged wrongly.
    const CaptureRequest base{1280, 720, 30, std::string("0x1"), std::string("Kamera")};
    CaptureRequest otherName = base;
    otherName.deviceName = "Inna";
    CaptureRequest noId = base;
    noId.deviceId.reset();
    CaptureRequest emptyId = base;
    emptyId.deviceId = "";
    CaptureRequest otherFps = base;
    otherFps.fps = 60;
    CaptureRequest noIdOtherName = noId;
    noIdOtherName.deviceName = "Inna";

    // Equal requests restart only if the capture is not running, the third argument, or if a
    // restart was asked for, the fourth.
    EXPECT_FALSE(needsCaptureRestart(base, base, true, false));
    EXPECT_TRUE(needsCaptureRestart(base, base, true, true));
    EXPECT_TRUE(needsCaptureRestart(base, base, false, false));
    EXPECT_FALSE(needsCaptureRestart(base, otherName, true, false));  // the name alone never restarts
    EXPECT_FALSE(needsCaptureRestart(noId, noIdOtherName, true, false));
    EXPECT_TRUE(needsCaptureRestart(base, noId, true, false));  // set against unset
    // An unset id and an empty one are different requests: the first leaves the choice to the name
    // or the first camera, the second matches no camera.
    EXPECT_TRUE(needsCaptureRestart(noId, emptyId, true, false));
    EXPECT_TRUE(needsCaptureRestart(base, otherFps, true, false));
}

}  // namespace
}  // namespace tarvona::host
