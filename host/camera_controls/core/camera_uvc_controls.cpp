/*
 * Answers two requests on a USB camera's picture controls: a snapshot of those it can report and
 * the change of one. Both first pass openDevice, which checks the identifier, calls the opener
 * once and turns a failure into a status text. A change is then checked against a fresh reading of
 * the control, written, and answered with a new snapshot. The opened device is held in a local, so
 * each return path releases it.
 */
#include "host/camera_controls/core/camera_uvc_controls.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "host/camera_controls/core/camera_control_reading.h"

namespace tarvona::host {

namespace status = camera_controls_status;

namespace {

struct OpenedDevice {
    std::shared_ptr<CameraControlDevice> device;
    // An empty result, as for a malformed identifier, carries this status.
    const char* status = status::noUsbControls;
};

bool isUsbCameraId(const std::string& deviceId) {
    if (!deviceId.starts_with("0x") || deviceId.size() == 2) return false;
    std::uint64_t v = 0;
    const char* end = deviceId.data() + deviceId.size();
    const auto [rest, error] = std::from_chars(deviceId.data() + 2, end, v, 16);
    // Trailing characters stop the parse early and a number above 64 bits reports an error, so
    // both are refused.
    if (error != std::errc() || rest != end) return false;
    // 0x100020003 gives location 1, vendor 2 and product 3 and passes; 0x20003 has location 0 and
    // is refused.
    return v > 0xFFFFFFFFull && (v & 0xFFFF) != 0 && ((v >> 16) & 0xFFFF) != 0;
}

const char* openFailureStatus(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return status::disconnected;
        case EACCES:
        case EPERM:
            return status::notPermitted;
        case EBUSY:
            return status::busy;
        default:
            return status::noUsbControls;
    }
}

OpenedDevice openDevice(const std::string& deviceId, const CameraUVCControls::Opener& open) {
    if (!isUsbCameraId(deviceId)) return {};
    OpenedControlDevice opened = open();
    if (!opened.device) return {nullptr, openFailureStatus(opened.error)};
    return {std::move(opened.device), ""};
}

Json snapshotOf(const std::string& deviceId, CameraControlDevice& device) {
    Json controls = Json::array();
    for (const CameraControlDefinition& definition : cameraControlDefinitions) {
        if (const auto state = readCameraControl(device, definition)) controls.push_back(state->toJson());
    }
    // Taken before controls is moved into the reply, after which its contents cannot be relied on.
    const bool none = controls.empty();
    return {{"ok", true},
            {"deviceId", deviceId},
            {"backend", "uvc"},
            {"controls", std::move(controls)},
            {"status", none ? status::noControls : ""}};
}

Json refusal(const char* text) { return {{"ok", false}, {"status", text}}; }

}  // namespace

Json CameraUVCControls::snapshotForDeviceId(const std::string& deviceId, const Opener& open) {
    const OpenedDevice opened = openDevice(deviceId, open);
    if (!opened.device) {
        return {{"ok", false}, {"deviceId", deviceId}, {"controls", Json::array()}, {"status", opened.status}};
    }
    return snapshotOf(deviceId, *opened.device);
}

Json CameraUVCControls::setControl(const std::string& deviceId, std::string_view controlId, double value,
                                   const Opener& open) {
    const OpenedDevice opened = openDevice(deviceId, open);
    if (!opened.device) return refusal(opened.status);
    // NaN, infinity and fractions are refused here as bad values; a whole number outside the range
    // gets unavailable further down.
    if (!std::isfinite(value) || std::trunc(value) != value) return refusal(status::badValue);
    const CameraControlDefinition* definition = findCameraControl(controlId);
    if (!definition) return refusal(status::unavailable);
    CameraControlDevice& device = *opened.device;
    const std::optional<CameraControlState> state = readCameraControl(device, *definition);
    if (!state || !state->writable || !state->accepts(value)) return refusal(status::unavailable);

    // accepts() has checked the value against the range: it converts exactly.
    auto written = static_cast<std::int64_t>(value);
    // The dereference relies on accepts: it passed only a mode from the options, and those come
    // from exposureModeOptions.
    if (definition->kind == CameraControlKind::exposureMode) written = *menuItemOfExposureMode(written);
    if (!device.setValue(definition->v4l2Id, written)) return refusal(status::rejected);
    // All controls are read again, since a new exposure mode may change which others are writable.
    return snapshotOf(deviceId, device);
}

}  // namespace tarvona::host
