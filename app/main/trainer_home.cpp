/*
 * Sets up the trainer home's shared state and holds its small helpers. Construction copies the
 * extendable catalogues, binds references to the fixed ones and prepares the completions that
 * order file work; no load starts here. The audio and store getters create their service on first
 * call and then return that same object.
 */
#include "app/main/trainer_home.h"

#include "app/calibration/camera_calibration.h"
#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/stage_distances.h"
#include "app/training/native_command_audio.h"
#include "app/training/target_zoom.h"
#include "app/training/timer_settings.h"
#include "app/training/timer_start.h"
#include "engine/core/file_store.h"
#include "engine/core/storage_paths.h"

namespace tarvona {

// The begin and end pairs need each catalogue function to return the same container on both calls.
TrainerHome::TrainerHome(Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      _distances(distanceCatalogue().begin(), distanceCatalogue().end()),
      _targetTypes(builtInTargetTypes().begin(), builtInTargetTypes().end()),
      _gongs(gongCatalogue()),
      _motionPaths(motionPathCatalogue()),
      _motionSpeeds(motionSpeedCatalogue()),
      _movingObjects(movingObjectCatalogue()),
      _backgrounds(builtInBackgrounds().begin(), builtInBackgrounds().end()),
      _stages(builtInStages()),
      _stageFeatures(defaultStageFeatures()),
      _stageTargets(initialBuilderTargets()),
      _sessionId(recordTimeText(recordTimeNow())),
      _historyWrites(std::make_shared<PendingCompletion>()),
      _historyLoaded(std::make_shared<PendingCompletion>()),
      _stagesLoaded(std::make_shared<PendingCompletion>()),
      _laserControlGate(scheduler),
      _scheduler(scheduler),
      _historyFileKeeper(std::make_shared<UnreadableFileKeeper>()),
      _profilesFileKeeper(std::make_shared<UnreadableFileKeeper>()),
      _stageFileKeeper(std::make_shared<UnreadableFileKeeper>()),
      _sceneReviewFileKeeper(std::make_shared<UnreadableFileKeeper>()) {
    // The first history write waits on this step, so it must start out completed; _historyLoaded
    // stays pending until the load ends.
    _historyWrites->complete();
    // Until the start-up starts its load, no stage write has anything to wait for.
    _stagesLoaded->complete();
}

// Runs while the fields still exist, since members are destroyed only after this body.
TrainerHome::~TrainerHome() { dispose(); }

// The key follows the name, not the index, so stages with equal names share one entry.
std::string TrainerHome::_zoomSceneKey() const {
    return "legacy:" + _selectedStage().name;
}

bool TrainerHome::_cameraCalibrationReady() const { return CameraCalibration::instance().mapping().has_value(); }

bool TrainerHome::_showAutoCalibrationPrompt() const {
    return _autoCalibrationEnabled && !_autoCalibrationPromptDismissed && !_cameras.empty() &&
           !_cameraCalibrationReady();
}

NativeTimerAudio& TrainerHome::trainingAudio() {
    if (!_trainingAudio) _trainingAudio = std::make_unique<NativeTimerAudio>();
    return *_trainingAudio;
}

TimerSettingsStore& TrainerHome::timerStore() {
    if (!_timerStore) _timerStore = TimerSettingsStore::local();
    return *_timerStore;
}

// The storage root is read on the first call only; a later change of root does not move the store.
TargetZoomStore& TrainerHome::zoomStore() {
    if (!_zoomStore) _zoomStore = std::make_unique<TargetZoomStore>(storage_paths::storageRoot() + "/target_zoom.json");
    return *_zoomStore;
}

// Clears the caller's field too, so a repeated call does nothing.
void TrainerHome::cancelTimer(std::optional<Scheduler::TimerId>& timer) {
    if (timer) _scheduler.cancel(*timer);
    timer.reset();
}

}  // namespace tarvona
