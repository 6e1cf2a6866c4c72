/*
 * Supplies the live clocks and moves a monotonic buffer stamp onto the wall clock through the
 * frame's age.
 */
#include "host/camera/core/camera_clock.h"

#include <chrono>
#include <cmath>

namespace tarvona::host {

CameraClock CameraClock::system() {
    return {[] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
            [] { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }};
}

double captureTime(double monotonicNow, double wallNow, double presentationSeconds) {
    // Both values must share one time base. With now 100.0, stamp 99.95 and wall 5000.0 the result
    // is 4999.95; a stamp of 101.0 gives age -1, so 5000.0 is returned.
    const double age = monotonicNow - presentationSeconds;
    return wallNow - (std::isfinite(age) && age >= 0 && age < 3 ? age : 0.0);
}

}  // namespace tarvona::host
