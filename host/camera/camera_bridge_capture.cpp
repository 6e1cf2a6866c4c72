// Cameras, displays and the capture: which camera runs, in what format, and
// the channel methods that describe and steer it.
#include <QGuiApplication>
#include <QScreen>

#include "host/call_arguments.h"
#include "host/camera/camera_bridge.h"

namespace tarvona::host {
namespace {

// Any permission other than authorized goes out as "denied", so a new enum value would silently
// read as a refusal.
const char* permissionWord(CameraPermission permission) {
    return permission == CameraPermission::authorized ? "authorized" : "denied";
}

// The index is the camera's place in the list just built, not a device number. The formats are
// what listedFormats makes of the camera's own list, not that list itself.
ChannelValue cameraMap(const CameraInfo& camera, std::int64_t index) {
    ChannelValue::List formats;
    for (const ListedFormat& format : listedFormats(camera.formats)) {
        formats.push_back(ChannelValue::map({{"width", format.width},
                                             {"height", format.height},
                                             {"maxFps", format.maxFps},
                                             {"label", format.label}}));
    }
    return ChannelValue::map({{"id", camera.id},
                              {"name", camera.name},
                              {"index", index},
                              {"deviceType", camera.deviceType},
                              {"position", camera.position},
                              {"modelId", camera.modelId},
                              {"formats", std::move(formats)},
                              {"connected", camera.connected},
                              {"suspended", camera.suspended}});
}

ChannelValue cameraList(const CameraDiscovery& discovery) {
    ChannelValue::List cameras;
    for (const CameraInfo& camera : discovery.cameras) {
        // The size is read before the push, so it is the index of the entry being added: 0 for the
        // first camera, 1 for the second.
        cameras.push_back(cameraMap(camera, static_cast<std::int64_t>(cameras.size())));
    }
    return cameras;
}

// Only reads and copies: a missing argument stays an empty optional, and
// resolveDetectorConfiguration decides afterwards what to use for it. The texts are copied out of
// the arguments, so the result does not point into them.
RawDetectorConfiguration rawConfiguration(const ChannelValue& arguments) {
    RawDetectorConfiguration raw;
    const CallArguments read(arguments);
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const std::string* string = read.text(key);
        return string ? std::optional<std::string>(*string) : std::nullopt;
    };
    raw.width = read.integer("width");
    raw.height = read.integer("height");
    raw.fps = read.integer("fps");
    raw.deviceId = text("deviceId");
    raw.deviceName = text("deviceName");
    raw.redThreshold = read.real("redThreshold");
    raw.sensitivity = read.real("sensitivity");
    raw.brightRiseMinimum = read.real("brightRiseMinimum");
    raw.brightChromaRiseMinimum = read.real("brightChromaRiseMinimum");
    raw.minArea = read.real("minArea");
    raw.maxArea = read.real("maxArea");
    raw.filterStrength = read.real("filterStrength");
    // An absent flag compares unequal to true, so a restart is forced only by an explicit true.
    raw.restart = read.boolean("restart") == std::optional<bool>(true);
    return raw;
}

// An unknown duration goes out as the number 0, not as an absent value, so a reader must take 0 as
// "not known".
ChannelValue durationValue(const std::optional<double>& seconds) {
    return seconds ? ChannelValue(*seconds) : ChannelValue(0);
}

}  // namespace

// Without authorization the device list is empty even if discovery found cameras. The answer is
// given directly, with no detector queue involved, because the running capture is not touched.
void CameraBridge::_listDevices(Result result) {
    const CameraDiscovery discovery = _backend->discover();
    const bool authorized = discovery.permission == CameraPermission::authorized;
    result->success(ChannelValue::map({{"permission", permissionWord(discovery.permission)},
                                       {"devices", authorized ? cameraList(discovery) : ChannelValue::List{}}}));
}

void CameraBridge::_requestPermission(Result result) {
    // Access on Linux is the device files' permission: nothing to ask the user.
    const CameraDiscovery discovery = _backend->discover();
    // Discovery is simply repeated, so permissions changed on the device files since the last call
    // show here. The cameras found are listed whatever the permission word says.
    result->success(ChannelValue::map(
        {{"permission", permissionWord(discovery.permission)}, {"devices", cameraList(discovery)}}));
}

void CameraBridge::_listDisplays(Result result) {
    ChannelValue::List displays;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QScreen* screen = screens[i];
        const auto index = static_cast<std::int64_t>(i);
        // Qt gives sizes in device-independent pixels, so the scale is needed to get physical
        // ones: a panel 3840 pixels wide at scale 2 is listed with width 1920. The visible size
        // leaves out areas the desktop reserves, such as panels. The first screen in the list is
        // marked as primary.
        displays.push_back(ChannelValue::map({
            {"id", index},  // the system gives no display number: the index stands for it
            {"name", screen->name().toStdString()},
            {"index", index},
            {"width", static_cast<std::int64_t>(screen->geometry().width())},
            {"height", static_cast<std::int64_t>(screen->geometry().height())},
            {"visibleWidth", static_cast<std::int64_t>(screen->availableGeometry().width())},
            {"visibleHeight", static_cast<std::int64_t>(screen->availableGeometry().height())},
            {"scale", screen->devicePixelRatio()},
            {"primary", i == 0},
        }));
    }
    result->success(ChannelValue::map({{"displays", std::move(displays)}}));
}

// Permission is checked first, so a refused call leaves the request, the thresholds and a running
// capture as they were. The rest runs on the detector queue, which uses the same fields for each
// frame.
void CameraBridge::_configureLaserDetector(const ChannelValue& arguments, Result result) {
    if (_backend->permission() != CameraPermission::authorized) {
        result->success(ChannelValue::map({{"running", false}, {"status", "noPermission"}}));
        return;
    }
    // The arguments are resolved before queueing and the lambda owns the outcome, since the
    // referenced arguments may be gone when it runs.
    _onDetectorQueue([this, configuration = resolveDetectorConfiguration(rawConfiguration(arguments)), result] {
        // The old request is kept for the comparison below, and the new one must be stored before
        // _startDetector, which starts the session from _request. The thresholds apply from the
        // next analysed frame even when the capture is not restarted.
        const CaptureRequest previous = _request;
        _request = configuration.capture;
        _settings = configuration.thresholds;
        LocalLaserDetector& local = _detectors.localDetector;
        // Only a real change resets the local detector. Sending the same strength again keeps what
        // it has gathered from earlier frames.
        if (configuration.filterStrength != local.filterStrength()) {
            local.setFilterStrength(configuration.filterStrength);
            local.reset();
        }
        // The reply reads the session after the possible start, so it tells the outcome of this
        // call and not the state before it.
        if (needsCaptureRestart(previous, _request, _session->running(), configuration.restart)) _startDetector();
        _reply(result, ChannelValue::map({{"running", _session->running()}, {"status", _session->status()}}));
    });
}

// The reply does not wait for the queue: true means that the stop has been queued, not that the
// camera has already stopped.
void CameraBridge::_stopLaserDetector(Result result) {
    _onDetectorQueue([this] { _stopDetector(); });
    result->success(true);
}

// The session is asked on the detector queue because configuring, starting and stopping change it
// there. _request is what was asked for, so the report can set it beside what is active.
void CameraBridge::_cameraCaptureState(Result result) {
    _onDetectorQueue([this, result] {
        const CaptureStateReport state = _session->captureState(_request);
        _reply(result, ChannelValue::map({
                           {"requested", state.requested},
                           {"active", state.active},
                           {"minFrameDuration", durationValue(state.minFrameDuration)},
                           {"maxFrameDuration", durationValue(state.maxFrameDuration)},
                           {"formatLocked", state.formatLocked},
                           // V4L2 has no session presets and sets the interval on the device.
                           {"preset", "v4l2"},
                           {"connections", ChannelValue::List{}},
                       }));
    });
}

// Frames go straight to _offerFrame, which has its own lock, while drops and the end of the source
// hop to the queue that owns the state they touch. The generation ties the end notice to the
// capture it was made for.
FrameSourceCallbacks CameraBridge::_frameCallbacks(std::uint64_t generation) {
    return {
        [this](CapturedFrame frame) { _offerFrame(std::move(frame)); },
        [this](std::int64_t count) { _onFrameQueue([this, count] { _recordCameraDrop(count); }); },
        // A vanished camera ends the capture quietly; the next configuration restarts it.
        [this, generation] {
            _onDetectorQueue([this, generation] {
                // sourceEnded decides by the generation whether the notice counts. Only then is
                // the detectors' memory reset, so a late notice it rejects does not disturb a
                // newer capture.
                if (_session->sourceEnded(generation)) _resetDetectorMemory();
            });
        },
    };
}

// The session runs the steps handed to it here, so this class keeps its own state in line with a
// restart without the session knowing about mappings or detectors.
void CameraBridge::_startDetector() {
    CaptureSession::StartSteps steps;
    // A mapping does not outlive a restart of the capture. The map and its camera are dropped
    // together, and the event goes out only if there was a map to lose.
    steps.afterTeardown = [this] {
        if (!_screenMap) return;
        _screenMap.reset();
        _mappingCamera.reset();
        _sendEvent("calibrationInvalidated", "Uruchomiono kamerę ponownie. Powtórz kalibrację.");
    };
    // The detectors compare a frame with earlier ones. Clearing them before the stream begins
    // keeps the first new frame from being compared with the last picture of the old capture.
    steps.beforeStreaming = [this] { _resetDetectorMemory(); };
    steps.callbacks = [this](std::uint64_t generation) { return _frameCallbacks(generation); };
    _session->start(_request, steps);
}

// Tuning is cancelled first, so a caller waiting for a pattern gets its answer now and not only at
// the time-out. Memory and preview are cleared after the stop, when the session no longer runs.
void CameraBridge::_stopDetector() {
    _cancelStationTuning();
    _session->stop();
    _resetDetectorMemory();
    _previewFrames->clear();
}

void CameraBridge::_applySelectedCaptureTiming() { _session->applySelectedCaptureTiming(); }

// This leaves the station analysis alone. A caller that must also clear its pulse memory, as
// _setLaserExperiment does, has to do so itself.
void CameraBridge::_resetDetectorMemory() {
    _detectors.spotTracker.forget();
    _detectors.localDetector.reset();
}

}  // namespace tarvona::host
