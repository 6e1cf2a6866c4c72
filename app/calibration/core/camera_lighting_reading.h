#pragma once

#include <chrono>

#include "engine/core/scheduler.h"

namespace tarvona {

// The camera's view of the projection area as the host measured it.
struct CameraLightingReading {
    double red95 = 0;            // 95th percentile of red, 0..255
    double clippedFraction = 0;  // share of clipped samples, 0..1
    double shiftMax = 0;         // largest brightness or colour shift
    // When the application built the reading, on the engine's monotonic clock;
    // it only ages the reading and is never stored or shown.
    Scheduler::TimePoint measuredAt;

    // True while fewer than 3500 whole milliseconds have passed since measuredAt.
    bool fresh(Scheduler::TimePoint now) const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - measuredAt).count() < 3500;
    }
};

}  // namespace tarvona
