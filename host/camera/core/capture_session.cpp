/*
 * Runs one capture at a time through teardown, lookup, open, format choice, configuring and
 * streaming; a failed start leaves a status text and no held source. The source, held camera and
 * selected format are set together once configuring succeeds and cleared together by release. Each
 * start and stop raises a generation number, by which sourceEnded tells the current capture's end
 * from an earlier one's.
 */
#include "host/camera/core/capture_session.h"

namespace tarvona::host {
namespace capture_status {
namespace {

std::string formatText(std::int64_t width, std::int64_t height, std::int64_t fps) {
    return std::to_string(width) + "×" + std::to_string(height) + " @ " + std::to_string(fps) + " kl./s";
}

}  // namespace

std::string unavailableFormat(std::int64_t width, std::int64_t height, std::int64_t fps) {
    return "Wybrany format " + formatText(width, height, fps) + " nie jest dostępny. Wybierz inny format.";
}

std::string started(std::int64_t width, std::int64_t height, std::int64_t fps, const CaptureRequest& request) {
    std::string text = "Kamera uruchomiona: " + formatText(width, height, fps);
    // The request is added only when the camera settled on something else: asking for 1280×720 @
    // 30 and getting 25 shows 25 first and the 30 in brackets.
    if (width != request.width || height != request.height || fps != request.fps) {
        text += " (wybrano " + formatText(request.width, request.height, request.fps) + ")";
    }
    return text;
}

}  // namespace capture_status

CaptureSession::CaptureSession(std::shared_ptr<CameraBackend> backend) : _backend(std::move(backend)) {}

CaptureSession::~CaptureSession() { stop(); }

// Stops the source before destroying it and does nothing when none is held. Callers reset _running
// themselves; _selectedDuration keeps its old value, which goes unread while _selectedFormat is
// empty.
void CaptureSession::release() {
    if (_source) _source->stop();
    _source.reset();
    _heldCamera.reset();
    _selectedFormat.reset();
}

void CaptureSession::start(const CaptureRequest& request, const StartSteps& steps) {
    // Raised before the teardown, so an end reported for the old capture no longer matches.
    ++_generation;
    // The old source must go before the new open, which may name the same device. Clearing
    // _heldCamera also makes selectedDevice run a fresh discovery instead of answering from the
    // held copy.
    release();
    _running = false;
    if (steps.afterTeardown) steps.afterTeardown();

    const std::optional<CameraInfo> camera = selectedDevice(request);
    if (!camera || !camera->connected) {
        _status = capture_status::cannotOpen;
        return;
    }
    OpenedCamera opened = _backend->open(*camera);
    if (opened.failure != OpenedCamera::Failure::none || !opened.source) {
        _status = opened.failure == OpenedCamera::Failure::cannotReceive ? capture_status::cannotReceive
                                                                         : capture_status::cannotOpen;
        return;
    }
    const auto choice = chooseCaptureFormat(camera->formats, request.width, request.height, request.fps);
    if (!choice) {
        _status = capture_status::unavailableFormat(request.width, request.height, request.fps);
        return;
    }
    const CaptureFormat& format = camera->formats[choice->formatIndex];
    if (auto error = opened.source->configure(format, choice->duration)) {
        _status = capture_status::cannotSetFormat + *error;
        return;
    }
    // The session takes ownership only now; on the earlier returns the local variable destroys the
    // opened source.
    _source = std::move(opened.source);
    _heldCamera = camera;
    _selectedFormat = format;
    _selectedDuration = choice->duration;
    // The held camera can already be read in this step, while running() is still false.
    if (steps.beforeStreaming) steps.beforeStreaming();

    _running = _source->start(steps.callbacks ? steps.callbacks(_generation) : FrameSourceCallbacks{});
    if (!_running) {
        release();
        _status = capture_status::noPicture;
        return;
    }
    // The format is set a second time now that the source streams. A failure here ends the
    // capture, unlike in applySelectedCaptureTiming, which drops the error.
    if (auto error = _source->reapply(format, choice->duration)) {
        _running = false;
        release();
        _status = capture_status::cannotSetFormatAfterStart + *error;
        return;
    }
    applySelectedCaptureTiming();
    // The status is built from what the source reports as active, not from the chosen format, so a
    // rate the camera changed becomes visible.
    const ActiveTiming active = _source->active();
    _status = capture_status::started(active.width, active.height, rateOfDuration(active.minDuration), request);
}

void CaptureSession::stop() {
    ++_generation;
    release();
    _running = false;
}

bool CaptureSession::sourceEnded(std::uint64_t generation) {
    // The source check covers a matching generation with nothing held, as after a failed start or
    // a second report of the same end. The generation and the status are left as they are.
    if (generation != _generation || !_source) return false;
    release();
    _running = false;
    return true;
}

// Leaves running() and the status unchanged whatever reapply returns.
void CaptureSession::applySelectedCaptureTiming() {
    if (_source && _selectedFormat) _source->reapply(*_selectedFormat, _selectedDuration);
}

std::optional<std::string> CaptureSession::heldCameraId() const {
    if (!_heldCamera) return std::nullopt;
    return _heldCamera->id;
}

std::optional<CameraInfo> CaptureSession::selectedDevice(const CaptureRequest& request) {
    // The held camera is answered from the copy taken at its start, without discovery, so its
    // connected flag is as old as that start. Requests by name, or with neither identifier nor
    // name, go through discovery.
    if (request.deviceId && _heldCamera && _heldCamera->id == *request.deviceId) return _heldCamera;
    const CameraDiscovery discovery = _backend->discover();
    for (const CameraInfo& camera : discovery.cameras) {
        if (request.deviceId) {
            if (camera.id == *request.deviceId) return camera;
        } else if (!request.deviceName || camera.name == *request.deviceName) {
            return camera;
        }
    }
    return std::nullopt;
}

CaptureStateReport CaptureSession::captureState(const CaptureRequest& request) {
    CaptureStateReport report;
    report.requested = std::to_string(request.width) + "x" + std::to_string(request.height) + "@" +
                       std::to_string(request.fps);
    // Set before the lookup, so the early returns below still report whether a source is held.
    report.formatLocked = _source != nullptr;
    report.active = "0x0";
    const std::optional<CameraInfo> camera = selectedDevice(request);
    if (!camera) return report;
    std::optional<ActiveTiming> timing;
    // The open source knows its own timing; the backend is asked only when the request names a
    // camera this session does not hold.
    if (_source && _heldCamera && _heldCamera->id == camera->id) timing = _source->active();
    else timing = _backend->activeTiming(*camera);
    if (!timing) return report;
    report.active = std::to_string(timing->width) + "x" + std::to_string(timing->height);
    report.minFrameDuration = timing->minDuration.seconds();
    report.maxFrameDuration = timing->maxDuration.seconds();
    return report;
}

}  // namespace tarvona::host
