// Calibration markers, board detection, camera snapshots and the exposure
// check: the channel side on the main thread, the requests themselves on the
// detector queue, where the frame analysis serves them.
#include <chrono>

#include "engine/main_thread.h"
#include "host/calibration/calibration_markers.h"
#include "host/calibration/camera_locks.h"
#include "host/call_arguments.h"
#include "host/camera/camera_bridge.h"

namespace tarvona::host {

namespace {

// Stands in an empty frame when the bytes made no picture, so a waiting request is still called
// for that frame. It is static because a reference to it is returned.
const BgraFrame& pixelsOrNone(const std::optional<BgraFrame>& pixels) {
    static const BgraFrame none;
    return pixels ? *pixels : none;
}

}  // namespace

// The bridge as the calibration requests see it. Detector queue.
class CameraBridge::CalibrationSide : public CalibrationHost {
public:
    explicit CalibrationSide(CameraBridge& bridge) : _bridge(bridge) {}

    Clock::time_point now() const override {
        const std::chrono::duration<double> seconds(_bridge._clock.monotonicSeconds());
        // Rounds fractional seconds to the nearest clock tick. The result counts from the zero of
        // monotonicSeconds, so compare it only with other values from now(). With nanosecond
        // ticks, 1.5 s becomes 1500000000.
        return Clock::time_point(std::chrono::round<Clock::duration>(seconds));
    }
    void runLater(std::chrono::milliseconds delay, std::function<void()> task) override {
        // Uses the bridge's delay helper, so a timer given in the options also drives the
        // calibration time-outs, and tasks due after closing has begun are dropped.
        _bridge._onDetectorQueueAfter(delay, std::move(task));
    }
    void postToMain(std::function<void()> task) override { postToMainThread(std::move(task)); }
    void sendEvent(const char* method, ChannelValue arguments) override {
        _bridge._sendEvent(method, std::move(arguments));
    }
    bool detectorRunning() const override { return _bridge._session->running(); }
    void startDetector() override { _bridge._startDetector(); }
    std::optional<SelectedCamera> selectedCamera() override { return _bridge._selectedCamera(); }
    ChannelValue cameraMetadata(const BgraFrame& frame) override {
        const auto camera = _bridge._session->selectedDevice(_bridge._request);
        // The size is that of the frame actually analysed, not the one requested from the camera.
        return ChannelValue::map({{"deviceId", camera ? camera->id : std::string("unknown")},
                                  {"width", static_cast<std::int64_t>(frame.width)},
                                  {"height", static_cast<std::int64_t>(frame.height)}});
    }
    void setCameraLocks(bool locked) override { _bridge._setCameraLocks(locked); }
    void resetLaserDetectors() override { _bridge._resetDetectorMemory(); }

private:
    CameraBridge& _bridge;
};

CalibrationRequests& CameraBridge::_calibrationRequests() {
    // Made at first use, on the detector queue. The side comes first because the requests take a
    // reference to it. Code that only asks whether something is pending tests _calibration itself
    // and so creates nothing.
    if (!_calibration) {
        _calibrationSide = std::make_unique<CalibrationSide>(*this);
        _calibration = std::make_unique<CalibrationRequests>(*_calibrationSide);
    }
    return *_calibration;
}

void CameraBridge::_calibrationMarkers(const MethodCall& call, Result result) {
    // Computed and answered within the call; it needs neither a camera nor the detector queue.
    const MethodResponse response = calibrationMarkersResponse(argumentMap(call.arguments));
    if (const auto* error = std::get_if<MethodError>(&response)) {
        result->error(error->code, error->message);
        return;
    }
    result->success(std::get<ChannelValue>(response));
}

void CameraBridge::_detectCalibrationBoard(const MethodCall& call, Result result) {
    // This refusal and the next go back through success with a failureReply, so the application
    // receives an ordinary reply and not a channel error.
    if (_backend->permission() != CameraPermission::authorized) {
        result->success(failureReply("Nadaj aplikacji dostęp do kamery."));
        return;
    }
    auto request = boardRequestOf(argumentMap(call.arguments));
    if (!request) {
        result->success(failureReply("Wymagana plansza z identyfikatorami."));
        return;
    }
    _onDetectorQueue([this, request = std::move(*request), result] {
        _calibrationRequests().board().start(request, [result](const ChannelValue& reply) { result->success(reply); });
    });
}

void CameraBridge::_cameraSnapshot(const MethodCall&, Result result) {
    _onDetectorQueue([this, result] {
        _calibrationRequests().snapshot().request([result](const ChannelValue& reply) { result->success(reply); });
    });
}

void CameraBridge::_prepareLaserExposure(const MethodCall& call, Result result) {
    const ChannelValue arguments = argumentMap(call.arguments);
    // The mapping is read before queueing, while the call's arguments are still there. A missing
    // or malformed one is passed on as none and does not stop the request.
    _onDetectorQueue([this, mapping = _screenMappingOf(arguments.find("mapping")), result] {
        _calibrationRequests().exposure().request(mapping,
                                                  [result](const ChannelValue& reply) { result->success(reply); });
    });
}

void CameraBridge::_startCancelCalibration() {
    _onDetectorQueue([this] { _calibrationRequests().cancel(); });
}

void CameraBridge::_finishExposure(const ChannelValue& reply) { _calibrationRequests().exposure().finish(reply); }

std::optional<SelectedCamera> CameraBridge::_selectedCamera() {
    // Looked up afresh from the current request on each call, so a change of camera is noticed.
    const auto camera = _session->selectedDevice(_request);
    if (!camera) return std::nullopt;
    return SelectedCamera{camera->id, _backend->modeControls(*camera)};
}

void CameraBridge::_setCameraLocks(bool locked) { setCameraLocks(_selectedCamera(), locked); }

bool CameraBridge::_hasPendingBoardDetection() const { return _calibration && _calibration->board().pending(); }

void CameraBridge::_abandonBoardDetection(const ChannelValue& reply) {
    // Also reached when only a screen mapping was set and no calibration was ever requested; the
    // request objects are then made here.
    CalibrationBoardDetection& board = _calibrationRequests().board();
    board.invalidate();
    board.finish(reply);
}

bool CameraBridge::_exposureTakesFrame(AnalysedFrame& frame) {
    // The pending check comes before pixels(), so a frame that no exposure check wants is not
    // converted for it. True claims the frame, even one without a picture.
    if (!_calibration || !_calibration->exposure().pending()) return false;
    _calibration->exposure().measure(pixelsOrNone(frame.pixels()));
    return true;
}

void CameraBridge::_answerPendingSnapshot(AnalysedFrame& frame) {
    // Returns nothing, unlike the exposure check and the board scan, so serving a snapshot does
    // not claim the frame.
    if (!_calibration || !_calibration->snapshot().pending()) return;
    _calibration->snapshot().serve(pixelsOrNone(frame.pixels()));
}

bool CameraBridge::_boardScanTakesFrame(AnalysedFrame& frame) {
    // The answer is fixed by whether a detection was pending before the scan. A frame counts as
    // taken even when the scan finds no board in it.
    if (!_calibration || !_calibration->board().pending()) return false;
    _calibration->board().scan(pixelsOrNone(frame.pixels()));
    return true;
}

}  // namespace tarvona::host
