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

// The locks of station tuning. Locking a mode on V4L2 switches its automatic
// control off (V4L2_CID_EXPOSURE_AUTO to V4L2_EXPOSURE_MANUAL,
// V4L2_CID_AUTO_WHITE_BALANCE and V4L2_CID_FOCUS_AUTO to 0) and writes back the
// value the automatic control had reached, read just before (exposure time,
// white-balance temperature, focus position), so the picture keeps its present
// look instead of jumping to an older manual setting. A camera supports a lock
// when it offers the manual exposure item or has the automatic control at all.
bool exposureLockSupported(CameraModeControls& controls);
bool whiteBalanceLockSupported(CameraModeControls& controls);
// Whether the lock is supported and in force now.
bool exposureLocked(CameraModeControls& controls);
bool whiteBalanceLocked(CameraModeControls& controls);
// Locks exposure, white balance and focus, each that the camera supports; a
// write the camera refuses is skipped.
void lockStationModes(CameraModeControls& controls);

}  // namespace tarvona::host
