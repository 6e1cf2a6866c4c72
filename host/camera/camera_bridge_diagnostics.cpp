// Camera diagnostics recordings (eight seconds of frames, analysis records, drops,
// the application's hit decisions and scene references, in a private folder) and
// the detectors' "laserDiagnostics" report about once a second.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/json_channel_value.h"
#include "host/camera/camera_bridge.h"
#include "host/camera/camera_exposure_modes.h"
#include "host/detection/core/recorded_detector.h"
#include "host/diagnostics/camera_diagnostic_recorder.h"

namespace tarvona::host {
namespace {

using SortedJson = CameraDiagnosticRecorder::SortedJson;

constexpr auto recordingLength = std::chrono::milliseconds(8000);
// A scene reference is at most 512 × 512 RGBA.
constexpr std::size_t largestSceneReference = 512 * 512 * 4;

SortedJson spotJson(const LaserSpot& spot) {
    return {{"x", spot.x}, {"y", spot.y}, {"area", spot.area}, {"r", spot.r}, {"g", spot.g}, {"b", spot.b}};
}

// The local detector's evidence picture as an 8-bit grey PNG; none when it has
// no picture or the PNG cannot be made.
std::optional<EvidenceMask> evidenceMask(const LocalLaserDetector& detector) {
    const std::optional<LaserEvidencePreview> preview = detector.makePreview();
    // QImage below reads width times height bytes from the cells without checking their number, so
    // a short buffer has to be turned away here.
    if (!preview || preview->width <= 0 || preview->height <= 0 ||
        preview->cells.size() < static_cast<std::size_t>(preview->width) * static_cast<std::size_t>(preview->height)) {
        return std::nullopt;
    }
    // The image borrows the cells, so the preview must outlive it. The line length is given
    // because QImage otherwise assumes lines padded to four bytes: a picture 6 wide would be read
    // as 8 bytes a line and come out slanted.
    const QImage image(preview->cells.data(), preview->width, preview->height, preview->width,
                       QImage::Format_Grayscale8);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image)) return std::nullopt;
    return EvidenceMask{{bytes.begin(), bytes.end()}, preview->width, preview->height};
}

}  // namespace

// The work moves between two queues: the frame queue owns _diagnosticRecorder, the detector queue
// supplies the context and the analysis records. The caller gets no answer until the recording is
// finished, unless it cannot begin.
void CameraBridge::_recordCameraDiagnostics(bool includeFrames, Result result) {
    _onFrameQueue([this, includeFrames, result] {
        // One recording at a time. A second request is answered with an error and leaves the
        // running one untouched.
        if (_diagnosticRecorder) {
            result->error("busy", "Zapis już trwa");
            return;
        }
        std::string error;
        auto recorder = CameraDiagnosticRecorder::create(std::filesystem::temp_directory_path(), includeFrames, &error);
        if (!recorder) {
            result->error("recording", error);
            return;
        }
        // From this point frames taken in on this queue join the recording. The context follows
        // separately, because the mapping, settings and detectors belong to the detector queue.
        _diagnosticRecorder = recorder;
        _onDetectorQueue([this, recorder] {
            // Without a calibration the mapping stays an empty object, so the key is present in
            // either case.
            SortedJson mapping = SortedJson::object();
            if (_screenMap) {
                mapping = {{"h", _screenMap->h()}, {"radial", _screenMap->radial()}, {"aspect", _screenMap->aspect()}};
            }
            recorder->recordContext({
                {"stationProfile", SortedJson(_detectors.stationVision.lastProfile)},
                {"camera", _mappingCamera ? channelValueToJson<SortedJson>(*_mappingCamera) : SortedJson::object()},
                {"requestedFPS", _request.fps},
                {"selectedDetector", _experiment.localSelected ? "local" : "reference"},
                {"compareDetectors", _experiment.compareDetectors},
                {"mapping", mapping},
                // What a replay needs to run the detectors as this run did.
                {"contextVersion", recordedContextVersion},
                {"thresholds", SortedJson(recordedThresholds(_settings))},
                {"filterStrength", _detectors.localDetector.filterStrength()},
                {"chroma", recordedChromaName(_analysedChroma)},
            });
        });
        _onDetectorQueueAfter(recordingLength, [this, recorder, result] {
            // The recorder is taken away on the frame queue, where _appendToRecording uses it, so
            // no frame can be added halfway through the removal.
            _onFrameQueue([this, recorder, result] {
                // From now on nothing reaches this recorder; the detector queue finishes it
                // after the analysis of every earlier frame has queued its record.
                if (_diagnosticRecorder == recorder) _diagnosticRecorder.reset();
                _onDetectorQueue([recorder, result] {
                    // finish hands over the summary through its callback, and that callback is
                    // what finally answers the request made at the start.
                    recorder->finish([result](SortedJson summary) {
                        result->success(channelValueFromJson(summary));
                    });
                });
            });
        });
    });
}

// Outside a recording, decisions are dropped without a word, so the application can report them
// without knowing whether one is running.
void CameraBridge::_recordDetectionDecision(const ChannelValue& decision) {
    if (_diagnosticRecorder) _diagnosticRecorder->recordDecision(channelValueToJson<SortedJson>(decision));
}

void CameraBridge::_recordSceneReference(const ChannelValue& arguments) {
    if (!_diagnosticRecorder || !arguments.isMap()) return;
    const ChannelValue* rgba = arguments.find("rgba");
    // The limit is 512 × 512 × 4 = 1,048,576 bytes. A reference of exactly that size is still
    // accepted, and a larger one is skipped, not cut.
    if (!rgba || !rgba->isBytes() || rgba->asBytes()->size() > largestSceneReference) return;
    // The pixels travel separately as bytes. They are blanked in a copy, so the JSON description
    // keeps the key without the whole picture in it.
    ChannelValue described = arguments;
    described.set("rgba", ChannelValue{});
    _diagnosticRecorder->recordReference(channelValueToJson<SortedJson>(described), *rgba->asBytes());
}

// The ticket binds a frame to the recorder that took it and to its number there. Analysis happens
// later on another queue, when _diagnosticRecorder may be empty or a different one, so the later
// steps use the ticket and not the member.
CameraBridge::RecordingTicket CameraBridge::_appendToRecording(const CapturedFrame& frame) {
    if (!_diagnosticRecorder) return {nullptr, std::nullopt};
    return {_diagnosticRecorder, _diagnosticRecorder->append(frame, frame.presentationSeconds)};
}

void CameraBridge::_recordAnalysisDrop(const RecordingTicket& ticket) {
    if (ticket.recorder) ticket.recorder->recordAnalysisDrop(ticket.frameNumber);
}

// A frame lost before intake has no ticket, so the loss is charged to whichever recording is
// running when this is called.
void CameraBridge::_recordCameraDrop(std::int64_t count) {
    if (_diagnosticRecorder) _diagnosticRecorder->recordCameraDrop(count);
}

// Must run on the detector queue right after analyzeLaserFrame, since it reads the pixel counts
// and reasons which that call left in the detectors. The next frame would replace them.
void CameraBridge::_reportFrameAnalysis(AnalysedFrame& frame, const RecordingTicket& ticket,
                                        const LaserFrameResult& result, double capturedAt, double windowReading,
                                        double detectionMilliseconds) {
    const LocalLaserDetector& local = _detectors.localDetector;
    const LaserSpotTracker& tracker = _detectors.spotTracker;
    const bool localSelected = result.detector == "local";
    // A ticket can hold a recorder but no frame number when the frame was not appended. Such a
    // frame gets no analysis record, as there is nothing to attach it to.
    if (ticket.recorder && ticket.frameNumber) {
        const auto& shift = tracker.globalColorShift();
        // The local detector has a single pixel count, so with it selected both pixel fields carry
        // the same number: 40 evidence pixels are written as 40 bright and 40 red.
        SortedJson record = {
            {"frame", *ticket.frameNumber},
            {"brightPixels", localSelected ? local.evidencePixels() : tracker.brightPixels()},
            {"redPixels", localSelected ? local.evidencePixels() : tracker.redPixels()},
            {"largestArea", result.largestArea},
            {"reason", std::string(result.reason)},
            {"globalColorShift", {shift[0], shift[1], shift[2]}},
            {"experiment",
             {{"selected", localSelected ? "local" : "reference"},
              {"referenceCandidate", result.referenceSpot.has_value()},
              {"localCandidate", result.localSpot.has_value()},
              {"referencePulse", result.referencePulse},
              {"localPulse", result.localPulse},
              {"referenceReason", std::string(tracker.lastReason())},
              {"localReason", std::string(local.reason())},
              {"milliseconds", detectionMilliseconds},
              {"localMilliseconds", local.milliseconds()}}},
        };
        if (result.spot) record["spot"] = spotJson(*result.spot);
        ticket.recorder->recordAnalysis(std::move(record));
    }
    // The frame is added before the window is tested, so it counts in the report it triggers. The
    // next window starts at the same reading the test used.
    _detectionDiagnostics.add(result, tracker, detectionMilliseconds);
    if (_detectionDiagnostics.due(windowReading)) {
        _sendLaserDiagnostics(frame, capturedAt, windowReading);
        _detectionDiagnostics.restart(windowReading);
    }
}

// Needs a screen map and converted pixels, because both are dereferenced without a check.
// _detectLaser makes sure of them before it comes here.
void CameraBridge::_sendLaserDiagnostics(AnalysedFrame& frame, double capturedAt, double windowReading) {
    std::optional<EvidenceMask> mask;
    // The evidence picture costs a PNG encoding, so it is made only when the experiment asks for a
    // preview.
    if (_experiment.signalPreview) mask = evidenceMask(_detectors.localDetector);
    // The later of the two times ends the interval, so it also covers the analysis just done: with
    // a start at 10.0, a reading of 11.0 and the clock now at 11.2, 1.2 seconds are reported.
    const LaserDiagnosticsState state{
        .elapsedSeconds = std::max(_clock.monotonicSeconds(), windowReading) - _detectionDiagnostics.start(),
        .capturedAt = capturedAt,
        .lighting = measureLighting(*frame.pixels(), *_screenMap),
        .exposure = _exposureModes(),
        .settings = _settings,
        .experiment = _experiment,
        .detectors = _detectors,
        .mask = std::move(mask),
    };
    _sendEvent("laserDiagnostics", channelValueFromJson(laserDiagnosticsPayload(_detectionDiagnostics, state)));
}

// Empty when no camera is held or its mode controls are not available. The report then goes out
// without exposure modes and does not fail.
std::optional<CameraExposureModes> CameraBridge::_exposureModes() {
    const std::optional<CameraInfo>& camera = _session->heldCamera();
    if (!camera) return std::nullopt;
    const std::shared_ptr<CameraModeControls> controls = _backend->modeControls(*camera);
    if (!controls) return std::nullopt;
    return cameraExposureModes(*controls);
}

void CameraBridge::_restartDetectionDiagnostics() {
    // Uses the monotonic clock, as the window readings in _detectLaser do. Wall time here would
    // make the two incomparable.
    _detectionDiagnostics.restartKeepingTimes(_clock.monotonicSeconds());
}

}  // namespace tarvona::host
