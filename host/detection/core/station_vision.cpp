#include "host/detection/core/station_vision.h"

namespace tarvona {

void StationVision::analyze(const BgraFrame&, double) {
    // Without a learned profile and colour table no frame size is tuned.
    trusted = false;
    reason = noProfile;
}

bool StationVision::newPulse(const std::optional<LaserSpot>& spot, double time) {
    if (!active) return spot.has_value();
    if (backgroundFrames < 45) return false;
    if (spot) {
        const bool started = !pulseActive || time - lastSpotTime > 0.12;
        pulseActive = true;
        lastSpotTime = time;
        return started;
    }
    if (time - lastSpotTime > 0.05) pulseActive = false;
    return false;
}

void StationVision::forgetPulse() {
    pulseActive = false;
    lastSpotTime = -std::numeric_limits<double>::infinity();
}

}  // namespace tarvona
