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
    return pulse.observe(spot.has_value(), time);
}

}  // namespace tarvona
