#pragma once

#include <optional>

#include "app/calibration/core/camera_lighting_reading.h"

namespace tarvona {

// What the camera's view of the projection leaves for the laser spot, worst first
// after the two cases without a measurement.
enum class LightingVerdict {
    uncalibrated,  // no valid reading and no mapping in force
    noReading,     // no valid reading although a mapping is in force
    tooBright,     // clipped share of 5 % or more
    brightAreas,   // clipped share of 1 % or more, or red95 above 220
    unsteady,      // brightness or colour shifts of 12 or more
    good,
};

// The reading that counts: one that exists and is fresh while a mapping is in
// force and no calibration runs; otherwise nothing.
std::optional<CameraLightingReading> validLightingReading(const std::optional<CameraLightingReading>& reading,
                                                          bool mapping, bool calibrating, Scheduler::TimePoint now);

LightingVerdict lightingVerdict(const std::optional<CameraLightingReading>& valid, bool mapping);

// The reading asks for less light on the screen (rather than a steadier camera).
bool tooMuchLight(const CameraLightingReading& reading);
// The picture's brightness or colour varies too much.
bool unsteadyPicture(const CameraLightingReading& reading);

}  // namespace tarvona
