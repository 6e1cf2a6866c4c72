#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/calibration/core/screen_mapping.h"

namespace tarvona {

// The marker board on screen: its run tag, the 9 marker centres in screen points
// and the 9 PNG marker images from the host, in marker order.
struct CalibrationBoard {
    std::string tag;
    std::vector<NormalisedPoint> positions;
    std::vector<std::vector<std::uint8_t>> images;
};

// Marker centres row by row from the top left: the fitting board (A and M) and
// the independent check board (B and N).
const std::vector<NormalisedPoint>& fittingBoardLayout();
const std::vector<NormalisedPoint>& checkBoardLayout();

// "TVS" + the microseconds within the current second (no leading zeros) + the
// board letter: "A" automatic fitting, "B" automatic check, "M" manual fitting,
// "N" manual check.
std::string calibrationRunTag(std::int64_t epochMicroseconds, char boardLetter);

}  // namespace tarvona
