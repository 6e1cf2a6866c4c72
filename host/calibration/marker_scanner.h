#pragma once

#include <map>
#include <string_view>

#include "host/detection/core/bgra_frame.h"
#include "host/calibration/core/calibration_readings.h"

namespace tarvona::host {

// Finds the markers of one board in a camera frame.
class MarkerScanner {
public:
    virtual ~MarkerScanner() = default;
    // The centres of the markers "tag:0" .. "tag:<count-1>" seen in frame.
    virtual std::map<int, NormalisedPoint> read(const BgraFrame& frame, std::string_view tag, int count) = 0;
    // Forgets what earlier frames showed (a new board).
    virtual void reset() = 0;
};

}  // namespace tarvona::host
