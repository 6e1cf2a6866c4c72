/*
 * Answers the camera channel from one method handler: marker images come from the real generator,
 * changes of settings are accepted without being stored, and board readings are left open.
 */
#include "tools/qt/screenshot/scripted_camera_host.h"

#include "app/calibration/platform_camera_channel.h"
#include "host/calibration/calibration_markers.h"

namespace tarvona {

ScriptedCameraHost::ScriptedCameraHost() : _channel(PlatformCameraChannel::channelName, ChannelSide::host) {
    // The handler captures this, so the object must stay in place as long as the channel can call
    // it; instance() ensures that with a static.
    _channel.setMethodCallHandler([this](const MethodCall& call, std::shared_ptr<MethodResult> result) {
        if (call.method == "calibrationMarkers") {
            const MethodResponse response = host::calibrationMarkersResponse(call.arguments);
            if (const auto* value = std::get_if<ChannelValue>(&response)) return result->success(*value);
            if (const auto* error = std::get_if<MethodError>(&response)) {
                return result->error(error->code, error->message);
            }
            return result->notImplemented();
        }
        // Holding the result keeps the request pending, neither answered nor dropped.
        if (call.method == "detectCalibrationBoard") return _waitingReadings.push_back(result);
        if (call.method == "setScreenMapping" || call.method == "cancelCalibration") return result->success(true);
        if (call.method == "setLaserExperiment" || call.method == "setLaserFilterStrength") return result->success();
        result->notImplemented();
    });
}

ScriptedCameraHost& ScriptedCameraHost::instance() {
    static ScriptedCameraHost host;
    return host;
}

}  // namespace tarvona
