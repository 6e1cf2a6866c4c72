#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/method_channel.h"
#include "engine/serial_queue.h"
#include "host/calibration/calibration_requests.h"
#include "host/camera/core/bounded_frame_dispatcher.h"
#include "host/camera/core/camera_backend.h"
#include "host/camera/core/camera_clock.h"
#include "host/camera/core/camera_description.h"
#include "host/camera/core/capture_session.h"
#include "host/camera/core/detector_configuration.h"
#include "host/camera/core/frame_rate_window.h"
#include "host/camera/core/window_placement.h"
#include "host/camera/frame_converter.h"
#include "host/camera/preview_frames.h"
#include "host/detection/core/laser_frame_analysis.h"
#include "host/diagnostics/core/detection_diagnostics.h"

namespace tarvona::host {

class AudioOutput;
class CameraDiagnosticRecorder;
class SpeechSynthesizer;
class TrainingSounds;

// Where the bridge gets its cameras and time; tests put fakes here.
struct CameraBridgeOptions {
    std::shared_ptr<CameraBackend> backend;  // the machine's V4L2 cameras when empty
    CameraClock clock = CameraClock::system();
    AudioOutput* soundOutput = nullptr;  // the program's sound output when empty
    // Runs task once after delay, from any thread; the detector queue's own
    // timer when empty. The bridge's time-outs go through it.
    std::function<void(std::chrono::milliseconds delay, std::function<void()> task)> detectorTimer = nullptr;
};

// The host's camera and vision hub and the host side of "tarvona_system/camera"
// and "tarvona_system/camera_controls". It owns the capture session, the frame
// intake, the detectors and the host's copy of the screen mapping.
//
// Threads: channel calls, replies, events and the window observers run on the
// main thread; capture configuration, frame analysis, detector and mapping state
// on "tarvona.laser.detector"; frame counting and the recorder's commands on
// "tarvona.camera.frames"; USB control transfers on "tarvona.camera.controls".
// Every field below says which thread owns it.
//
// The bridge's file is split by area: camera_bridge.cpp (construction, dispatch,
// window observers), _capture (cameras, displays, start and stop), _frames (frame
// intake and laser detection), _mapping (screen mapping), and the areas that other
// parts fill: _calibration, _diagnostics, _station, _sounds, _controls.
class CameraBridge : public QObject {
    Q_OBJECT
public:
    // Main thread. window is the main window, whose content is the application's
    // root; its moves, resizes and screen changes invalidate the screen mapping.
    explicit CameraBridge(QWidget* window, CameraBridgeOptions options = {});
    ~CameraBridge() override;

    // Main thread: a camera preview attached or detached; applies the capture
    // timing again now and 0.3 s later.
    void previewConnectionsChanged();

    // Thread safe: the newest pictures of the running capture for the preview views.
    const std::shared_ptr<PreviewFrames>& previewFrames() const { return _previewFrames; }

    // Blocks until the frame and detector queues have run everything queued
    // before the call, and a running recording has written what it was given.
    // For tests and tools; never from those queues.
    void waitUntilIdle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a recording gives a frame on arrival: the recorder then running and
    // the frame's number in it.
    struct RecordingTicket {
        std::shared_ptr<CameraDiagnosticRecorder> recorder;
        std::optional<std::int64_t> frameNumber;
    };

    // A frame on its way through analysis, converted to BGRA at most once and
    // only when a step reads its pixels.
    class AnalysedFrame {
    public:
        AnalysedFrame(const CapturedFrame& frame, FrameConverter& converter) : _frame(frame), _converter(converter) {}
        const CapturedFrame& captured() const { return _frame; }
        // The pixels, or none when the bytes make no picture.
        const std::optional<BgraFrame>& pixels();

    private:
        const CapturedFrame& _frame;
        FrameConverter& _converter;
        bool _converted = false;
        std::optional<BgraFrame> _pixels;
    };

    using Result = std::shared_ptr<MethodResult>;

    // --- camera_bridge.cpp: dispatch, replies and events, window observers.
    void _handle(const MethodCall& call, Result result);
    // Thread safe: posts the reply to the main thread.
    void _reply(Result result, ChannelValue value);
    // Thread safe: posts a host-to-application event to the main thread.
    void _sendEvent(const char* method, ChannelValue arguments);
    // Thread safe: runs task on a queue unless the bridge is closing.
    void _onDetectorQueue(std::function<void()> task);
    void _onFrameQueue(std::function<void()> task);
    std::optional<WindowPlacement> _windowPlacement() const;
    void _windowChanged();
    void _watchScreenChanges();

    // --- camera_bridge_capture.cpp (main thread unless noted).
    void _listDevices(Result result);
    void _listDisplays(Result result);
    void _requestPermission(Result result);
    void _configureLaserDetector(const ChannelValue& arguments, Result result);
    void _stopLaserDetector(Result result);
    void _cameraCaptureState(Result result);
    void _startDetector();                  // detector queue
    void _stopDetector();                   // detector queue
    void _applySelectedCaptureTiming();     // detector queue
    void _resetDetectorMemory();            // detector queue
    FrameSourceCallbacks _frameCallbacks(std::uint64_t generation);

    // --- camera_bridge_frames.cpp.
    void _offerFrame(CapturedFrame frame);                 // capture thread
    void _intakeFrame(CapturedFrame frame);                // frame queue
    BoundedFrameDispatcher& _dispatcher();                 // frame queue
    void _processFrame(const CapturedFrame& frame, const RecordingTicket& ticket);  // detector queue
    void _detectLaser(AnalysedFrame& frame, const RecordingTicket& ticket, double capturedAt);  // detector queue
    void _setLaserExperiment(const ChannelValue& arguments, Result result);
    void _setLaserFilterStrength(std::optional<double> strength, Result result);

    // --- camera_bridge_mapping.cpp.
    void _setScreenMapping(const ChannelValue& arguments, Result result);
    // The mapping of a channel map {"h": 9 numbers, "radial", "aspect"}; none
    // when any part is missing, of another kind or out of range.
    static std::optional<NativeScreenMapping> _screenMappingOf(const ChannelValue* mapping);

    // --- camera_bridge_calibration.cpp: markers, board detection, snapshot, exposure check.
    class CalibrationSide;
    CalibrationRequests& _calibrationRequests();             // detector queue
    void _calibrationMarkers(const MethodCall& call, Result result);
    void _cameraSnapshot(const MethodCall& call, Result result);
    void _detectCalibrationBoard(const MethodCall& call, Result result);
    void _prepareLaserExposure(const MethodCall& call, Result result);
    void _startCancelCalibration();                          // main thread
    void _finishExposure(const ChannelValue& reply);        // detector queue
    void _setCameraLocks(bool locked);                       // detector queue
    // The camera the request names, with its mode controls opened. Detector queue.
    std::optional<SelectedCamera> _selectedCamera();
    bool _hasPendingBoardDetection() const;                  // detector queue
    // A window change: the board detection's generation moves on and a pending
    // detection is answered with reply. Detector queue.
    void _abandonBoardDetection(const ChannelValue& reply);
    bool _exposureTakesFrame(AnalysedFrame& frame);          // detector queue
    void _answerPendingSnapshot(AnalysedFrame& frame);       // detector queue
    bool _boardScanTakesFrame(AnalysedFrame& frame);         // detector queue

    // --- camera_bridge_diagnostics.cpp: recordings and detection diagnostics.
    void _recordCameraDiagnostics(bool includeFrames, Result result);
    void _recordDetectionDecision(const ChannelValue& decision);        // frame queue
    void _recordSceneReference(const ChannelValue& arguments);          // frame queue
    RecordingTicket _appendToRecording(const CapturedFrame& frame);     // frame queue
    void _recordAnalysisDrop(const RecordingTicket& ticket);            // frame queue
    void _recordCameraDrop(std::int64_t count);                         // frame queue
    void _reportFrameAnalysis(AnalysedFrame& frame, const RecordingTicket& ticket, const LaserFrameResult& result,
                              double capturedAt, double windowReading, double detectionMilliseconds);  // detector queue
    void _sendLaserDiagnostics(AnalysedFrame& frame, double capturedAt, double windowReading);  // detector queue
    // The held camera's exposure modes; none without a camera whose controls open. Detector queue.
    std::optional<CameraExposureModes> _exposureModes();
    void _restartDetectionDiagnostics();                                 // detector queue

    // --- camera_bridge_station.cpp: station tuning.
    void _beginStationTuning(const ChannelValue& arguments, Result result);
    void _lockStationExposure(Result result);
    void _measureStationPattern(const ChannelValue& arguments, Result result);
    void _finishStationTuning(const ChannelValue& arguments, Result result);
    void _cancelStationTuning();                                        // detector queue
    void _addSceneReference(const ChannelValue& arguments);             // detector queue
    bool _stationTakesFrame(AnalysedFrame& frame, double capturedAt);   // detector queue
    // Thread safe: runs task on the detector queue after delay.
    void _onDetectorQueueAfter(std::chrono::milliseconds delay, std::function<void()> task);
    const decltype(CameraBridgeOptions::detectorTimer) _detectorTimer;
    // Detector queue: the reply of the pattern being measured and the
    // generation of pattern measurements, which voids an older time-out.
    Result _stationPatternResult;
    std::uint64_t _stationPatternToken = 0;

    // --- camera_bridge_sounds.cpp: training sounds and speech.
    void _speakCommand(const MethodCall& call, Result result);
    void _playTrainingSound(const MethodCall& call, Result result);

    // --- camera_bridge_controls.cpp: USB camera controls.
    void _handleHardware(const MethodCall& call, Result result);

    // Main thread.
    QPointer<QWidget> _window;
    std::optional<WindowPlacement> _mappedWindow;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // main-thread tasks hold it weakly
    const CameraClock _clock;
    std::shared_ptr<CameraBackend> _backend;
    std::atomic<bool> _closing{false};
    // The one speech synthesizer, whose voice stays from one command to the next.
    std::unique_ptr<SpeechSynthesizer> _speechSynthesizer;
    std::unique_ptr<TrainingSounds> _trainingSounds;
    const std::shared_ptr<PreviewFrames> _previewFrames = std::make_shared<PreviewFrames>();

    MethodChannel _channel{"tarvona_system/camera", ChannelSide::host};
    MethodChannel _hardwareChannel{"tarvona_system/camera_controls", ChannelSide::host};
    std::unique_ptr<SerialQueue> _hardwareQueue;
    std::unique_ptr<SerialQueue> _detectorQueue;
    std::unique_ptr<SerialQueue> _frameQueue;

    // Capture thread to frame queue: the newest frame not yet taken.
    std::mutex _pendingLock;
    std::optional<CapturedFrame> _pendingFrame;

    // Frame queue.
    std::unique_ptr<BoundedFrameDispatcher> _frameDispatcher;
    FrameRateWindow _frameRateWindow;
    std::shared_ptr<CameraDiagnosticRecorder> _diagnosticRecorder;

    // Detector queue.
    std::unique_ptr<CaptureSession> _session;
    CaptureRequest _request;
    LaserDetectorSettings _settings;
    LaserExperiment _experiment;
    LaserDetectors _detectors;
    FrameConverter _converter;
    std::optional<NativeScreenMapping> _screenMap;
    // How finely the last analysed frame carried colour; a recording keeps it for its replay.
    ChromaResolution _analysedChroma = ChromaResolution::full;
    std::optional<ChannelValue> _mappingCamera;
    // The "laserDiagnostics" window, open from construction.
    DetectionDiagnosticsWindow _detectionDiagnostics{_clock.monotonicSeconds()};
    // The board detection, snapshot and exposure check, made at first use.
    std::unique_ptr<CalibrationHost> _calibrationSide;
    std::unique_ptr<CalibrationRequests> _calibration;
};

}  // namespace tarvona::host
