#pragma once

#include "app/calibration/camera_device_info.h"
#include "app/calibration/core/laser_detection_settings.h"
#include "engine/channel_value.h"

namespace tarvona {

// The arguments of "configureLaserDetector", keys in the host's order: the
// camera, "restart", the format (left out for a camera that lists none; the host
// then takes its own), the detector settings rounded half away from zero, and the
// calibration's filter strength. The settings' name and scene red-pixel limit
// stay in the application.
ChannelValue laserDetectorConfiguration(const CameraDeviceInfo& camera, const CameraFormatInfo* format,
                                        const LaserDetectionSettings& settings, double filterStrength, bool restart);

}  // namespace tarvona
