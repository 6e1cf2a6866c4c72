#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/camera_controls/core/camera_control_device.h"
#include "host/camera/core/capture_format.h"
#include "host/camera/core/frame_source.h"

namespace tarvona::host {

// One camera as discovery finds it.
struct CameraInfo {
    std::string id;          // stable identifier the application selects it by
    std::string name;
    std::string deviceType;  // Polish kind text, or the system's own word
    std::string position = "unspecified";
    std::string modelId;
    bool connected = true;
    bool suspended = false;
    std::vector<CaptureFormat> formats;  // in the camera's order
    std::string handle;      // where the backend finds the camera again; never sent out
};

enum class CameraPermission { authorized, denied };

struct CameraDiscovery {
    std::vector<CameraInfo> cameras;
    CameraPermission permission = CameraPermission::authorized;
};

struct OpenedCamera {
    enum class Failure { none, cannotOpen, cannotReceive };
    std::unique_ptr<FrameSource> source;  // set exactly when failure is none
    Failure failure = Failure::none;
};

// The platform's cameras. Thread safe.
class CameraBackend {
public:
    virtual ~CameraBackend() = default;
    virtual CameraDiscovery discover() = 0;
    // The permission part of discover(), without describing the cameras.
    virtual CameraPermission permission() = 0;
    virtual OpenedCamera open(const CameraInfo& camera) = 0;
    // The format a camera is set to, read without streaming; none when unknown.
    virtual std::optional<ActiveTiming> activeTiming(const CameraInfo& camera) = 0;
    // The camera's focus, exposure and white-balance modes, opened for the
    // caller beside any running capture; none when the camera has no such
    // controls or cannot be opened.
    virtual std::shared_ptr<CameraModeControls> modeControls(const CameraInfo&) { return nullptr; }
    // The camera's picture controls, opened for one call beside any running
    // capture; a camera without them gives no device and error 0.
    virtual OpenedControlDevice pictureControls(const CameraInfo&) { return {}; }
};

// One camera that opens a source made by a factory: how tests and tools put the
// synthetic or recorded-frame source behind the bridge.
class SingleCameraBackend : public CameraBackend {
public:
    using Factory = std::function<std::unique_ptr<FrameSource>()>;
    SingleCameraBackend(CameraInfo camera, Factory factory);

    CameraDiscovery discover() override;
    CameraPermission permission() override { return CameraPermission::authorized; }
    OpenedCamera open(const CameraInfo& camera) override;
    std::optional<ActiveTiming> activeTiming(const CameraInfo& camera) override;

private:
    CameraInfo _camera;
    Factory _factory;
};

}  // namespace tarvona::host
