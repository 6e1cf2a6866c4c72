#pragma once

#include <functional>

namespace tarvona::host {

// The two clocks of the frame road, injectable so tests run it step by step:
// a monotonic clock in seconds (the time base of camera buffer timestamps) and
// the wall clock in seconds since 1970.
struct CameraClock {
    std::function<double()> monotonicSeconds;
    std::function<double()> wallSeconds;

    // steady_clock (CLOCK_MONOTONIC, as V4L2 stamps its buffers) and system_clock.
    static CameraClock system();
};

// When a frame was taken, in seconds since 1970: the wall time now less the
// frame's age, an age that is not finite or outside [0, 3) s counting as 0.
double captureTime(double monotonicNow, double wallNow, double presentationSeconds);

}  // namespace tarvona::host
