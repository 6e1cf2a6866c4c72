#pragma once

#include <cstdint>
#include <optional>

#include "host/calibration/core/camera_mode_controls.h"

namespace tarvona::host {

// The menu item of V4L2_CID_EXPOSURE_AUTO that keeps exposure adjusting on its
// own (fully automatic, else aperture priority, the automatic mode of USB
// video-class cameras); nothing when the camera offers neither.
std::optional<std::int64_t> continuousExposureItem(CameraModeControls& controls);

// The camera's mode switch after board readings, snapshots, mappings and the
// exposure check: the focus is locked when locked is true and continuous when
// it is false; exposure and white balance stay automatic. A camera whose id
// begins "0x" (a USB video-class camera, whose picture controls the user sets)
// is left as it is, and so is one whose controls could not be reached.
// Detector queue.
void setCameraLocks(const std::optional<SelectedCamera>& camera, bool locked);

}  // namespace tarvona::host
