#include <QPointer>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/calibration/laser_tuning_overlay.h"
#include "app/calibration/platform_camera_channel.h"
#include "app/main/trainer_home.h"
#include "app/training/core/projection_geometry_settings.h"
#include "app/training/native_command_audio.h"
#include "app/training/start_signal_flash.h"
#include "app/training/timer_start.h"

namespace tarvona {

// Strictly in this order; a step that starts a task does not wait for it.
void TrainerHome::startUp() {
    if (_startedUp) return;
    _startedUp = true;
    _mounted = true;

    _sceneCommandAudio = std::make_unique<NativeCommandAudio>(_scheduler);
    Q_EMIT startUpStepDone(StartUpStep::commandAudio);

    _loadSceneReviewMarks();
    Q_EMIT startUpStepDone(StartUpStep::sceneReviewMarks);

    // Read synchronously, so that the first build already shows the stored geometry.
    const ProjectionGeometrySettings geometry = ProjectionGeometryStore::local().loadSync();
    _screenDiagonalInches = geometry.screenDiagonalInches;
    _shooterDistanceMeters = geometry.shooterDistanceMeters;
    Q_EMIT startUpStepDone(StartUpStep::projectionGeometry);

    // From here on the host's calls reach the home; the receiver stays for the life of the program.
    QPointer<TrainerHome> self(this);
    PlatformCameraChannel::instance().setMethodCallHandler(
        [self](const MethodCall& call, std::shared_ptr<MethodResult> result) {
            if (self) {
                self->_handleCameraMethodCall(call, result);
            } else {
                result->success();
            }
        });
    Q_EMIT startUpStepDone(StartUpStep::hostCallReceiver);

    _laserSettingsListener = connect(&LaserDetectionRuntime::instance(), &LaserDetectionRuntime::settingsChanged, this,
                                     &TrainerHome::_onLaserSettingsChanged);
    _calibrationListener =
        connect(&CameraCalibration::instance(), &CameraCalibration::changed, this, &TrainerHome::_onCalibrationChanged);
    Q_EMIT startUpStepDone(StartUpStep::listeners);

    _loadSavedStageConfigurations();
    Q_EMIT startUpStepDone(StartUpStep::savedStages);

    _trainingStart = std::make_unique<TimerStartController>(trainingAudio(), _scheduler);
    connect(_trainingStart.get(), &TimerStartController::changed, this, &TrainerHome::_onTrainingStartChanged);
    Q_EMIT startUpStepDone(StartUpStep::startSequence);

    _loadTrainingSettings();
    Q_EMIT startUpStepDone(StartUpStep::timerSettings);

    _loadTargetZoom();
    Q_EMIT startUpStepDone(StartUpStep::targetZoom);

    _loadSessionHistory();
    Q_EMIT startUpStepDone(StartUpStep::sessionHistory);

    _loadShooterProfiles();
    Q_EMIT startUpStepDone(StartUpStep::shooterProfiles);

    _initializeLaserAndCamera();
    Q_EMIT startUpStepDone(StartUpStep::laserAndCamera);

    _refreshDisplayDevices();
    Q_EMIT startUpStepDone(StartUpStep::displays);
}

// Strictly in this order. The receiver of host calls stays installed.
void TrainerHome::dispose() {
    if (!_mounted) return;
    _mounted = false;
    cancelTimer(_roundBreakTimer);
    _closeLaserTuning();
    if (_trainingStart) {
        disconnect(_trainingStart.get(), &TimerStartController::changed, this, &TrainerHome::_onTrainingStartChanged);
        _trainingStart->dispose();
    }
    cancelTimer(_tickTimer);
    ++_runGeneration;
    cancelTimer(_repeatTimer);
    cancelTimer(_parTimer);
    disconnect(_laserSettingsListener);
    disconnect(_calibrationListener);
    // A failure changes nothing: the program is on its way out.
    PlatformCameraChannel::instance().invokeMethod("stopLaserDetector");
}

void TrainerHome::_onCalibrationChanged() {
    // The calibration badges, the prompt and the readiness follow the calibration.
    if (_mounted) Q_EMIT changed();
}

void TrainerHome::_onTrainingStartChanged() {
    if (!_mounted || !_trainingStart) return;
    // A start that goes on without sound says so once, and how to turn the sound on.
    if (_trainingStart->soundOff()) noticeSoundOffOnce(qobject_cast<QWidget*>(parent()));
    switch (_trainingStart->phase()) {
        case TimerStartPhase::voice:
            _statusText = QStringLiteral("STRZELEC GOTÓW?");
            break;
        case TimerStartPhase::waiting:
            _statusText = QStringLiteral("OCZEKIWANIE NA SYGNAŁ");
            break;
        case TimerStartPhase::signaling:
            _statusText = QStringLiteral("START");
            break;
        case TimerStartPhase::idle:
            return;
        case TimerStartPhase::running:
            // The run itself begins through the start sequence's own start callback; a
            // start signal shown instead of heard comes and goes on the stage.
            break;
        case TimerStartPhase::error:
            _stopTraining(_trainingStart->message() ? QString::fromStdString(*_trainingStart->message())
                                                    : QStringLiteral("Błąd timera"));
            return;
    }
    Q_EMIT changed();
}

void TrainerHome::_closeLaserTuning() {
    closeLaserTuningPanel(_laserTuningOverlay);
    _laserTuningOverlay = nullptr;
}

}  // namespace tarvona
