/*
 * Presents one fixed camera description as a whole backend and calls the factory for a frame
 * source on each open whose identifier matches.
 */
#include "host/camera/core/camera_backend.h"

namespace tarvona::host {

SingleCameraBackend::SingleCameraBackend(CameraInfo camera, Factory factory)
    : _camera(std::move(camera)), _factory(std::move(factory)) {}

CameraDiscovery SingleCameraBackend::discover() { return {{_camera}, CameraPermission::authorized}; }

OpenedCamera SingleCameraBackend::open(const CameraInfo& camera) {
    // Only the identifier is compared; the argument's other fields are ignored.
    if (camera.id != _camera.id) return {nullptr, OpenedCamera::Failure::cannotOpen};
    auto source = _factory();
    if (!source) return {nullptr, OpenedCamera::Failure::cannotOpen};
    return {std::move(source), OpenedCamera::Failure::none};
}

std::optional<ActiveTiming> SingleCameraBackend::activeTiming(const CameraInfo& camera) {
    if (camera.id != _camera.id || _camera.formats.empty() || _camera.formats.front().ranges.empty()) {
        return std::nullopt;
    }
    // The first range of the first format stands in for a live setting, its shortest duration
    // serving as both limits: a range of 1/30 to 1/5 s reports 1/30 twice.
    const CaptureFormat& format = _camera.formats.front();
    return ActiveTiming{format.width, format.height, format.ranges.front().minDuration,
                        format.ranges.front().minDuration};
}

}  // namespace tarvona::host
