/*
 * Connects two method channels and the main window to the camera, calibration, recording and sound
 * code. A call on the camera channel is looked up by name in a table, whose handler answers at
 * once or queues work for the detector or frame queue. Tasks queued through the helpers check the
 * closing flag twice, and events posted to the main thread check a lifetime token, so late work is
 * dropped once the bridge shuts down. A real change of the window's placement discards the screen
 * mapping and any pending board detection.
 */
#include "host/camera/camera_bridge.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <array>
#include <string_view>

#include "engine/main_thread.h"
#include "host/call_arguments.h"
#include "host/audio/speech_synthesizer.h"
#include "host/audio/training_sounds.h"
#include "host/camera/v4l2_cameras.h"
#include "host/diagnostics/camera_diagnostic_recorder.h"

namespace tarvona::host {

CameraBridge::CameraBridge(QWidget* window, CameraBridgeOptions options)
    : _detectorTimer(std::move(options.detectorTimer)),
      _window(window),
      _clock(std::move(options.clock)),
      _backend(options.backend ? std::move(options.backend) : std::make_shared<V4l2Cameras>(systemV4l2Io())) {
    // Station vision takes its wall time from the bridge's clock, so a clock given in the options
    // drives it too.
    _detectors.stationVision.clock = _clock.wallSeconds;
    AudioOutput& sound = options.soundOutput ? *options.soundOutput : AudioOutput::shared();
    _speechSynthesizer = std::make_unique<SpeechSynthesizer>(sound);
    _trainingSounds = std::make_unique<TrainingSounds>(sound, *_speechSynthesizer);
    _hardwareQueue = std::make_unique<SerialQueue>("tarvona.camera.controls");
    _session = std::make_unique<CaptureSession>(_backend);
    _detectorQueue = std::make_unique<SerialQueue>("tarvona.laser.detector");
    _frameQueue = std::make_unique<SerialQueue>("tarvona.camera.frames");

    // The handlers are set only after the queues and the session exist, because a call may need
    // them at once.
    _channel.setMethodCallHandler([this](const MethodCall& call, Result result) { _handle(call, std::move(result)); });
    _hardwareChannel.setMethodCallHandler(
        [this](const MethodCall& call, Result result) { _handleHardware(call, std::move(result)); });

    if (_window) {
        _window->installEventFilter(this);
        // The window may have no native handle yet. This then does nothing, and eventFilter tries
        // again on Show or WinIdChange.
        _watchScreenChanges();
    }
}

CameraBridge::~CameraBridge() {
    // From here the queue helpers refuse new tasks, and tasks they queued earlier skip their body.
    // The sync calls below go straight to the queues and so still run.
    _closing = true;
    _channel.setMethodCallHandler({});
    _hardwareChannel.setMethodCallHandler({});
    // A control call under way may still queue its detector reset.
    _hardwareQueue->sync([] {});
    // Stop the capture first: its thread posts to the frame queue.
    _detectorQueue->sync([this] { _session->stop(); });
    // On a serial queue an empty sync returns once everything queued before it has finished.
    _frameQueue->sync([] {});
    _detectorQueue->sync([] {});
    // The queues are reset here, while the other members still exist. Members declared after them,
    // such as _session and _converter, would otherwise be destroyed first, with queue threads
    // still there to use them.
    _frameQueue.reset();
    _detectorQueue.reset();
    _hardwareQueue.reset();
}

void CameraBridge::waitUntilIdle() {
    std::shared_ptr<CameraDiagnosticRecorder> recorder;
    // The recorder pointer belongs to the frame queue, so it is copied there. The shared copy
    // keeps the recorder alive for the wait below even if the recording ends meanwhile.
    _frameQueue->sync([this, &recorder] { recorder = _diagnosticRecorder; });
    _detectorQueue->sync([] {});
    if (recorder) recorder->waitUntilWritten();
}

void CameraBridge::previewConnectionsChanged() {
    _onDetectorQueue([this] { _applySelectedCaptureTiming(); });
    _onDetectorQueueAfter(std::chrono::milliseconds(300), [this] { _applySelectedCaptureTiming(); });
}

void CameraBridge::_onDetectorQueue(std::function<void()> task) {
    if (_closing) return;
    _detectorQueue->async([this, task = std::move(task)] {
        // Checked again because closing may have begun between queueing and running.
        if (!_closing) task();
    });
}

void CameraBridge::_onFrameQueue(std::function<void()> task) {
    if (_closing) return;
    _frameQueue->async([this, task = std::move(task)] {
        if (!_closing) task();
    });
}

void CameraBridge::_onDetectorQueueAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    if (_closing) return;
    // The queue's own timer runs the task on the detector queue already. A timer from the options
    // may fire on another thread, so its callback has to go through _onDetectorQueue.
    if (!_detectorTimer) {
        _detectorQueue->asyncAfter(delay, [this, task = std::move(task)] {
            if (!_closing) task();
        });
        return;
    }
    _detectorTimer(delay, [this, alive = std::weak_ptr<int>(_lifetime), task = std::move(task)] {
        if (alive.lock()) _onDetectorQueue(task);
    });
}

void CameraBridge::_reply(Result result, ChannelValue value) {
    // The task holds the result and the value but not the bridge, so a reply already posted is
    // still delivered after the bridge is gone.
    postToMainThread([result = std::move(result), value = std::move(value)] { result->success(value); });
}

void CameraBridge::_sendEvent(const char* method, ChannelValue arguments) {
    // The bridge is destroyed on the main thread too, so it cannot disappear between the token
    // check and the call. method is kept as a bare pointer until then; pass a string literal or
    // other text that lasts.
    postToMainThread([this, alive = std::weak_ptr<int>(_lifetime), method, arguments = std::move(arguments)] {
        if (alive.lock()) _channel.invokeMethod(method, arguments);
    });
}

void CameraBridge::_handle(const MethodCall& call, Result result) {
    using Handler = void (*)(CameraBridge&, const MethodCall&, Result);
    // In the order the methods are tested; the names are exact.
    static const std::array<std::pair<std::string_view, Handler>, 24> table{{
        {"setLaserExperiment",
         [](CameraBridge& b, const MethodCall& c, Result r) { b._setLaserExperiment(argumentMap(c.arguments), r); }},
        {"setLaserFilterStrength",
         [](CameraBridge& b, const MethodCall& c, Result r) {
             b._setLaserFilterStrength(CallArguments(c.arguments).real("strength"), r);
         }},
        {"listDevices", [](CameraBridge& b, const MethodCall&, Result r) { b._listDevices(r); }},
        {"cameraCaptureState", [](CameraBridge& b, const MethodCall&, Result r) { b._cameraCaptureState(r); }},
        {"listDisplays", [](CameraBridge& b, const MethodCall&, Result r) { b._listDisplays(r); }},
        {"requestPermission", [](CameraBridge& b, const MethodCall&, Result r) { b._requestPermission(r); }},
        {"configureLaserDetector",
         [](CameraBridge& b, const MethodCall& c, Result r) { b._configureLaserDetector(c.arguments, r); }},
        {"prepareLaserExposure", [](CameraBridge& b, const MethodCall& c, Result r) { b._prepareLaserExposure(c, r); }},
        {"beginStationTuning",
         [](CameraBridge& b, const MethodCall& c, Result r) { b._beginStationTuning(argumentMap(c.arguments), r); }},
        {"lockStationExposure", [](CameraBridge& b, const MethodCall&, Result r) { b._lockStationExposure(r); }},
        {"measureStationPattern",
         [](CameraBridge& b, const MethodCall& c, Result r) { b._measureStationPattern(argumentMap(c.arguments), r); }},
        {"finishStationTuning",
         [](CameraBridge& b, const MethodCall& c, Result r) { b._finishStationTuning(argumentMap(c.arguments), r); }},
        {"sceneReference",
         [](CameraBridge& b, const MethodCall& c, Result r) {
             // Answered before the picture is checked, so arguments without "rgba" bytes also get
             // success and are then dropped.
             r->success();
             const ChannelValue* rgba = c.arguments.find("rgba");
             if (!rgba || !rgba->isBytes()) return;
             // Both tasks capture the arguments by value, since the call may be gone when they
             // run.
             b._onDetectorQueue([&b, arguments = c.arguments] { b._addSceneReference(arguments); });
             b._onFrameQueue([&b, arguments = c.arguments] { b._recordSceneReference(arguments); });
         }},
        {"cancelStationTuning",
         [](CameraBridge& b, const MethodCall&, Result r) {
             // The reply waits until the tuning has been cancelled, and goes through _reply
             // because this task is not on the main thread.
             b._onDetectorQueue([&b, r] {
                 b._cancelStationTuning();
                 b._reply(r, true);
             });
         }},
        {"calibrationMarkers", [](CameraBridge& b, const MethodCall& c, Result r) { b._calibrationMarkers(c, r); }},
        {"cameraSnapshot", [](CameraBridge& b, const MethodCall& c, Result r) { b._cameraSnapshot(c, r); }},
        {"recordCameraDiagnostics",
         [](CameraBridge& b, const MethodCall& c, Result r) {
             // A missing entry or one that is not a boolean counts as true; only an explicit false
             // leaves the frames out.
             const ChannelValue* include = c.arguments.find("includeFrames");
             b._recordCameraDiagnostics(include ? include->asBool().value_or(true) : true, r);
         }},
        {"recordDetectionDecision",
         [](CameraBridge& b, const MethodCall& c, Result r) {
             if (!c.arguments.isMap()) {
                 r->error("argument", "Brak decyzji detektora");
                 return;
             }
             b._onFrameQueue([&b, decision = c.arguments] { b._recordDetectionDecision(decision); });
             // Success means that the decision was handed to the frame queue, not that it has been
             // recorded.
             r->success(true);
         }},
        {"setScreenMapping", [](CameraBridge& b, const MethodCall& c, Result r) { b._setScreenMapping(c.arguments, r); }},
        {"cancelCalibration",
         [](CameraBridge& b, const MethodCall&, Result r) {
             b._startCancelCalibration();
             r->success(true);
         }},
        {"detectCalibrationBoard",
         [](CameraBridge& b, const MethodCall& c, Result r) { b._detectCalibrationBoard(c, r); }},
        {"speakCommand", [](CameraBridge& b, const MethodCall& c, Result r) { b._speakCommand(c, r); }},
        {"playTrainingSound", [](CameraBridge& b, const MethodCall& c, Result r) { b._playTrainingSound(c, r); }},
        {"stopLaserDetector", [](CameraBridge& b, const MethodCall&, Result r) { b._stopLaserDetector(r); }},
    }};
    // The table's size is written out, so a new entry must raise it. A size above the number of
    // entries would leave some with an empty name and a null handler, which a call with an empty
    // name would reach.
    for (const auto& [name, handler] : table) {
        if (call.method == name) {
            handler(*this, call, std::move(result));
            return;
        }
    }
    result->notImplemented();
}

// --- Window observers.

bool CameraBridge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize: _windowChanged(); break;
            case QEvent::Show:
            case QEvent::WinIdChange: _watchScreenChanges(); break;
            default: break;
        }
    }
    // The base filter returns false, so the window still receives the events observed here.
    return QObject::eventFilter(watched, event);
}

void CameraBridge::_watchScreenChanges() {
    QWindow* handle = _window ? _window->windowHandle() : nullptr;
    // The mark sits on the native window itself. Repeated Show events therefore connect only once,
    // while a replaced handle starts unmarked and gets its own connection.
    if (!handle || handle->property("tarvonaScreenWatched").toBool()) return;
    handle->setProperty("tarvonaScreenWatched", true);
    connect(handle, &QWindow::screenChanged, this, [this] { _windowChanged(); });
}

std::optional<WindowPlacement> CameraBridge::_windowPlacement() const {
    if (!_window) return std::nullopt;
    const QRect frame = _window->geometry();
    WindowPlacement placement{static_cast<double>(frame.x()), static_cast<double>(frame.y()),
                              static_cast<double>(frame.width()), static_cast<double>(frame.height()), std::nullopt};
    // The screen's identity is its "id" in "listDisplays": its place in the list.
    const int index = QGuiApplication::screens().indexOf(_window->screen());
    // indexOf gives -1 for a screen that is not in the list, and the placement then names no
    // screen. With two screens and the window on the second, the index is 1.
    if (index >= 0) placement.screen = index;
    return placement;
}

void CameraBridge::_windowChanged() {
    // Without a stored placement there is nothing to compare, so every event goes on to the
    // detector queue, where the task decides whether it matters.
    if (_mappedWindow) {
        const auto current = _windowPlacement();
        if (current && !windowChanged(*_mappedWindow, *current)) return;
    }
    _mappedWindow.reset();
    _onDetectorQueue([this] {
        // The mapping and the board detection belong to the detector queue, so they are examined
        // here and not on the main thread. With neither present the application gets no event.
        if (!_screenMap && !_hasPendingBoardDetection()) return;
        _screenMap.reset();
        _abandonBoardDetection(ChannelValue::map({{"ok", false}, {"status", "Zmieniono położenie lub rozmiar okna."}}));
        _sendEvent("calibrationInvalidated", "Zmieniono okno projekcji. Powtórz kalibrację.");
    });
}

}  // namespace tarvona::host
