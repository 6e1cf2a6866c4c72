#include "app/stage/core/target_scale.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

namespace {

constexpr double metresPerInch = 0.0254;
// A target face seen from the shooter's place takes this share of the distance
// ratio; the result is measured against the 290-pixel natural target box.
constexpr double apparentSizeFactor = 0.76;
constexpr double naturalBoxHeight = 290.0;
constexpr double smallestScale = 0.42;
constexpr double largestScale = 2.2;

double scaleForPixelHeight(const TargetScaleInputs& inputs, double pictureHeightPixels, double targetDistanceMeters) {
    const double ratio = inputs.shooterDistanceMeters * apparentSizeFactor / targetDistanceMeters;
    const double scale =
        pictureHeightPixels * ratio / projectedPictureHeightMeters(inputs.screenDiagonalInches) / naturalBoxHeight;
    return std::clamp(scale, smallestScale, largestScale) * inputs.zoom;
}

}  // namespace

double projectedPictureHeightMeters(double screenDiagonalInches) {
    // A 16:9 picture: height = diagonal × 9 / √(16² + 9²).
    return screenDiagonalInches * metresPerInch * 9.0 / std::sqrt(337.0);
}

double targetScaleForPanel(const TargetScaleInputs& inputs, double targetDistanceMeters) {
    return scaleForPixelHeight(inputs, 1080.0, targetDistanceMeters);
}

double targetScaleForDistance(const TargetScaleInputs& inputs, double stageMaxHeight, double targetDistanceMeters) {
    return scaleForPixelHeight(inputs, stageMaxHeight, targetDistanceMeters);
}

}  // namespace tarvona
