/*
 * Supplies the marker positions of the two calibration boards and the tag that names a run. No
 * check position coincides with a fitting position.
 */
#include "app/calibration/core/calibration_board.h"

namespace tarvona {
namespace {

// With y in the outer loop, the first three points share the top row.
std::vector<NormalisedPoint> grid(std::initializer_list<double> xs, std::initializer_list<double> ys) {
    std::vector<NormalisedPoint> points;
    for (double y : ys) {
        for (double x : xs) points.push_back({x, y});
    }
    return points;
}

}  // namespace

const std::vector<NormalisedPoint>& fittingBoardLayout() {
    static const std::vector<NormalisedPoint> layout = grid({0.12, 0.5, 0.88}, {0.14, 0.5, 0.86});
    return layout;
}

const std::vector<NormalisedPoint>& checkBoardLayout() {
    static const std::vector<NormalisedPoint> layout = grid({0.16, 0.46, 0.84}, {0.18, 0.46, 0.82});
    return layout;
}

std::string calibrationRunTag(std::int64_t epochMicroseconds, char boardLetter) {
    std::int64_t withinSecond = epochMicroseconds % 1000000;
    // The remainder of a negative time is negative: −1 becomes 999999.
    if (withinSecond < 0) withinSecond += 1000000;
    return "TVS" + std::to_string(withinSecond) + boardLetter;
}

}  // namespace tarvona
