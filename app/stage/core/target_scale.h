#pragma once

namespace tarvona {

// How large targets are drawn on the projected picture, so that a target at a
// chosen distance looks to the shooter as it would on a real range. The picture
// is taken as 16:9 with the given diagonal; both scales lie in 0.42..2.2 before
// the stage's own zoom multiplies them.

// Height of a 16:9 picture of that diagonal, in metres.
double projectedPictureHeightMeters(double screenDiagonalInches);

struct TargetScaleInputs {
    double screenDiagonalInches = 100.0;
    double shooterDistanceMeters = 5.0;  // from the shooter to the picture
    double zoom = 1.0;                   // the stage's stored target zoom
};

// The scale the builder stores with a stage: the picture taken as 1080 pixels high.
double targetScaleForPanel(const TargetScaleInputs& inputs, double targetDistanceMeters);

// The scale the projection stage draws with, for a stage area at most
// stageMaxHeight logical pixels high.
double targetScaleForDistance(const TargetScaleInputs& inputs, double stageMaxHeight, double targetDistanceMeters);

}  // namespace tarvona
