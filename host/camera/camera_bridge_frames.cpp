// The road of a camera frame: intake and frame-rate report on the frame queue,
// one frame at a time into analysis, and laser detection with "laserHit".
#include "host/call_arguments.h"
#include "host/camera/camera_bridge.h"

namespace tarvona::host {
namespace {

// The camera a screen mapping was made for, read from its "camera" map: a
// value of another kind counts as absent.
CameraDescription mappedCamera(const std::optional<ChannelValue>& camera) {
    CameraDescription description;
    // Without a stored camera the description keeps its default values, and the comparison in
    // _detectLaser is made against those.
    if (!camera) return description;
    const CallArguments read(*camera);
    if (const std::string* id = read.text("deviceId")) description.deviceId = *id;
    description.width = read.integer("width");
    description.height = read.integer("height");
    return description;
}

ChannelValue laserHitMap(const LaserSpot& spot, double capturedAt, const LaserFrameResult& result) {
    return ChannelValue::map({
        {"x", spot.x},
        {"y", spot.y},
        {"area", spot.area},
        {"r", spot.r},
        {"g", spot.g},
        {"b", spot.b},
        {"timestamp", capturedAt},
        {"automaticModel", result.automaticModel},
        {"detector", std::string(result.detector)},
        {"sceneTimestamp", result.sceneTimestamp},
    });
}

}  // namespace

// Conversion is put off until a consumer asks, and its result is shared by the preview, the
// station and the detection of the same frame. It can be empty, so callers have to check it.
const std::optional<BgraFrame>& CameraBridge::AnalysedFrame::pixels() {
    if (!_converted) {
        _pixels = _converter.view(_frame);
        // Set whatever view() returned, so a frame that cannot be converted is not tried again by
        // the next consumer.
        _converted = true;
    }
    return _pixels;
}

// The slot holds one frame. If A, B and C arrive before the frame queue runs, A queues the intake,
// B and C each replace the waiting frame and queue one drop, and the intake then finds C: one
// frame taken, two drops counted.
void CameraBridge::_offerFrame(CapturedFrame frame) {
    // The newest frame wins: one still waiting for the frame queue is discarded as late.
    bool replaced;
    {
        std::lock_guard lock(_pendingLock);
        // Has to be read before the assignment and under the same lock, because afterwards the
        // slot is full in either case.
        replaced = _pendingFrame.has_value();
        _pendingFrame = std::move(frame);
    }
    // The intake queued for the replaced frame is still to come and will take this one, so a
    // second intake would find the slot empty.
    if (replaced) {
        _onFrameQueue([this] { _recordCameraDrop(1); });
        return;
    }
    _onFrameQueue([this] {
        std::optional<CapturedFrame> next;
        {
            std::lock_guard lock(_pendingLock);
            // The swap empties the slot, which makes the next offered frame queue a new intake.
            // The lock ends before the intake, so the camera's thread does not wait for it.
            next.swap(_pendingFrame);
        }
        if (next) _intakeFrame(std::move(*next));
    });
}

// Created at first use, without a lock, because _intakeFrame calls it on the frame queue. A call
// from another thread would need one.
BoundedFrameDispatcher& CameraBridge::_dispatcher() {
    if (!_frameDispatcher) {
        _frameDispatcher = std::make_unique<BoundedFrameDispatcher>(
            [this](std::function<void()> work) { _onDetectorQueue(std::move(work)); });
    }
    return *_frameDispatcher;
}

void CameraBridge::_intakeFrame(CapturedFrame frame) {
    const bool hasImage = frame.hasImage();
    // Each frame taken in is counted, along with whether it has an image. A rate comes back only
    // when a report is due, and the drop count is taken just then.
    if (const auto fps = _frameRateWindow.deliver(_clock.monotonicSeconds(), hasImage)) {
        _sendEvent("cameraFrameRate", ChannelValue::map({{"fps", *fps},
                                                         {"width", frame.width},
                                                         {"height", frame.height},
                                                         {"analysisDropped", _dispatcher().takeDropped()}}));
    }
    // The frame is recorded before analysis can refuse it, so a recording also holds frames that
    // were not analysed. One without an image gets a ticket without a number.
    const RecordingTicket ticket = hasImage ? _appendToRecording(frame) : RecordingTicket{_diagnosticRecorder, {}};
    // The frame moves into the work item, so after this line only the ticket may be used. A
    // refused frame is gone, and the ticket is enough to record its loss.
    const bool admitted = _dispatcher().submit(
        [this, frame = std::move(frame), ticket] { _processFrame(frame, ticket); });
    if (!admitted && ticket.recorder) _recordAnalysisDrop(ticket);
}

// Consumers are asked in a fixed order, and one that takes the frame ends its journey. The
// snapshot is the exception: it only looks at the frame, which then goes on to the board scan and
// the laser detection.
void CameraBridge::_processFrame(const CapturedFrame& captured, const RecordingTicket& ticket) {
    if (!captured.hasImage()) return;
    const double capturedAt =
        captureTime(_clock.monotonicSeconds(), _clock.wallSeconds(), captured.presentationSeconds);
    AnalysedFrame frame(captured, _converter);
    // The preview comes before the consumers that may take the frame, so the live picture goes on
    // during tuning and exposure work.
    if (_previewFrames->wanted()) {
        if (const auto& pixels = frame.pixels()) {
            _previewFrames->publish(pixels->pixels, pixels->width, pixels->height, pixels->stride);
        }
    }
    if (_stationTakesFrame(frame, capturedAt)) return;
    if (_exposureTakesFrame(frame)) return;
    _answerPendingSnapshot(frame);
    if (_boardScanTakesFrame(frame)) return;
    _detectLaser(frame, ticket, capturedAt);
}

// Without a screen map there is no detection at all, and so neither hits nor diagnostics reports.
void CameraBridge::_detectLaser(AnalysedFrame& frame, const RecordingTicket& ticket, double capturedAt) {
    if (!_screenMap) return;
    const CameraDescription camera{_session->heldCameraId().value_or("unknown"), frame.captured().width,
                                   frame.captured().height};
    // A mapping holds for one camera at one resolution. If it was made at 1280 × 720 and frames
    // now come at 1920 × 1080, its coordinates would be wrong, so it is dropped before any hit is
    // computed.
    if (camera != mappedCamera(_mappingCamera)) {
        // Later frames stop above until a new mapping comes: the event goes out once.
        _screenMap.reset();
        _sendEvent("calibrationInvalidated", "Zmieniła się kamera lub jej rozdzielczość.");
        return;
    }
    const std::optional<BgraFrame>& pixels = frame.pixels();
    if (!pixels) return;
    // Kept for the context of a diagnostics recording, which names the chroma of the last analysed
    // frame.
    _analysedChroma = pixels->chroma;
    // This reading decides whether a report is due, and the next one only times the detection.
    const double windowReading = _clock.monotonicSeconds();
    const double detectionStart = _clock.monotonicSeconds();
    const LaserFrameResult result =
        analyzeLaserFrame(*pixels, capturedAt, *_screenMap, _settings, _experiment, _detectors);
    // Clock seconds become milliseconds: a difference of 0.004 gives 4.
    const double milliseconds = (_clock.monotonicSeconds() - detectionStart) * 1000;
    // The report comes before the hit event, while the detectors still hold this frame's figures.
    _reportFrameAnalysis(frame, ticket, result, capturedAt, windowReading, milliseconds);
    if (const auto hit = result.hit()) _sendEvent("laserHit", laserHitMap(*hit, capturedAt, result));
}

void CameraBridge::_setLaserExperiment(const ChannelValue& arguments, Result result) {
    _onDetectorQueue([this, arguments, result] {
        const ChannelValue* mode = arguments.find("mode");
        // Only the text "local" selects the local detector. Anything else, a missing mode
        // included, means the reference detector.
        const bool local = mode && mode->asText() && *mode->asText() == "local";
        const ChannelValue* compare = arguments.find("compare");
        const bool comparing = compare && compare->asBool().value_or(false);
        // A change of detector or comparison starts from a clean memory with both pulse counts at
        // zero, so the two are counted over the same stretch. Switching only the preview below
        // keeps everything.
        if (local != _experiment.localSelected || comparing != _experiment.compareDetectors) {
            _resetDetectorMemory();
            _detectors.stationVision.pulse.forget();
            _detectors.comparisonReferencePulses = 0;
            _detectors.comparisonLocalPulses = 0;
        }
        _experiment.localSelected = local;
        _experiment.compareDetectors = comparing;
        const ChannelValue* preview = arguments.find("preview");
        _experiment.signalPreview = preview && preview->asBool().value_or(false);
        _reply(result, true);
    });
}

void CameraBridge::_setLaserFilterStrength(std::optional<double> strength, Result result) {
    _onDetectorQueue([this, strength, result] {
        // A missing strength means the middle value 0.5, while a given one is brought into range
        // first. The comparison thus sees the value that would really be set, and an unchanged one
        // costs the detector no memory.
        const float value = strength ? clampedFilterStrength(*strength) : 0.5f;
        LocalLaserDetector& local = _detectors.localDetector;
        if (value != local.filterStrength()) {
            local.setFilterStrength(value);
            local.reset();
        }
        _reply(result, true);
    });
}

}  // namespace tarvona::host
