/*
 * Runs one exposure check as a small state machine driven by camera frames. request switches the
 * camera to automatic exposure and stores the check's state; measure first waits for the exposure
 * to settle, then sets the camera locks, pauses and gathers the worst values of five frames.
 * finish is the common end for a verdict, a failure and the timeout, and replies are posted to the
 * main thread.
 */
#include "host/calibration/laser_exposure_check.h"

#include <linux/videodev2.h>

#include <algorithm>

#include "host/calibration/calibration_board_detection.h"
#include "host/calibration/camera_locks.h"

namespace tarvona::host {

LaserExposureCheck::LaserExposureCheck(CalibrationHost& host) : _host(host) {}

// Answers just the new caller and leaves a check that is already pending untouched.
void LaserExposureCheck::refuse(Reply reply, const char* status) {
    _host.postToMain([reply = std::move(reply), value = failureReply(status)] { reply(value); });
}

void LaserExposureCheck::request(std::optional<NativeScreenMapping> mapping, Reply reply) {
    const auto camera = _host.selectedCamera();
    if (_result || !mapping || !camera || !_host.detectorRunning()) {
        refuse(std::move(reply), "Kamera nie jest gotowa do pomiaru ekspozycji.");
        return;
    }
    CameraModeControls* controls = camera->controls.get();
    const auto automatic = controls ? continuousExposureItem(*controls) : std::nullopt;
    // Both modes are needed up front: automatic to find the exposure and manual to hold it.
    if (controls && (!automatic || !controls->offersMenuItem(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL))) {
        refuse(std::move(reply), "Kamera nie udostępnia automatycznego doboru i blokady ekspozycji.");
        return;
    }
    if (!controls || !controls->setValue(V4L2_CID_EXPOSURE_AUTO, *automatic)) {
        refuse(std::move(reply), "Nie można ustawić ekspozycji kamery.");
        return;
    }

    // State is stored after the camera has accepted the mode, so a refusal above leaves nothing
    // pending.
    _result = std::move(reply);
    _map = std::move(mapping);
    _camera = camera;
    _frames = 0;
    _worstRed = 0;
    _worstClipped = 0;
    _lastExposureValue.reset();
    _readyAt = _host.now() + settleTime;
    // Each check gets its own token, so a timer left from an earlier check cannot end this one.
    const std::uint64_t token = ++_token;
    _host.runLater(timeout, [this, alive = std::weak_ptr<bool>(_alive), token] {
        // The weak pointer is tested first, because the members may be read only while this object
        // exists.
        if (!alive.lock() || token != _token || !_result) return;
        _host.setCameraLocks(true);
        finish(failureReply("Brak stabilnych klatek do sprawdzenia ekspozycji."));
    });
}

// V4L2 does not report that the automatic exposure is still settling; the
// exposure value read back changing from one frame to the next tells it.
bool LaserExposureCheck::stillAdjusting() {
    if (!_camera || !_camera->controls) return false;
    const auto value = _camera->controls->value(V4L2_CID_EXPOSURE_ABSOLUTE);
    // A value that cannot be read counts as settled, which leaves the fixed settling time as the
    // only wait.
    if (!value) return false;
    // The first reading has nothing to be compared with and counts as changing, so settling takes
    // at least two frames.
    const bool changing = !_lastExposureValue || *_lastExposureValue != *value;
    _lastExposureValue = value;
    return changing;
}

void LaserExposureCheck::measure(const BgraFrame& frame) {
    if (!_map || _host.now() < _readyAt) return;
    // _frames at 0 means still settling; 1 means the locks were requested and measuring may start
    // after the pause.
    if (_frames == 0) {
        if (stillAdjusting()) return;
        _host.setCameraLocks(true);
        _frames = 1;
        _readyAt = _host.now() + focusPause;
        return;
    }
    if (!frame.isReadable()) return;
    const ExposureSample sample = sampleProjectedRed(frame, *_map);
    if (sample.samples < minimumSamples) {
        finish(failureReply("Za mało obrazu ekranu do sprawdzenia ekspozycji."));
        return;
    }
    _worstRed = std::max(_worstRed, sample.red95);
    _worstClipped = std::max(_worstClipped, sample.clippedFraction());
    // Counting starts at 1, so the fifth measured frame brings _frames to 6 and lets the verdict
    // through.
    if (++_frames < measuredFrames + 1) return;
    const ExposureVerdict verdict = exposureVerdict(_worstRed, _worstClipped);
    finish(ChannelValue::map({{"ok", verdict.ok},
                              {"red95", static_cast<std::int64_t>(_worstRed)},
                              {"clippedFraction", _worstClipped},
                              {"status", verdict.status}}));
}

void LaserExposureCheck::finish(const ChannelValue& reply) {
    if (!_result) return;
    // The callback is moved out and the state cleared before the reply is posted, so a repeated
    // finish does nothing. A moved-from function has no specified content, hence the explicit
    // nullptr.
    Reply callback = std::move(_result);
    _result = nullptr;
    ++_token;
    _map.reset();
    _camera.reset();
    _host.resetLaserDetectors();
    _host.postToMain([callback = std::move(callback), reply] { callback(reply); });
}

}  // namespace tarvona::host
