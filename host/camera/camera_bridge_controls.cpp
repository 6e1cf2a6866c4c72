// USB camera picture controls on "tarvona_system/camera_controls": the checks
// against the running camera and the calibration on the detector queue, the
// device work on "tarvona.camera.controls", the reply on the main thread.
#include "engine/json_channel_value.h"
#include "host/calibration/calibration_board_detection.h"
#include "host/call_arguments.h"
#include "host/camera/camera_bridge.h"
#include "host/camera_controls/core/camera_uvc_controls.h"
#include "host/camera_controls/core/forget_frame_history.h"

namespace tarvona::host {

namespace status = camera_controls_status;

namespace {

// What the controls queue does for one call, with the camera the detector runs.
Json controlsReply(const MethodCall& call, const CameraInfo& camera, const std::shared_ptr<CameraBackend>& backend) {
    // The device is opened only if CameraUVCControls calls this. The lambda holds references to
    // the parameters, so it must not be kept beyond this function.
    const CameraUVCControls::Opener open = [&] { return backend->pictureControls(camera); };
    if (call.method == "getControls") return CameraUVCControls::snapshotForDeviceId(camera.id, open);
    const CallArguments read(call.arguments);
    const std::string* controlId = read.text("controlId");
    const auto value = read.real("value");
    // A control id that is not text or a value that is not a number is refused before the device
    // is opened.
    if (!controlId || !value) return {{"ok", false}, {"status", status::badRequest}};
    return CameraUVCControls::setControl(camera.id, *controlId, *value, open);
}

}  // namespace

// Unknown methods and a missing device id are answered at once. The other checks need the session,
// so they wait for the detector queue.
void CameraBridge::_handleHardware(const MethodCall& call, Result result) {
    if (call.method != "getControls" && call.method != "setControl") {
        result->notImplemented();
        return;
    }
    const std::string* deviceId = CallArguments(call.arguments).text("deviceId");
    if (!deviceId) {
        result->success(failureReply(status::chooseCamera));
        return;
    }
    _onDetectorQueue([this, call, id = *deviceId, result] {
        const std::optional<CameraInfo> camera = _session->selectedDevice(_request);
        // The id must name the selected camera and the capture must be running. A caller still
        // holding the id of an earlier camera is told "not running" and does not change the
        // present one.
        if (!camera || camera->id != id || !_session->running()) {
            _reply(result, failureReply(status::notRunning));
            return;
        }
        // An id without the 0x prefix belongs to a camera offering no such controls. That is an
        // ordinary answer, ok with an empty list, and not a failure.
        if (!id.starts_with("0x")) {
            _reply(result, ChannelValue::map({{"ok", true},
                                              {"deviceId", id},
                                              {"controls", ChannelValue::List{}},
                                              {"status", status::notUsb}}));
            return;
        }
        const bool setting = call.method == "setControl";
        // A change of picture would spoil a board detection or an exposure step under way, so
        // setting is refused meanwhile. Reading controls stays possible.
        if (setting && (_hasPendingBoardDetection() || (_calibration && _calibration->exposure().pending()))) {
            _reply(result, failureReply(status::calibrationPending));
            return;
        }
        // The camera is captured by value because the session may select another one before this
        // work runs.
        _hardwareQueue->async([this, call, camera = *camera, setting, result] {
            if (_closing) return;
            ChannelValue reply = channelValueFromJson(controlsReply(call, camera, _backend));
            // A read or a refused setting left the picture as it was, so the reply needs no detour
            // over the detector queue.
            if (!setting || reply.find("ok")->asBool() != true) {
                _reply(result, std::move(reply));
                return;
            }
            // The picture changed: the detectors' frame-to-frame memory is stale.
            _onDetectorQueue([this, reply = std::move(reply), result] {
                // The history is forgotten before the reply, so the caller hears of success only
                // when no stale comparison is left.
                forgetFrameHistory(_detectors);
                _reply(result, reply);
            });
        });
    });
}

}  // namespace tarvona::host
