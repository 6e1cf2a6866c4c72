/*
 * Checks how the error of a calibration is measured and judged. The first test feeds ready-made
 * mean and maximum errors to acceptable, right at its limits. The others pass pairs of camera and
 * screen points through measure with an identity mapping, so the expected error is simply the
 * distance between the two points of a pair. Bad input to measure is expected to throw
 * CalibrationFormatError.
 */
#include <gtest/gtest.h>

#include "app/calibration/core/calibration_error.h"
#include "app/calibration/core/calibration_failure.h"
#include "tests/app_calibration_math/mapping_fixture.h"

namespace tarvona {
namespace {

// On 1920x1080 the limits are 0.003 and 0.006 of the height, 3.24 px for the mean and 6.48 px for
// the maximum. At a height of 480 the same fractions give only 1.44 and 2.88 px, so the floors
// decide. Either value above its limit is enough to refuse.
TEST(CalibrationError, AcceptanceLimitsAreInclusive) {
    struct Case {
        PixelSize viewport;
        double mean;
        double max;
        bool acceptable;
    };
    const PixelSize fullHd{1920, 1080};
    const PixelSize small{640, 480};
    const Case cases[] = {
        {fullHd, 0.003 * 1080, 0.006 * 1080, true},
        {fullHd, 0.003 * 1080, 0.006 * 1080 + 1e-9, false},
        {fullHd, 0.003 * 1080 + 1e-9, 0.006 * 1080, false},
        {small, 3, 5, true},  // the floors of 3 and 5 px on small viewports
        {small, 3, 5.0001, false},
        {small, 3.0001, 5, false},
    };
    for (const Case& c : cases) {
        // The leading :: is needed: inside tarvona a plain testing:: would find tarvona::testing,
        // which the fixture header declares.
        SCOPED_TRACE(::testing::Message() << c.viewport.width << "x" << c.viewport.height << " " << c.mean << "/" << c.max);
        EXPECT_EQ((CalibrationError{c.mean, c.max, std::nullopt}).acceptable(c.viewport), c.acceptable);
    }
}

TEST(CalibrationError, MeasuresInPhysicalPixelsAndCentimetres) {
    const ScreenMapping identity{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 1};
    std::vector<CalibrationPair> check;
    for (int i = 0; i < 5; ++i) check.push_back({{0.1 * i + 0.1, 0.5}, {0.1 * i + 0.1, 0.5}});
    check[0].screen.x += 0.01;   // 19.2 px on 1920
    check[1].screen.y += 0.01;   // 10.8 px on 1080
    // Two of the five pairs are off, by 19.2 and 10.8 px, so the mean is 30 / 5 = 6 px. With 1920
    // px spread over 200 cm that is 0.625 cm. Without a width there is no value in centimetres.
    const CalibrationError error = measure(identity, check, {1920, 1080}, 200.0);
    EXPECT_NEAR(error.maxPixels, 19.2, 1e-9);
    EXPECT_NEAR(error.meanPixels, (19.2 + 10.8) / 5, 1e-9);
    ASSERT_TRUE(error.meanCentimeters.has_value());
    EXPECT_NEAR(*error.meanCentimeters, 200.0 * error.meanPixels / 1920, 1e-12);
    EXPECT_FALSE(measure(identity, check, {1920, 1080}, std::nullopt).meanCentimeters.has_value());
}

TEST(CalibrationError, MeasureNeedsFiveMappablePairsAndAViewport) {
    const ScreenMapping identity{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 1};
    std::vector<CalibrationPair> check(5, {{0.5, 0.5}, {0.5, 0.5}});
    // Turns the outcome into text so that success and each failure message compare alike. Other
    // exception types are not caught and fail the test.
    const auto failure = [&](const std::vector<CalibrationPair>& pairs, PixelSize viewport) -> std::string {
        try {
            measure(identity, pairs, viewport, std::nullopt);
        } catch (const CalibrationFormatError& e) {
            return e.what();
        }
        return "measured";
    };
    EXPECT_EQ(failure(check, {1920, 1080}), "measured");
    EXPECT_EQ(failure({check.begin(), check.begin() + 4}, {1920, 1080}), "Brak niezależnego pomiaru");
    EXPECT_EQ(failure(check, {0, 1080}), "Brak niezależnego pomiaru");
    EXPECT_EQ(failure(check, {1920, 0}), "Brak niezależnego pomiaru");
    // One pair that cannot be mapped fails the whole measurement, with its own message; it is not
    // skipped and averaged over the remaining four.
    check[2].camera.x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(failure(check, {1920, 1080}), "Nieprawidłowe mapowanie");
}

}  // namespace
}  // namespace tarvona
