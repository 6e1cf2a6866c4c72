#pragma once

#include <memory>

#include "host/calibration/core/camera_mode_controls.h"
#include "host/camera/v4l2_io.h"

namespace tarvona::host {

// The mode controls of a V4L2 device opened for them alone (QUERYCTRL,
// QUERYMENU, G_CTRL, S_CTRL); the device is closed with the object.
class V4l2ModeControls : public CameraModeControls {
public:
    V4l2ModeControls(std::shared_ptr<V4l2Io> io, int fd);
    ~V4l2ModeControls() override;
    V4l2ModeControls(const V4l2ModeControls&) = delete;
    V4l2ModeControls& operator=(const V4l2ModeControls&) = delete;

    bool hasControl(std::uint32_t id) override;
    bool offersMenuItem(std::uint32_t id, std::int64_t item) override;
    std::optional<std::int64_t> value(std::uint32_t id) override;
    bool setValue(std::uint32_t id, std::int64_t value) override;

private:
    std::shared_ptr<V4l2Io> _io;
    const int _fd;
};

}  // namespace tarvona::host
