/*
 * Checks how a target's drawn scale follows from the picture's height in metres, the stage's
 * height in pixels, the two distances and the zoom. The height is tested by itself first; the
 * table then covers the plain formula, its two limits and a stage without height.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/stage/core/target_scale.h"

namespace tarvona {
namespace {

TEST(TargetScale, PictureHeightOfASixteenByNinePicture) {
    // 100 inches across: 2.54 m diagonal, 9/√337 of it high.
    EXPECT_NEAR(projectedPictureHeightMeters(100.0), 1.2452635, 1e-6);
    EXPECT_NEAR(projectedPictureHeightMeters(40.0) * 2.5, projectedPictureHeightMeters(100.0), 1e-12);
}

// Scale grows with pixel height and with shooter distance over target distance. The second row has
// 900/1080 of the first row's pixels and 15/10 of its ratio, so 1.25 times its scale. At 5 m the
// formula gives 3 × 0.7576, about 2.273, hence the cap.
TEST(TargetScale, FormulasFollowDistanceRatioPictureHeightAndZoomWithinTheirLimits) {
    const struct {
        const char* what;
        TargetScaleInputs inputs;
        double pictureHeightPixels;
        double targetDistanceMeters;
        double expected;
    } cases[] = {
        {"15 m target, 5 m shooter, 100 in", {100.0, 5.0, 1.0}, 1080.0, 15.0, 0.7576294005},
        {"smaller stage area", {100.0, 5.0, 1.0}, 900.0, 10.0, 0.9470367506},
        {"zoom multiplies", {100.0, 5.0, 1.5}, 1080.0, 15.0, 0.7576294005 * 1.5},
        {"near target capped at 2.2", {100.0, 5.0, 1.0}, 1080.0, 5.0, 2.2},
        {"cap applies before the zoom", {40.0, 25.0, 0.5}, 1080.0, 5.0, 1.1},
        {"far target held at 0.42", {200.0, 3.0, 1.0}, 1080.0, 30.0, 0.42},
        {"floor applies before the zoom", {200.0, 3.0, 1.5}, 1080.0, 30.0, 0.63},
        {"no stage height yet", {100.0, 5.0, 1.0}, 0.0, 15.0, 0.42},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(targetScaleForDistance(c.inputs, c.pictureHeightPixels, c.targetDistanceMeters), c.expected, 1e-9)
            << c.what;
        if (c.pictureHeightPixels == 1080.0) {
            // The builder's scale takes the picture as 1080 pixels high.
            EXPECT_NEAR(targetScaleForPanel(c.inputs, c.targetDistanceMeters), c.expected, 1e-9) << c.what;
        }
    }
}

}  // namespace
}  // namespace tarvona
