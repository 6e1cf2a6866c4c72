// Making a stage of the list the active stage, and opening one from the training centre.
#include <algorithm>

#include "app/calibration/laser_tuning_store.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/main/trainer_home.h"

namespace tarvona {

namespace {

// The clamp runs in 64 bits before the narrowing, so a stored 5000000000 with bounds 0 and 200
// becomes 200 instead of a wrapped int.
int clampedInt(std::int64_t value, int low, int high) { return int(std::clamp<std::int64_t>(value, low, high)); }

std::int64_t clampedIndex(std::int64_t index, std::size_t size) {
    return std::int64_t(clampedCatalogueIndex(index, size));
}

}  // namespace

// Training is stopped and reset before any field changes. The stage's values then go into the
// home's own fields, with indexes and counts brought into range on the way. The entry in _stages
// is only read.
void TrainerHome::_applyStageConfiguration(std::int64_t index) {
    _stopTraining();
    _resetTraining();
    const std::int64_t stageIndex = clampedIndex(index, _stages.size());
    // A copy, so that stage.name is still good at the end even if a slot connected to changed()
    // alters _stages.
    const StageConfiguration stage = _stages[std::size_t(stageIndex)];

    _selectedStageIndex = stageIndex;
    // Edits belong to the stage left behind. If they stayed set, _activeReactionMode() and
    // _activeMissReaction() would prefer them to the new stage's values.
    _editedInstructions.reset();
    _editedReactionMode.reset();
    _editedMissReaction.reset();
    _backgroundIndex = clampedIndex(stage.backgroundIndex, _backgrounds.size());
    _distanceIndex = clampedIndex(stage.distanceIndex, _distances.size());
    _targetTypeIndex = clampedIndex(stage.targetTypeIndex, _targetTypes.size());
    _gongIndex = clampedInt(stage.gongIndex, 0, 2);
    _movingObjectIndex = clampedInt(stage.movingObjectIndex, 0, 2);
    _motionPathIndex = clampedInt(stage.motionPathIndex, 0, 2);
    _motionSpeedIndex = clampedInt(stage.motionSpeedIndex, 0, 2);
    _motionDelaySeconds = clampedInt(stage.motionDelaySeconds, 0, 10);
    _motionRepeatCount = clampedInt(stage.motionRepeatCount, 1, 20);
    _shotLimit = clampedInt(stage.shotLimit, 0, 200);
    _roundCount = clampedInt(stage.roundCount, 1, 30);
    _autoRepeat = stage.autoRepeat;
    _repeatBreakSeconds = clampedInt(stage.repeatBreakSeconds, 0, 30);
    _voiceProfileIndex = clampedInt(stage.voiceProfileIndex, 0, 1);
    _shotSoundIndex = clampedInt(stage.shotSoundIndex, 0, 2);
    _hitMarkerDiameter = std::clamp(stage.hitMarkerDiameter, 18.0, 80.0);
    _parTimeSeconds = stage.parTimeSeconds;
    _timedTargets = stage.timedTargets;
    _movingTargets = stage.movingTargets;
    _randomizeTargets = stage.randomizeTargets;
    _stageFeatures = stage.stageFeatures;
    _stageTargets = stage.targets;
    // A stage without targets gets one made from its stage-wide indexes, which also guarantees
    // that front() below has an element.
    if (_stageTargets.empty()) {
        StageTargetInstance target;
        target.targetTypeIndex = _targetTypeIndex;
        target.gongIndex = _gongIndex;
        target.distanceIndex = _distanceIndex;
        _stageTargets.push_back(target);
    }
    _selectedStageTargetIndex = 0;
    const StageTargetInstance& first = _stageTargets.front();
    // The panel's indexes follow the selected target, so the first target's values replace the
    // stage-wide ones set above.
    _targetTypeIndex = clampedIndex(first.targetTypeIndex, _targetTypes.size());
    _gongIndex = clampedInt(first.gongIndex, 0, 2);
    _distanceIndex = clampedIndex(first.distanceIndex, _distances.size());
    _visibleTargets = _visibleTargetIndexesForElapsed(_elapsed());
    Q_EMIT changed();

    _closeLaserTuning();
    // The key is built from the name, for example "legacy:Steel Arena", so stages of the same name
    // activate the same tuning.
    LaserTuningStore::activate(QString::fromStdString("legacy:" + stage.name));
}

// A bad index is refused here, not clamped: -1 or _stages.size() leaves the active stage and the
// training centre as they are.
void TrainerHome::_openScenarioFromCenter(std::int64_t index) {
    if (index < 0 || std::size_t(index) >= _stages.size()) return;
    const std::string& engine = _stages[std::size_t(index)].engine;
    // The car-park scenarios run on their own screens, which this build does not have yet.
    if (engine == "parking" || engine == "vehicleEscape") return;
    _applyStageConfiguration(index);
    _trainingCenterVisible = false;
    _panelOpen = false;
    _panelSection.reset();
    _sectionWindowHidden = false;
    // The signal sent while the stage was applied came before the centre and the panel were
    // hidden, so a second one is needed to show that.
    Q_EMIT changed();
    _loadTrainingSettings(true);
}

void TrainerHome::_startStageConfiguration(std::int64_t index) { _openScenarioFromCenter(index); }

}  // namespace tarvona
