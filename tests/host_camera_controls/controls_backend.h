#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include "host/camera/core/camera_backend.h"
#include "tests/host_camera_controls/fake_control_device.h"

namespace tarvona::host::testing {

// A camera backend whose picture controls are a fake device; everything else
// comes from the inner backend (a replay camera in the tests).
template <typename Device = FakeControlDevice>
class ControlsBackend : public CameraBackend {
public:
    ControlsBackend(std::shared_ptr<CameraBackend> inner, std::shared_ptr<Device> device)
        : device(std::move(device)), _inner(std::move(inner)) {}
    CameraDiscovery discover() override { return _inner->discover(); }
    CameraPermission permission() override { return CameraPermission::authorized; }
    OpenedCamera open(const CameraInfo& camera) override { return _inner->open(camera); }
    std::optional<ActiveTiming> activeTiming(const CameraInfo& camera) override { return _inner->activeTiming(camera); }
    OpenedControlDevice pictureControls(const CameraInfo&) override {
        ++opens;
        return {device, 0};
    }

    const std::shared_ptr<Device> device;
    std::atomic<int> opens{0};

private:
    std::shared_ptr<CameraBackend> _inner;
};

}  // namespace tarvona::host::testing
