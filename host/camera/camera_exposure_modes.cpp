/*
 * Turns a V4L2 camera's exposure-auto control into mode flags, asking the controls object for its
 * menu items and then reading the current value back.
 */
#include "host/camera/camera_exposure_modes.h"

#include <linux/videodev2.h>

#include "host/calibration/camera_locks.h"

namespace tarvona::host {

CameraExposureModes cameraExposureModes(CameraModeControls& controls) {
    CameraExposureModes modes;
    // A camera without this control gets the default-constructed modes, and its menu and value are
    // not queried.
    if (!controls.hasControl(V4L2_CID_EXPOSURE_AUTO)) return modes;
    modes.continuousAutomatic = continuousExposureItem(controls).has_value();
    modes.lockable = controls.offersMenuItem(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL);
    modes.locked = controls.value(V4L2_CID_EXPOSURE_AUTO) == std::int64_t{V4L2_EXPOSURE_MANUAL};
    return modes;
}

}  // namespace tarvona::host
