#pragma once

#include "host/calibration/core/camera_mode_controls.h"
#include "host/diagnostics/core/detection_diagnostics.h"

namespace tarvona::host {

// The exposure modes of a V4L2 camera from its exposure-auto menu and the value
// read back. It adjusts exposure continuously when the menu offers the fully
// automatic or the aperture-priority item (the automatic mode of USB
// video-class cameras); the locked mode is the manual item, in which the
// exposure stays where it was set.
CameraExposureModes cameraExposureModes(CameraModeControls& controls);

}  // namespace tarvona::host
