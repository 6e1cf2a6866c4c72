#pragma once

#include <memory>

#include "host/camera_controls/core/camera_control_device.h"
#include "host/camera/v4l2_io.h"

namespace tarvona::host {

// The controls of a V4L2 device opened for them alone (QUERYCTRL,
// QUERY_EXT_CTRL, QUERYMENU, G_CTRL, S_CTRL); the device is closed with the
// object, so a capture that closes its own descriptor meanwhile does not
// disturb a call.
class V4l2ModeControls : public CameraControlDevice {
public:
    V4l2ModeControls(std::shared_ptr<V4l2Io> io, int fd);
    ~V4l2ModeControls() override;
    V4l2ModeControls(const V4l2ModeControls&) = delete;
    V4l2ModeControls& operator=(const V4l2ModeControls&) = delete;

    bool hasControl(std::uint32_t id) override;
    bool offersMenuItem(std::uint32_t id, std::int64_t item) override;
    std::optional<std::int64_t> value(std::uint32_t id) override;
    bool setValue(std::uint32_t id, std::int64_t value) override;
    // Disabled and write-only controls are none; read-only and inactive map
    // onto the query's flags.
    std::optional<CameraControlQuery> query(std::uint32_t id) override;

private:
    std::shared_ptr<V4l2Io> _io;
    const int _fd;
};

}  // namespace tarvona::host
