#include "host/calibration/camera_locks.h"

#include <linux/videodev2.h>

namespace tarvona::host {

std::optional<std::int64_t> continuousExposureItem(CameraModeControls& controls) {
    for (std::int64_t item : {std::int64_t{V4L2_EXPOSURE_AUTO}, std::int64_t{V4L2_EXPOSURE_APERTURE_PRIORITY}}) {
        if (controls.offersMenuItem(V4L2_CID_EXPOSURE_AUTO, item)) return item;
    }
    return std::nullopt;
}

void setCameraLocks(const std::optional<SelectedCamera>& camera, bool locked) {
    if (!camera || camera->id.starts_with("0x") || !camera->controls) return;
    CameraModeControls& controls = *camera->controls;
    if (const auto item = continuousExposureItem(controls)) controls.setValue(V4L2_CID_EXPOSURE_AUTO, *item);
    if (controls.hasControl(V4L2_CID_FOCUS_AUTO)) controls.setValue(V4L2_CID_FOCUS_AUTO, locked ? 0 : 1);
    if (controls.hasControl(V4L2_CID_AUTO_WHITE_BALANCE)) controls.setValue(V4L2_CID_AUTO_WHITE_BALANCE, 1);
}

}  // namespace tarvona::host
