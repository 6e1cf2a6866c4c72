#pragma once

#include <memory>

#include "host/camera/core/camera_backend.h"
#include "host/camera/v4l2_io.h"

namespace tarvona::host {

// The machine's V4L2 capture devices as cameras: discovery by QUERYCAP,
// ENUM_FMT, ENUM_FRAMESIZES and ENUM_FRAMEINTERVALS (MJPEG and YUYV formats
// only), stable identifiers from sysfs, and opening for capture.
class V4l2Cameras : public CameraBackend {
public:
    explicit V4l2Cameras(std::shared_ptr<V4l2Io> io);

    // Every node that opens and captures video, one camera per identifier. A node
    // that refuses access is listed from sysfs without formats. Permission is
    // denied only when nodes exist and every one refuses with EACCES or EPERM.
    CameraDiscovery discover() override;
    CameraPermission permission() override;
    OpenedCamera open(const CameraInfo& camera) override;
    std::optional<ActiveTiming> activeTiming(const CameraInfo& camera) override;
    std::shared_ptr<CameraModeControls> modeControls(const CameraInfo& camera) override;
    OpenedControlDevice pictureControls(const CameraInfo& camera) override;

private:
    std::shared_ptr<V4l2Io> _io;
};

}  // namespace tarvona::host
