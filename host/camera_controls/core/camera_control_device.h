#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/calibration/core/camera_mode_controls.h"

namespace tarvona::host {

// What a camera reports of one control (VIDIOC_QUERY_EXT_CTRL).
struct CameraControlQuery {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t step = 0;
    std::int64_t defaultValue = 0;
    bool readOnly = false;  // the camera takes no writes
    bool inactive = false;  // an automatic mode governs it now
};

// The picture controls of one open camera, by V4L2 control id: the mode
// controls and each control's range and flags.
class CameraControlDevice : public CameraModeControls {
public:
    // None when the camera lacks the control, reports it disabled or cannot
    // read it back.
    virtual std::optional<CameraControlQuery> query(std::uint32_t id) = 0;
};

// A camera's controls opened for one call: the device, or the errno that
// opening failed with (0 when the camera has no controls to open).
struct OpenedControlDevice {
    std::shared_ptr<CameraControlDevice> device;
    int error = 0;
};

}  // namespace tarvona::host
