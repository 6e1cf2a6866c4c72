/*
 * Drops state carried between frames; the station's background and the comparison counters stay.
 */
#include "host/camera_controls/core/forget_frame_history.h"

namespace tarvona::host {

void forgetFrameHistory(LaserDetectors& detectors) {
    detectors.localDetector.reset();
    detectors.spotTracker.forget();
    detectors.stationVision.pulse.forget();
}

}  // namespace tarvona::host
