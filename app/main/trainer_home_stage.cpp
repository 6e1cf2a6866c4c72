/*
 * Supplies the projection stage with what it shows and answers which targets are in play. The
 * elapsed time combines the seconds banked earlier with the running clock, and both the stage
 * input and the scoring of shots read it. Visibility, reactive targets and hard obstacles are
 * decided by free functions, to which these methods pass the home's state. User actions come back
 * through callbacks in the input.
 */
#include <chrono>

#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/run_target_sets.h"
#include "app/main/projection_stage.h"
#include "app/main/trainer_home.h"
#include "app/training/timer_start.h"

namespace tarvona {

double TrainerHome::_elapsed() const {
    // Without a running clock the banked seconds are the whole answer, so the time stands still
    // while the run is stopped or waiting for its start.
    if (!_running || !_clockStartedAt) return _elapsedBeforeClock;
    // Parts of a millisecond are cut off: 2.0 banked seconds and 1234.9 ms on the clock give
    // 3.234.
    const auto sinceStart = std::chrono::duration_cast<std::chrono::milliseconds>(_scheduler.now() - *_clockStartedAt);
    return _elapsedBeforeClock + double(sinceStart.count()) / 1000;
}

ProjectionStageInput TrainerHome::_projectionStageInput() {
    ProjectionStageInput input;
    ProjectionStageValues& values = input.values;
    values.elapsed = _elapsed();
    values.running = _running;
    values.scenario = _activeScenario();
    values.stageTargets = _stageTargets;
    values.targetTypes = _targetTypes;
    values.distances = _distances;
    values.distanceIndex = _distanceIndex;
    values.visibleTargets = _visibleTargets;
    values.shots = _shots;
    values.measuredShooterDistanceMeters = _timerSettings.shooterDistanceMeters;
    values.measuredImageWidthMeters = _timerSettings.imageWidthMeters;
    values.movingObjectIndex = _movingObjectIndex;
    values.motionPathIndex = _motionPathIndex;
    values.motionSpeedIndex = _motionSpeedIndex;
    values.motionDelaySeconds = _motionDelaySeconds;
    values.motionRepeatCount = _motionRepeatCount;
    values.panelOpen = _panelOpen;
    // May be called after the home has gone, hence the guarded pointer and the neutral scale of
    // 1.0. Only the height of the constraints matters for the scale.
    values.targetScaleForDistance = [home = QPointer<TrainerHome>(this)](Size constraints, double distanceMeters) {
        return home ? home->_targetScaleForDistance(constraints.height, distanceMeters) : 1.0;
    };
    input.background = catalogueEntry(_backgrounds, _backgroundIndex);
    input.hitMarkerDiameter = _hitMarkerDiameter;
    input.selectedTargetIndex = _selectedStageTargetIndex;
    input.panelSection = _panelSection;
    input.sectionWindowHidden = _sectionWindowHidden;
    input.scoreOverlayAtBottom = _timerSettings.hud == TrainingHudLayout::bottom;
    input.showAutoCalibrationPrompt = _showAutoCalibrationPrompt();
    // Permission alone is not enough; at least one camera must be listed as well.
    input.cameraUsable = _cameraPermission == QStringLiteral("authorized") && !_cameras.empty();
    input.startSignalShown = _trainingStart && _trainingStart->showingSignal();
    // Both keys remain members of the home and are passed by address, so unlike the callbacks they
    // have no guard against the home's end.
    input.stageKey = &_stageKey;
    input.shotControlKey = &_shotControlKey;
    QPointer<TrainerHome> home(this);
    input.simulateShot = [home](const ShotInput& shot) {
        if (home) home->_simulateShot(shot);
    };
    // The control bar gets its actions from the same method, so starting or stopping from either
    // place does the same.
    const RunControlActions run = _runControlActions();
    input.startTraining = run.start;
    input.stopTraining = run.stop;
    input.startAutoCalibration = [home] {
        if (home) home->_startAutoCalibration();
    };
    input.dismissAutoCalibrationPrompt = [home] {
        if (home) home->_dismissAutoCalibrationPrompt();
    };
    input.editing.select = [home](std::int64_t index) {
        if (home) home->_selectStageTarget(index);
    };
    input.editing.move = [home](std::int64_t index, Point centre) {
        if (home) home->_moveStageTarget(index, centre);
    };
    input.editing.resize = [home](std::int64_t index, Point centre, double widthScale, double heightScale) {
        if (home) home->_resizeStageTarget(index, centre, widthScale, heightScale);
    };
    input.editing.changeDistance = [home](std::int64_t index, int step) {
        if (home) home->_changeStageTargetDistance(index, step);
    };
    input.navigation = _stageNavigation();
    return input;
}

// The time comes from the caller, while the rest is the run's present state. Anything new that
// should affect visibility has to be copied into RunTargetState, because the free function sees
// nothing else of the home.
std::vector<int> TrainerHome::_visibleTargetIndexesForElapsed(double t) const {
    RunTargetState state;
    state.reactionMode = _activeReactionMode();
    state.timedTargets = _timedTargets;
    state.autoRepeat = _autoRepeat;
    state.running = _running;
    state.live = _live;
    state.clearedTargets = _clearedTargets;
    state.activeReactiveTargets = _activeReactiveTargets;
    state.hasShots = !_shots.empty();
    return visibleTargetIndexesForElapsed(state, _stageTargets, t);
}

// Stage and targets are parameters, so the question can be asked about a stage other than the one
// in use; only the target types come from the home.
std::set<int> TrainerHome::_initialReactiveTargets(const StageConfiguration& stage,
                                                   const std::vector<StageTargetInstance>& targets) const {
    return initialReactiveTargets(stage.reactionMode, targets, _targetTypes);
}

bool TrainerHome::_targetIndexIsHardObstacle(std::int64_t index,
                                             const std::vector<StageTargetInstance>& targets) const {
    return targetIndexIsHardObstacle(index, targets, _targetTypes);
}

}  // namespace tarvona
