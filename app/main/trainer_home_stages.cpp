/*
 * Puts together the stage as it stands now, from the selected catalogue entry, the edits made to
 * it and the home's own fields. _activeScenario() gathers the entry's values with the edits laid
 * over them and passes them to _buildCurrentStageConfiguration(), which adds targets, motion,
 * sound and timing from the home. Nothing is written back to _stages. The zoom and scale helpers
 * supply the target size for that stage and for given distances.
 */
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/target_scale.h"
#include "app/main/trainer_home.h"
#include "app/training/target_zoom.h"

namespace tarvona {

namespace {

constexpr const char* dryHitSound = "suchy hit";

}  // namespace

const StageConfiguration& TrainerHome::_selectedStage() const { return catalogueEntry(_stages, _selectedStageIndex); }

// A set edit wins even if it is an empty string, because only its presence is tested. The
// reference leads to the edit or to the catalogue entry, so it must not be kept across a change of
// either.
const std::string& TrainerHome::_activeReactionMode() const {
    return _editedReactionMode ? *_editedReactionMode : _selectedStage().reactionMode;
}

const std::string& TrainerHome::_activeMissReaction() const {
    return _editedMissReaction ? *_editedMissReaction : _selectedStage().missReaction;
}

// While the list stays equal, calls return the same pointer. After a change a new vector is made,
// and holders of the earlier pointer keep their old list unaltered.
SharedStageList TrainerHome::_sharedStages() const {
    // Comparing costs no allocation; a copy is made only for a changed list.
    if (!_stagesShown || *_stagesShown != _stages) {
        _stagesShown = std::make_shared<const std::vector<StageConfiguration>>(_stages);
    }
    return _stagesShown;
}

StageConfiguration TrainerHome::_activeScenario() const {
    const StageConfiguration& stage = _selectedStage();
    // Designated initialisers must follow the order in which StageOwnValues declares its members,
    // so a new member has to be added here at its declared place.
    StageConfiguration active = _buildCurrentStageConfiguration({
        .advanceOnMiss = stage.advanceOnMiss,
        .backgroundDimOpacity = stage.backgroundDimOpacity,
        .category = stage.category,
        .description = stage.description,
        .favorite = stage.favorite,
        .instructions = _editedInstructions.value_or(stage.instructions),
        .lowLight = stage.lowLight,
        .maxErrors = stage.maxErrors,
        .missReaction = _activeMissReaction(),
        .name = stage.name,
        .physicalTargetSheet = stage.physicalTargetSheet,
        .reactionMode = _activeReactionMode(),
        .showInactiveTargets = stage.showInactiveTargets,
        .speakTargetInstructions = stage.speakTargetInstructions,
        .targetBoardVisible = stage.targetBoardVisible,
    });
    // The name and description are the catalogue entry's: a built-in stage's are shown translated.
    active.builtIn = stage.builtIn;
    return active;
}

// The values passed in cover what the home keeps no field for; the rest comes from the fields that
// the panel and _applyStageConfiguration() set. builtIn starts as false here, and
// _activeScenario() puts the entry's own mark back afterwards.
StageConfiguration TrainerHome::_buildCurrentStageConfiguration(const StageOwnValues& values) const {
    const TargetTypeDefinition& targetType = catalogueEntry(_targetTypes, _targetTypeIndex);
    StageConfiguration stage;
    // The engine is fixed, whatever engine the selected entry names.
    stage.engine = "builder";
    stage.builtIn = false;
    stage.name = values.name;
    stage.description = values.description;
    stage.instructions = values.instructions;
    stage.category = values.category;
    stage.favorite = values.favorite;
    stage.backgroundDimOpacity = values.backgroundDimOpacity;
    stage.reactionMode = values.reactionMode;
    stage.missReaction = values.missReaction;
    stage.lowLight = values.lowLight;
    stage.speakTargetInstructions = values.speakTargetInstructions;
    stage.showInactiveTargets = values.showInactiveTargets;
    stage.targetBoardVisible = values.targetBoardVisible;
    stage.physicalTargetSheet = values.physicalTargetSheet;
    stage.advanceOnMiss = values.advanceOnMiss;
    stage.maxErrors = values.maxErrors;

    stage.backgroundIndex = _backgroundIndex;
    stage.distanceIndex = _distanceIndex;
    stage.targetTypeIndex = _targetTypeIndex;
    stage.gongIndex = _gongIndex;
    // The scale is worked out afresh from the screen, the shooter's distance, the zoom and the
    // chosen distance, so the entry's stored targetScale plays no part.
    stage.targetScale = _targetScaleForPanel();
    stage.targetHitboxes = targetType.hitboxes;
    stage.stageFeatures = _stageFeatures;
    stage.targets = _stageTargets;
    // Only a steel target type takes the sound of the selected gong; the other kinds get the dry
    // hit, whatever _gongIndex says.
    stage.hitSound = targetType.kind == TargetKind::steel ? catalogueEntry(_gongs, _gongIndex).hitSound : dryHitSound;
    stage.movingObjectIndex = _movingObjectIndex;
    // The names are looked up by the same indexes that are stored beside them, so that index and
    // name cannot disagree.
    stage.movingObjectName = catalogueEntry(_movingObjects, _movingObjectIndex).name;
    stage.motionPathIndex = _motionPathIndex;
    stage.motionPathName = catalogueEntry(_motionPaths, _motionPathIndex).name;
    stage.motionSpeedIndex = _motionSpeedIndex;
    stage.motionSpeedName = catalogueEntry(_motionSpeeds, _motionSpeedIndex).name;
    stage.motionDelaySeconds = _motionDelaySeconds;
    stage.motionRepeatCount = _motionRepeatCount;
    stage.voiceProfileIndex = _voiceProfileIndex;
    stage.shotSoundIndex = _shotSoundIndex;
    stage.hitMarkerDiameter = _hitMarkerDiameter;
    stage.parTimeSeconds = _parTimeSeconds;
    stage.shotLimit = _shotLimit;
    stage.roundCount = _roundCount;
    stage.autoRepeat = _autoRepeat;
    stage.repeatBreakSeconds = _repeatBreakSeconds;
    stage.timedTargets = _timedTargets;
    // Movement needs both the switch and the feature. With _movingTargets true and the feature
    // absent the built stage gets false, while the home's switch stays true and counts again once
    // the feature is back.
    stage.movingTargets = _movingTargets && _featureEnabled();
    stage.randomizeTargets = _randomizeTargets;
    return stage;
}

bool TrainerHome::_featureEnabled() const {
    return hasEnabledFeature(_stageFeatures, movingTargetsFeature);
}

double TrainerHome::_targetZoom() const {
    // A store not made yet holds no values: every stage reads 1.
    return _zoomStore ? _zoomStore->value(_zoomSceneKey()) : 1.0;
}

double TrainerHome::_targetScaleForPanel() const {
    const TargetScaleInputs inputs{_screenDiagonalInches, _shooterDistanceMeters, _targetZoom()};
    return targetScaleForPanel(inputs, catalogueEntry(_distances, _distanceIndex));
}

// Takes the same screen, shooter distance and zoom as the panel's scale, but the caller gives the
// distance in metres instead of the selected list entry being used.
double TrainerHome::_targetScaleForDistance(double stageMaxHeight, double distanceMeters) const {
    const TargetScaleInputs inputs{_screenDiagonalInches, _shooterDistanceMeters, _targetZoom()};
    return targetScaleForDistance(inputs, stageMaxHeight, distanceMeters);
}

}  // namespace tarvona
