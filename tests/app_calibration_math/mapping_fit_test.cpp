/*
 * Checks the two fits that recover a camera-to-screen mapping from measured pairs: fitMapping,
 * which leaves the lens term at zero, and fitRadialMapping, which also searches for a radial
 * coefficient. Most tests start from a known mapping, generate exact pairs from it, disturb some
 * of them if needed and compare the fit with the truth. Accuracy is judged on the check grid,
 * whose points differ from those used for fitting. Input that cannot be fitted must end in
 * CalibrationFormatError with a given message.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/calibration/core/calibration_error.h"
#include "app/calibration/core/calibration_failure.h"
#include "app/calibration/core/mapping_fit.h"
#include "tests/app_calibration_math/mapping_fixture.h"

namespace tarvona {
namespace {

using testing::checkPairs;
using testing::fittingPairs;
using testing::jittered;
using testing::trueMapping;

constexpr double aspect169 = 16.0 / 9.0;
const PixelSize fullHd{1920, 1080};

// Runs fit and expects it to fail with message.
template <typename Fit>
void expectFormatError(Fit fit, const std::string& message) {
    // A fit that returns normally is reported as a failure, since otherwise the helper would pass
    // without having checked anything. Exceptions of other types travel on and fail the calling
    // test.
    try {
        fit();
        ADD_FAILURE() << "the fit succeeded";
    } catch (const CalibrationFormatError& e) {
        EXPECT_EQ(e.what(), message);
    }
}

void expectReproduces(const ScreenMapping& mapping, const std::vector<CalibrationPair>& pairs, double tolerance) {
    for (const auto& pair : pairs) {
        // Mapping without bounds keeps points that land slightly outside the screen from counting
        // as failures. The ASSERT below leaves only this helper, so the calling test continues
        // after it.
        const auto mapped = mapping.map(pair.camera, false);
        ASSERT_TRUE(mapped.has_value());
        EXPECT_NEAR(mapped->x, pair.screen.x, tolerance);
        EXPECT_NEAR(mapped->y, pair.screen.y, tolerance);
    }
}

// Four pairs give eight equations, just enough for the eight free coefficients once h[8] is fixed
// at 1. Nothing is left over to average, so the pairs must come back almost exactly.
TEST(FitMapping, FourExactPairsAreReproduced) {
    const std::vector<CalibrationPair> pairs{
        {{0.21, 0.18}, {0.1, 0.1}}, {{0.83, 0.22}, {0.9, 0.12}}, {{0.77, 0.86}, {0.88, 0.92}}, {{0.18, 0.79}, {0.08, 0.9}}};
    const ScreenMapping mapping = fitMapping(pairs, aspect169);
    ASSERT_EQ(mapping.h.size(), 9u);
    EXPECT_EQ(mapping.h[8], 1.0);
    EXPECT_EQ(mapping.radial, 0.0);
    EXPECT_EQ(mapping.aspect, aspect169);
    expectReproduces(mapping, pairs, 1e-9);
}

TEST(FitMapping, RecoversAPureHomography) {
    const ScreenMapping truth = trueMapping();
    const ScreenMapping mapping = fitMapping(fittingPairs(truth), aspect169);
    // A homography is defined only up to a common factor. Coefficients can be compared one by one
    // here because both the truth and the fit have h[8] equal to 1.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(mapping.h[i], truth.h[i], 1e-9) << "h" << i;
    expectReproduces(mapping, checkPairs(truth), 1e-9);
}

// The result must match the truth to 1e-9, so the two strays have to be left out entirely;
// averaging them in would shift the coefficients. Seven agreeing pairs of nine are enough, while
// the third stray leaves six and the fit is refused.
TEST(FitMapping, IgnoresTwoStrayReadingsOfNineButNotThree) {
    const ScreenMapping truth = trueMapping();
    std::vector<CalibrationPair> pairs = fittingPairs(truth);
    pairs[1].camera.x += 0.05;
    pairs[6].camera.y -= 0.04;
    const ScreenMapping mapping = fitMapping(pairs, aspect169);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(mapping.h[i], truth.h[i], 1e-9) << "h" << i;

    pairs[4].camera.x += 0.03;
    expectFormatError([&] { fitMapping(pairs, aspect169); },
                      "Odczyty są niespójne. Ustaw kamerę stabilnie i powtórz.");
}

// Points on one line do not determine a homography, however many there are, so nine and four of
// them give the same message. Three fail for their number, which is reported ahead of the fact
// that they are also on one line.
TEST(FitMapping, RefusesPointsOnOneLineAndTooFewPoints) {
    std::vector<CalibrationPair> line;
    for (int i = 0; i < 9; ++i) {
        const double t = 0.1 + 0.1 * i;
        line.push_back({{t, 0.2 + 0.5 * t}, {t, 1 - t}});
    }
    expectFormatError([&] { fitMapping(line, aspect169); }, "Odczyty są niespójne. Ustaw kamerę stabilnie i powtórz.");
    const std::vector<CalibrationPair> four(line.begin(), line.begin() + 4);
    expectFormatError([&] { fitMapping(four, aspect169); }, "Odczyty są niespójne. Ustaw kamerę stabilnie i powtórz.");
    const std::vector<CalibrationPair> three(line.begin(), line.begin() + 3);
    expectFormatError([&] { fitMapping(three, aspect169); }, "Za mało zmierzonych punktów");
}

// Compares the bytes of the doubles, which is stricter than ==: 0.0 and -0.0 count as different.
// The sizes are compared first so that memcmp stays within both arrays.
bool bitIdentical(const ScreenMapping& a, const ScreenMapping& b) {
    return a.h.size() == b.h.size() && std::memcmp(a.h.data(), b.h.data(), a.h.size() * sizeof(double)) == 0 &&
           std::memcmp(&a.radial, &b.radial, sizeof(double)) == 0;
}

TEST(FitMapping, TwoRunsAreBitIdentical) {
    auto pairs = jittered(fittingPairs(trueMapping(0.01)), 0.001);
    pairs[3].camera.x += 0.06;  // one stray reading makes the consensus choice matter
    EXPECT_TRUE(bitIdentical(fitMapping(pairs, aspect169), fitMapping(pairs, aspect169)));
    EXPECT_TRUE(bitIdentical(fitRadialMapping(pairs, aspect169), fitRadialMapping(pairs, aspect169)));
}

TEST(FitRadialMapping, RecoversACoefficientOnTheCoarseGrid) {
    // The coefficient is ten steps of 0.005, which is 0.05. The comparison below is exact, so the
    // finer search must not move away from a coarse value that already fits.
    const double k = 10 * 0.005;
    const ScreenMapping mapping = fitRadialMapping(fittingPairs(trueMapping(k)), aspect169);
    EXPECT_EQ(mapping.radial, k);
    expectReproduces(mapping, checkPairs(trueMapping(k)), 1e-9);
}

TEST(FitRadialMapping, FindsAnOffGridCoefficientWithinTheFineStep) {
    // This value lies between the coarse steps 0.050 and 0.055, so only a finer search gets within
    // 0.0005 of it. What error remains must still pass the acceptance limits for full HD.
    const double k = 0.0512;
    const ScreenMapping truth = trueMapping(k);
    const ScreenMapping mapping = fitRadialMapping(fittingPairs(truth), aspect169);
    EXPECT_NEAR(mapping.radial, k, 0.0005);
    const CalibrationError error = measure(mapping, checkPairs(truth), fullHd, std::nullopt);
    EXPECT_TRUE(error.acceptable(fullHd)) << error.meanPixels << " / " << error.maxPixels;
}

TEST(FitRadialMapping, TheLensTermLowersTheErrorOfADistortedCamera) {
    const ScreenMapping truth = trueMapping(0.03);
    const auto pairs = fittingPairs(truth);
    // The plain fit has to absorb the lens curvature into a homography. It must still succeed on
    // these pairs, only with a mean error more than ten times that of the radial fit.
    const CalibrationError without = measure(fitMapping(pairs, aspect169), checkPairs(truth), fullHd, std::nullopt);
    const CalibrationError with = measure(fitRadialMapping(pairs, aspect169), checkPairs(truth), fullHd, std::nullopt);
    EXPECT_GT(without.meanPixels, with.meanPixels * 10);
    EXPECT_GT(without.maxPixels, with.maxPixels);
}

TEST(FitRadialMapping, SearchesWithinItsLimits) {
    struct Case {
        double truth;
        double aspect;
        double lowest;
        double highest;
    };
    // 0.2 itself is tried, nothing beyond it; below about -0.0641 (16:9) or -0.096
    // (4:3) the corrected radius would stop growing, so those are never tried.
    const Case cases[] = {
        {0.2, 1.0, 0.2, 0.2},
        {0.25, 1.0, 0.19, 0.2},
        {-0.1, aspect169, -0.0641, 0.2},
        {-0.12, 4.0 / 3.0, -0.096, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.truth);
        const ScreenMapping mapping = fitRadialMapping(fittingPairs(trueMapping(c.truth, c.aspect)), c.aspect);
        EXPECT_GE(mapping.radial, c.lowest);
        EXPECT_LE(mapping.radial, c.highest);
    }
}

TEST(FitRadialMapping, NeedsNinePairs) {
    auto pairs = fittingPairs(trueMapping());
    pairs.pop_back();
    expectFormatError([&] { fitRadialMapping(pairs, aspect169); }, "Korekcja wymaga dziewięciu punktów");
}

TEST(FitRadialMapping, FailsWhenNoCoefficientFits) {
    auto pairs = fittingPairs(trueMapping());
    // Four camera points move onto the diagonal while their screen points stay, leaving only five
    // pairs that agree. The diagonal runs through the centre, so a radial correction keeps these
    // points on it and no coefficient can rescue them. The message is the radial fit's own, not
    // the one fitMapping gives for inconsistent readings.
    for (std::size_t i = 0; i < 4; ++i) pairs[i].camera = {0.1 * i + 0.1, 0.1 * i + 0.1};
    expectFormatError([&] { fitRadialMapping(pairs, aspect169); }, "Nie udało się dopasować korekcji");
}

}  // namespace
}  // namespace tarvona
