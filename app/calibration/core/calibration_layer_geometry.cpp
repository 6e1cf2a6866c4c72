/*
 * Turns fractional positions and a brightness value into the pixel boxes, offsets and shades of
 * the calibration layer. The functions keep no state, and the control column takes its lower limit
 * from the check board's first row, so moving that row moves the column too.
 */
#include "app/calibration/core/calibration_layer_geometry.h"

#include <algorithm>
#include <cmath>

#include "app/calibration/core/calibration_board.h"
#include "engine/core/checked_convert.h"

namespace tarvona::calibration_layer {

Box markerSquare(NormalisedPoint position, double width, double height) {
    const double side = 0.2 * height;
    return {position.x * width - side / 2, position.y * height - side / 2, side, side};
}

double markerInset(double height) { return 0.014 * height; }

Spot markerNumberOrigin(NormalisedPoint position, double width, double height) {
    return {position.x * width - 15, position.y * height + 0.1 * height};
}

Box crossBox(NormalisedPoint position, double width, double height) {
    return {position.x * width - crossSize / 2, position.y * height - crossSize / 2, crossSize, crossSize};
}

Box ringBox(NormalisedPoint hit, double width, double height) {
    return {hit.x * width - ringSize / 2, hit.y * height - ringSize / 2, ringSize, ringSize};
}

double counterPixelSize(double height) { return std::clamp(0.045 * height, 28.0, 64.0); }

double alignedTop(double alignment, double height, double elementHeight) {
    // The free space is shared out: alignment −0.6 puts 0.2 of it above the element.
    return (1 + alignment) / 2 * (height - elementHeight);
}

double controlColumnTop(double height, double columnHeight) {
    // For height 1080 and a column of 200, alignment gives 176, but the crosses end at 194.4 + 15,
    // so with the gap the top is 217.4.
    const double topCrossRow = checkBoardLayout().front().y * height;
    return std::max(alignedTop(-0.6, height, columnHeight), topCrossRow + crossSize / 2 + crossRowGap);
}

double darkeningOpacity(double brightness) {
    // std::clamp would pass NaN through, hence the early exit.
    if (std::isnan(brightness)) return 0;
    return std::clamp(1 - brightness, 0.0, 1.0);
}

int contrastGreyLevel(double brightness) { return std::clamp(clampRound<int>(brightness * 255), 0, 255); }

int brightnessPercent(double brightness) { return std::clamp(clampRound<int>(brightness * 100), 0, 100); }

}  // namespace tarvona::calibration_layer
