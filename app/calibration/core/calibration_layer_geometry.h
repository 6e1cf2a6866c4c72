#pragma once

// Where the calibration layer draws what, in logical pixels of a layer W × H.
// Positions are given as fractions of the layer (x of its width, y of its
// height, (0, 0) at the top left).

#include "app/calibration/core/screen_mapping.h"

namespace tarvona::calibration_layer {

struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct Spot {
    double x = 0;
    double y = 0;
};

// The white square of a marker centred on position, with side 0.2·H.
Box markerSquare(NormalisedPoint position, double width, double height);
// How far the code lies inside its white square on every side: 0.014·H.
double markerInset(double height);
// The top-left corner of a marker's number: just below the square, 15 px left of its centre.
Spot markerNumberOrigin(NormalisedPoint position, double width, double height);

inline constexpr int markerNumberPixels = 14;
inline constexpr double crossSize = 30;
inline constexpr double ringSize = 16;
inline constexpr double ringStroke = 3;

// The box of an aiming cross centred on position.
Box crossBox(NormalisedPoint position, double width, double height);
// The box of the hit ring centred on the last hit.
Box ringBox(NormalisedPoint hit, double width, double height);

// The hit counter's font size: 0.045·H held to 28..64.
double counterPixelSize(double height);

// The top edge of an element h high at vertical alignment a (−1 top, 0 middle, +1 bottom).
double alignedTop(double alignment, double height, double elementHeight);

// The space kept between the hit test's control column and the top row of aiming crosses.
inline constexpr double crossRowGap = 8;
// The top edge of the hit test's control column, columnHeight high, in a layer
// height high: at vertical alignment −0.6, but never above the lower edge of the
// top row of aiming crosses plus the gap, so that its centred controls stay
// clear of the top middle cross.
double controlColumnTop(double height, double columnHeight);

// The darkening's opacity: 1 − brightness, held to 0..1 (NaN gives none).
double darkeningOpacity(double brightness);
// The grey level of the bright contrast half: brightness × 255 rounded, held to 0..255.
int contrastGreyLevel(double brightness);
// The brightness in whole percent, rounded, held to 0..100.
int brightnessPercent(double brightness);

}  // namespace tarvona::calibration_layer
