/*
 * Lets an allowed hit through once more than the clamped gap has passed: with a gap of 160 after
 * 1000, 1160 is refused, 1161 accepted.
 */
#include "app/calibration/core/laser_refractory_gate.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

bool LaserRefractoryGate::accept(bool allowed, std::int64_t nowMs, double minGapMs) {
    if (!allowed) return false;
    const double gap = std::isfinite(minGapMs) ? std::clamp(minGapMs, 40.0, 10000.0) : 160.0;
    if (_lastAcceptedMs && static_cast<double>(nowMs - *_lastAcceptedMs) <= gap) return false;
    _lastAcceptedMs = nowMs;
    return true;
}

}  // namespace tarvona
