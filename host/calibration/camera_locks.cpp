/*
 * Switches a camera's exposure, focus and white balance between automatic and held modes through
 * CameraModeControls. Each control is probed before it is written, so a camera lacking one still
 * gets the others. setCameraLocks holds focus at most, whereas lockStationModes holds all three;
 * calling the former afterwards puts exposure and white balance back to automatic.
 */
#include "host/calibration/camera_locks.h"

#include <linux/videodev2.h>

namespace tarvona::host {

std::optional<std::int64_t> continuousExposureItem(CameraModeControls& controls) {
    // The order is the preference: aperture priority is returned only when full automatic is not
    // offered.
    for (std::int64_t item : {std::int64_t{V4L2_EXPOSURE_AUTO}, std::int64_t{V4L2_EXPOSURE_APERTURE_PRIORITY}}) {
        if (controls.offersMenuItem(V4L2_CID_EXPOSURE_AUTO, item)) return item;
    }
    return std::nullopt;
}

void setCameraLocks(const std::optional<SelectedCamera>& camera, bool locked) {
    if (!camera || camera->id.starts_with("0x") || !camera->controls) return;
    CameraModeControls& controls = *camera->controls;
    // Runs whatever locked says, so a manual exposure left by lockStationModes ends here.
    if (const auto item = continuousExposureItem(controls)) controls.setValue(V4L2_CID_EXPOSURE_AUTO, *item);
    if (controls.hasControl(V4L2_CID_FOCUS_AUTO)) controls.setValue(V4L2_CID_FOCUS_AUTO, locked ? 0 : 1);
    if (controls.hasControl(V4L2_CID_AUTO_WHITE_BALANCE)) controls.setValue(V4L2_CID_AUTO_WHITE_BALANCE, 1);
}

bool exposureLockSupported(CameraModeControls& controls) {
    return controls.offersMenuItem(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL);
}

bool whiteBalanceLockSupported(CameraModeControls& controls) {
    return controls.hasControl(V4L2_CID_AUTO_WHITE_BALANCE);
}

bool exposureLocked(CameraModeControls& controls) {
    // A failed read gives an empty optional, which never equals the manual item, so it counts as
    // not locked.
    return exposureLockSupported(controls) &&
           controls.value(V4L2_CID_EXPOSURE_AUTO) == std::optional<std::int64_t>(V4L2_EXPOSURE_MANUAL);
}

bool whiteBalanceLocked(CameraModeControls& controls) {
    return whiteBalanceLockSupported(controls) &&
           controls.value(V4L2_CID_AUTO_WHITE_BALANCE) == std::optional<std::int64_t>(0);
}

namespace {

// Switches an automatic control to its manual setting and keeps the value it had reached.
void holdReachedValue(CameraModeControls& controls, std::uint32_t mode, std::int64_t manual, std::uint32_t value) {
    // Read before the switch, while the automatic control's value still stands. If the read fails,
    // the mode still becomes manual but no value is written.
    const auto reached = controls.value(value);
    controls.setValue(mode, manual);
    if (reached) controls.setValue(value, *reached);
}

}  // namespace

void lockStationModes(CameraModeControls& controls) {
    if (exposureLockSupported(controls)) {
        holdReachedValue(controls, V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL, V4L2_CID_EXPOSURE_ABSOLUTE);
    }
    if (whiteBalanceLockSupported(controls)) {
        holdReachedValue(controls, V4L2_CID_AUTO_WHITE_BALANCE, 0, V4L2_CID_WHITE_BALANCE_TEMPERATURE);
    }
    if (controls.hasControl(V4L2_CID_FOCUS_AUTO)) {
        holdReachedValue(controls, V4L2_CID_FOCUS_AUTO, 0, V4L2_CID_FOCUS_ABSOLUTE);
    }
}

}  // namespace tarvona::host
