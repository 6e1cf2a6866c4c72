#pragma once

#include <chrono>

namespace tarvona {

// The camera's view of the projection area as the host measured it.
struct CameraLightingReading {
    double red95 = 0;            // 95th percentile of red, 0..255
    double clippedFraction = 0;  // share of clipped samples, 0..1
    double shiftMax = 0;         // largest brightness or colour shift
    std::chrono::system_clock::time_point measuredAt;

    // True while fewer than 3500 whole milliseconds have passed since measuredAt.
    bool fresh(std::chrono::system_clock::time_point now) const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - measuredAt).count() < 3500;
    }
};

}  // namespace tarvona
