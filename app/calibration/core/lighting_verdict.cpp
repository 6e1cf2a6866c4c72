/*
 * Turns a camera reading into one verdict by testing its thresholds from worst to mildest.
 * validLightingReading first drops readings that do not count; lightingVerdict relies on that and
 * does not test freshness itself.
 */
#include "app/calibration/core/lighting_verdict.h"

namespace tarvona {

std::optional<CameraLightingReading> validLightingReading(const std::optional<CameraLightingReading>& reading,
                                                          bool mapping, bool calibrating, Scheduler::TimePoint now) {
    if (!mapping || calibrating || !reading || !reading->fresh(now)) return std::nullopt;
    return reading;
}

bool tooMuchLight(const CameraLightingReading& reading) {
    return reading.clippedFraction >= 0.01 || reading.red95 > 220;
}

bool unsteadyPicture(const CameraLightingReading& reading) { return reading.shiftMax >= 12; }

LightingVerdict lightingVerdict(const std::optional<CameraLightingReading>& valid, bool mapping) {
    if (!valid) return mapping ? LightingVerdict::noReading : LightingVerdict::uncalibrated;
    // Must precede tooMuchLight: a clipped share of 0.06 satisfies both tests, so in the other
    // order tooBright would never be returned.
    if (valid->clippedFraction >= 0.05) return LightingVerdict::tooBright;
    if (tooMuchLight(*valid)) return LightingVerdict::brightAreas;
    if (unsteadyPicture(*valid)) return LightingVerdict::unsteady;
    return LightingVerdict::good;
}

}  // namespace tarvona
