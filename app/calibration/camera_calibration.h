#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration/core/calibration_board.h"
#include "app/calibration/core/calibration_error.h"
#include "app/calibration/core/camera_lighting_reading.h"
#include "app/calibration/core/screen_mapping.h"
#include "app/calibration/core/scene_visual_settings.h"
#include "app/calibration/platform_camera_channel.h"
#include "app/calibration/scene_visual_settings_store.h"
#include "app/ui/widget_key.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/scheduler.h"

class QWidget;

namespace tarvona {

// How `calibrate` obtains the mapping.
struct CalibrateOptions {
    bool lens = false;   // search a radial lens coefficient
    bool reuse = false;  // re-check the stored profile instead of fitting anew
};

// The process-wide calibration engine. It runs the QR-marker calibration that
// puts a camera-to-picture mapping in force (fitting board, independent check
// board, host mapping, profile file), keeps the viewport and the selected camera
// the mapping refers to, and drops the mapping when either changes. Every long
// step carries `generation`: a newer run, a cancel or an invalidation makes an
// older run stop at its next step without touching the state.
//
// Main thread only. Views rebuild on changed(); the listenable fields have their
// own signals.
class CameraCalibration : public QObject {
    Q_OBJECT
public:
    // Called with one clicked camera point per marker, in marker order, or nothing.
    using PickerDone = std::function<void(std::optional<std::vector<NormalisedPoint>> points)>;
    // Shows the camera snapshot (PNG bytes, its size in pixels) and the board's
    // screen positions, and collects the user's clicks.
    using ManualPointPicker = std::function<void(const ChannelValue::Bytes& snapshot,
                                                 const std::vector<NormalisedPoint>& positions, QSize snapshotSize,
                                                 PickerDone done)>;

    enum class ProfileLoad { notStarted, pending, finished };

    // The process-wide engine over the camera channel and the main-thread scheduler.
    static CameraCalibration& instance();
    // Makes engine the one instance() returns (tests); nullptr returns to the process-wide one.
    static void setInstance(CameraCalibration* engine);
    static PlatformCameraChannel& platformChannel() { return PlatformCameraChannel::instance(); }
    // "<HOME or the current directory>/.tarvona_system/calibration_v2.json".
    static std::string profileFile();

    CameraCalibration(PlatformCameraChannel& channel, Scheduler& scheduler, QObject* parent = nullptr);
    ~CameraCalibration() override;

    // Calibration road. A call while a calibration runs does nothing; the outcome
    // is the state and statusText. Without a picker the host reads the boards,
    // with one the user clicks the markers on camera snapshots.
    void calibrate(ManualPointPicker picker = {}, std::optional<double> widthCentimeters = {},
                   CalibrateOptions options = {});
    // Aborts, keeping the profile on disk.
    void cancel();
    // Drops the mapping and any running calibration, shows message and clears the host's mapping.
    void invalidate(const QString& message);

    // Context. setViewport: called by the calibration layer on every layout.
    void setViewport(QSizeF size, double pixelRatio);
    PixelSize pixels() const;
    void selectDevice(const QString& id);
    // Loads the profile once; done runs when that one load has finished (at once
    // when it already has). The stored mapping is validated but not put in force.
    void load(std::function<void()> done = {});

    // Tests and benchmarks: puts mapping in force for the current viewport as a
    // finished calibration would, without a run, a host call or a profile write.
    void putMappingInForce(ScreenMapping mapping);

    // The mapping in force applied to a camera point (bounded), or nothing.
    std::optional<NormalisedPoint> map(NormalisedPoint camera) const;
    // The screen point in sceneArea's own coordinates (0..1), or nothing when the
    // area has no size or the point lies outside it; without a mapping in force,
    // the point unchanged.
    std::optional<NormalisedPoint> scenePoint(NormalisedPoint screen, const QWidget* sceneArea) const;

    // Calibration state.
    const std::optional<ScreenMapping>& mapping() const { return _mapping; }
    const std::optional<CalibrationBoard>& activeBoard() const { return _activeBoard; }
    const std::optional<CalibrationError>& lastError() const { return _lastError; }
    const std::optional<Json>& storedProfile() const { return _storedProfile; }
    const QString& statusText() const { return _statusText; }
    bool calibrating() const { return _calibrating; }
    // The last run failed on readings that the lens correction would have made agree.
    bool lensCorrectionAdvised() const { return _lensCorrectionAdvised; }
    bool invalidated() const { return _invalidated; }
    const QString& stationStatus() const { return _stationStatus; }
    QSizeF viewport() const { return _viewport; }
    double pixelRatio() const { return _pixelRatio; }
    const std::optional<QString>& deviceId() const { return _deviceId; }
    std::uint64_t generation() const { return _generation; }
    ProfileLoad profileLoad() const { return _profileLoad; }
    // The clock and timers the engine runs on; views that age its readings use it too.
    Scheduler& scheduler() const { return _scheduler; }

    // Picture settings of the active scene, or of the profile when no scene is
    // active. The asynchronous operations call done when their work is over.
    //
    // Puts key's stored values (or the profile's when key is nothing or has none)
    // in force and sends the filter strength; a later activation wins even when
    // an earlier one finishes last.
    void activateSceneVisual(std::optional<QString> key, std::function<void()> done = {});
    // Stores the values now in force under key; the outcome reaches done.
    void saveVisualSettingsForScene(const QString& key, std::function<void(WriteOutcome)> done = {});
    // While a slider is dragged: clamped, notified, neither sent nor saved.
    void setSceneBrightness(double value);
    void setFilterStrength(double value);
    // At the end of a drag: sends the filter strength and saves the values.
    void applyFilterStrength(std::function<void()> done = {});
    // Saves the values into the active scene's entry, or into the profile.
    void saveSceneBrightness(std::function<void()> done = {});
    // Switches the colour filter and saves the values; ignored during a calibration.
    void setNeutralProjection(bool enabled, std::function<void()> done = {});
    SceneVisualSettingsStore& visualSettingsStore() { return *_visualSettingsStore; }
    double sceneBrightness() const { return _sceneBrightness; }
    double filterStrength() const { return _filterStrength; }
    double profileBrightness() const { return _profileBrightness; }
    double profileFilterStrength() const { return _profileFilterStrength; }
    bool profileNeutralProjection() const { return _profileNeutralProjection; }
    const std::optional<QString>& activeVisualSceneKey() const { return _activeVisualSceneKey; }
    std::uint64_t visualGeneration() const { return _visualGeneration; }
    bool neutralProjection() const { return _neutralProjection; }

    // Hit test: every laser hit that the guard and the gate accepted is counted
    // and marked instead of reaching a scene.
    void toggleTest();
    void resetTestHits();
    void setTestMarkerVisible(bool visible);
    void toggleContrastTest();
    // True when the hit belonged to the test (also when it cannot be mapped). A hit
    // on the end button (testEndButtonKey) counts and ends the test.
    bool acceptTestHit(NormalisedPoint camera);
    // The calibration layer registers its end / cancel button under this key.
    WidgetKey& testEndButtonKey() { return _testEndButtonKey; }

    // The host's status calls, each map as the host sent it.
    void updateDetectionProgress(const ChannelValue& map);
    void updateLaserDiagnostics(const ChannelValue& map);
    void updateCaptureHealth(const ChannelValue& map);

    // Asks the host for an 8-second camera diagnostics recording and words the result.
    void recordCameraDiagnostics(bool includeFrames = true);
    // Switches the host's laser detector; an argument not given keeps its value.
    void configureExperiment(std::optional<bool> compare, std::optional<bool> local, std::optional<bool> preview);
    // True exactly while a detector comparison board exists: the board sets it
    // when it is created and clears it when it is destroyed.
    void setComparisonBoardOpen(bool open);

    bool testMode() const { return _testMode; }
    const std::optional<NormalisedPoint>& lastTestHit() const { return _lastTestHit; }
    int testHits() const { return _testHits; }
    bool testMarkerVisible() const { return _testMarkerVisible; }
    bool contrastTest() const { return _contrastTest; }
    int contrastLeftHits() const { return _contrastLeftHits; }
    int contrastRightHits() const { return _contrastRightHits; }
    bool diagnosticsRecording() const { return _diagnosticsRecording; }
    const QString& diagnosticsResult() const { return _diagnosticsResult; }
    bool comparisonBoardOpen() const { return _comparisonBoardOpen; }
    bool experimentLocal() const { return _experimentLocal; }
    bool experimentCompare() const { return _experimentCompare; }
    bool experimentPreview() const { return _experimentPreview; }
    const ChannelValue& experimentState() const { return _experimentState; }
    const QString& analysisStatus() const { return _analysisStatus; }
    const QString& lastRejection() const { return _lastRejection; }
    // Why the laser road refused the last spot; shown with the detector's readings.
    void setLastRejection(const QString& reason);
    const std::optional<CameraLightingReading>& lightingReading() const { return _lightingReading; }
    const QString& captureHealth() const { return _captureHealth; }

Q_SIGNALS:
    void changed();
    void stationStatusChanged();
    void neutralProjectionChanged();
    void experimentStateChanged();
    void lightingReadingChanged();
    void captureHealthChanged();

private:
    struct Run;
    using RunPointer = std::shared_ptr<Run>;
    // The camera description the host reported and one pair per marker.
    using CaptureDone = std::function<void(ChannelValue camera, std::vector<CalibrationPair> pairs)>;
    using BoardShown = std::function<void(const CalibrationBoard& board)>;

    // Calibration road, in its order.
    void _obtainMapping(const RunPointer& run);
    void _fitCaptured(const RunPointer& run, const ChannelValue& camera, const std::vector<CalibrationPair>& pairs);
    void _checkBoard(const RunPointer& run);
    void _verify(const RunPointer& run, const ChannelValue& checkCamera, const std::vector<CalibrationPair>& check);
    void _publish(const RunPointer& run);
    void _writeProfile(const RunPointer& run);
    void _commitProfile(const RunPointer& run, StagedWrite& staged, const Json& profile);
    void _finish(const RunPointer& run);
    void _fail(const RunPointer& run, const QString& text);
    void _failWithException(const RunPointer& run);
    bool _stale(const RunPointer& run) const;

    void _board(const RunPointer& run, char letter, const std::vector<NormalisedPoint>& positions, BoardShown then);
    void _capture(const RunPointer& run, char letter, const std::vector<NormalisedPoint>& positions, CaptureDone then);
    void _manualCapture(const RunPointer& run, char letter, const std::vector<NormalisedPoint>& positions,
                        CaptureDone then);
    static bool _sameCamera(const ChannelValue& a, const ChannelValue& b);

    void _applyLoadedProfile(JsonFileRead read);

    // Picture settings.
    SceneVisualSettings _visualSettingsInForce() const;
    void _applyVisualSettings(const SceneVisualSettings& settings);
    void _sendFilterStrength(double value, std::function<void()> done);
    void _saveSceneVisualSettings(const QString& key, const SceneVisualSettings& settings,
                                  std::function<void()> done);
    void _saveIntoProfile(std::function<void()> done);
    void _finishLoad();
    void _setStatus(const QString& text);

    // Wraps a continuation so that it does nothing once this engine is gone.
    template <typename F>
    auto _guarded(F f);

    PlatformCameraChannel& _channel;
    Scheduler& _scheduler;
    UnreadableFileKeeper _profileKeeper;
    // Counts calibration starts. Read by the profile's picture-settings write on the
    // file queue just before its rename, so that it gives way to any calibration
    // that started meanwhile, even one that has already ended.
    std::shared_ptr<std::atomic<std::uint64_t>> _calibrationStarts = std::make_shared<std::atomic<std::uint64_t>>(0);

    std::optional<ScreenMapping> _mapping;
    std::optional<CalibrationBoard> _activeBoard;
    std::optional<CalibrationError> _lastError;
    std::optional<Json> _storedProfile;
    QString _statusText = QStringLiteral("Ustaw kamerę tak, aby widziała cały obraz aplikacji.");
    bool _calibrating = false;
    bool _lensCorrectionAdvised = false;
    bool _invalidated = false;
    QString _stationStatus = QStringLiteral("Wykonaj automatyczne strojenie stanowiska.");
    QSizeF _viewport{0, 0};
    double _pixelRatio = 1;
    std::optional<QString> _deviceId;
    std::uint64_t _generation = 0;
    ProfileLoad _profileLoad = ProfileLoad::notStarted;
    std::vector<std::function<void()>> _profileLoadWaiters;

    double _sceneBrightness = 0.65;
    double _filterStrength = 0.5;
    double _profileBrightness = 0.65;
    double _profileFilterStrength = 0.5;
    bool _profileNeutralProjection = true;
    std::optional<QString> _activeVisualSceneKey;
    SceneVisualSettingsStore* _visualSettingsStore = new SceneVisualSettingsStore(this);
    std::uint64_t _visualGeneration = 0;
    bool _neutralProjection = true;

    bool _testMode = false;
    WidgetKey _testEndButtonKey;
    std::optional<NormalisedPoint> _lastTestHit;
    int _testHits = 0;
    bool _testMarkerVisible = false;
    bool _contrastTest = false;
    int _contrastLeftHits = 0;
    int _contrastRightHits = 0;
    bool _diagnosticsRecording = false;
    QString _diagnosticsResult;
    bool _comparisonBoardOpen = false;
    bool _experimentLocal = true;
    bool _experimentCompare = false;
    bool _experimentPreview = false;
    ChannelValue _experimentState{ChannelValue::Map{}};
    QString _analysisStatus = QStringLiteral("Oczekiwanie na analizę obrazu…");
    QString _lastRejection;
    std::optional<CameraLightingReading> _lightingReading;
    QString _captureHealth = QStringLiteral("Pominięte klatki analizy: 0 (ostatnia sekunda)");
};

template <typename F>
auto CameraCalibration::_guarded(F f) {
    return [self = QPointer<CameraCalibration>(this), f = std::move(f)](auto&&... args) mutable {
        if (self) f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace tarvona
