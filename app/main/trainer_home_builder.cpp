// The builder's choices, steppers and targets, and the projection geometry.
#include <algorithm>
#include <cmath>

#include "app/stage/core/catalogue_entry.h"
#include "app/main/trainer_home.h"
#include "app/training/core/projection_geometry_settings.h"

namespace tarvona {

namespace {

// Turns the user's choices in the training builder into the home's fields: list picks, steppers,
// switches, stage targets and projection geometry. Indexes and numbers are brought into range
// before they are stored, and changed() then tells listeners to read the new state. Distance,
// target type and gong live both as the builder's current choice and inside the selected stage
// target, so their handlers write both through _replaceSelectedStageTarget. Projection geometry
// goes to its store first and reaches the fields only after a successful save.
std::int64_t clampedIndex(std::int64_t index, std::size_t size) {
    return std::int64_t(clampedCatalogueIndex(index, size));
}

// value + step within low..high, without overflow for any step.
int steppedValue(int value, std::int64_t step, int low, int high) {
    // The callers pass int steps, so the sum of two ints always fits in 64 bits. With a range of
    // 0..10, value 9 and step 5 give 14, which is held at 10; both limits are ints, so the cast
    // back loses nothing.
    return int(std::clamp<std::int64_t>(std::int64_t(value) + step, low, high));
}

}  // namespace

void TrainerHome::_selectBackground(std::int64_t index) {
    _backgroundIndex = clampedIndex(index, _backgrounds.size());
    Q_EMIT changed();
}

void TrainerHome::_selectDistanceIndex(std::int64_t index) {
    _distanceIndex = clampedIndex(index, _distances.size());
    // With no stage targets yet, the copy starts from a default target and becomes the first one
    // in the list. changed() is emitted by the replacement, so it is not repeated here.
    _replaceSelectedStageTarget(_selectedStageTarget().copyWith({.distanceIndex = _distanceIndex}));
}

void TrainerHome::_selectTargetTypeIndex(std::int64_t index) {
    _targetTypeIndex = clampedIndex(index, _targetTypes.size());
    _replaceSelectedStageTarget(_selectedStageTarget().copyWith({.targetTypeIndex = _targetTypeIndex}));
}

void TrainerHome::_selectGongIndex(std::int64_t index) {
    _gongIndex = clampedIndex(index, _gongs.size());
    _replaceSelectedStageTarget(_selectedStageTarget().copyWith({.gongIndex = _gongIndex}));
}

void TrainerHome::_selectMovingObjectIndex(std::int64_t index) {
    _movingObjectIndex = clampedIndex(index, _movingObjects.size());
    Q_EMIT changed();
}

void TrainerHome::_selectMotionPathIndex(std::int64_t index) {
    _motionPathIndex = clampedIndex(index, _motionPaths.size());
    Q_EMIT changed();
}

void TrainerHome::_selectMotionSpeedIndex(std::int64_t index) {
    _motionSpeedIndex = clampedIndex(index, _motionSpeeds.size());
    Q_EMIT changed();
}

void TrainerHome::_changeMotionDelay(int step) {
    _motionDelaySeconds = steppedValue(_motionDelaySeconds, step, 0, 10);
    Q_EMIT changed();
}

void TrainerHome::_changeMotionRepeatCount(int step) {
    _motionRepeatCount = steppedValue(_motionRepeatCount, step, 1, 20);
    Q_EMIT changed();
}

void TrainerHome::_changeShotLimit(int step) {
    _shotLimit = steppedValue(_shotLimit, step, 0, 200);
    Q_EMIT changed();
}

void TrainerHome::_changeRoundCount(int step) {
    _roundCount = steppedValue(_roundCount, step, 1, 30);
    Q_EMIT changed();
}

void TrainerHome::_toggleAutoRepeatScenario(bool enabled) {
    // Only switching on touches the shot limit: 0 or 1 becomes 10, while 5 stays 5. Switching off
    // leaves the limit as it is.
    _autoRepeat = enabled;
    // A repeat after every shot would give the shooter no time: ten shots a round.
    if (enabled && _shotLimit <= 1) _shotLimit = 10;
    Q_EMIT changed();
}

void TrainerHome::_toggleRandomizeScenarioTargets(bool enabled) {
    _randomizeTargets = enabled;
    Q_EMIT changed();
}

void TrainerHome::_changeScenarioRepeatBreak(int step) {
    _repeatBreakSeconds = steppedValue(_repeatBreakSeconds, step, 0, 30);
    Q_EMIT changed();
}

void TrainerHome::_changePreparationTime(int step) {
    _preparationSeconds = steppedValue(_preparationSeconds, step, 0, 30);
    Q_EMIT changed();
}

void TrainerHome::_changeParTime(int step) {
    _parTimeSeconds = std::clamp(_parTimeSeconds + step, 3.0, 60.0);
    Q_EMIT changed();
}

void TrainerHome::_changeHitMarkerDiameter(int step) {
    // One step moves the diameter by 2, so 79 plus one step gives 81 and is held at 80.
    _hitMarkerDiameter = std::clamp(_hitMarkerDiameter + 2.0 * step, 18.0, 80.0);
    Q_EMIT changed();
}

void TrainerHome::_selectVoiceProfile(std::int64_t index) {
    _voiceProfileIndex = int(std::clamp<std::int64_t>(index, 0, 1));
    Q_EMIT changed();
}

void TrainerHome::_selectShotSoundProfile(std::int64_t index) {
    _shotSoundIndex = int(std::clamp<std::int64_t>(index, 0, 2));
    Q_EMIT changed();
}

void TrainerHome::_toggleStageFeature(const std::string& name) {
    std::vector<StageFeatureDefinition> features = _stageFeatures;
    for (StageFeatureDefinition& feature : features) {
        // Flips every feature with this name; an unknown name flips none, yet changed() is still
        // emitted.
        if (feature.name == name) feature.enabled = !feature.enabled;
    }
    _stageFeatures = std::move(features);
    // Must follow the store of the new list, so that a lookup in _stageFeatures sees the flipped
    // flag.
    if (name == movingTargetsFeature) _movingTargets = _featureEnabled();
    Q_EMIT changed();
}

void TrainerHome::_changeTargetExposure(int step) {
    const StageTargetInstance target = _selectedStageTarget();
    _replaceSelectedStageTarget(
        target.copyWith({.exposureSeconds = std::clamp(target.exposureSeconds + step, 1.0, 120.0)}));
}

// Returns a copy, so edits take effect only through _replaceSelectedStageTarget. An empty list
// yields a default target.
StageTargetInstance TrainerHome::_selectedStageTarget() const {
    if (_stageTargets.empty()) return StageTargetInstance{};
    return _stageTargets[clampedCatalogueIndex(_selectedStageTargetIndex, _stageTargets.size())];
}

void TrainerHome::_replaceSelectedStageTarget(const StageTargetInstance& target) {
    if (_stageTargets.empty()) {
        _stageTargets = {target};
        _selectedStageTargetIndex = 0;
    } else {
        // Clamps the index just as _selectedStageTarget does, so a read followed by a replacement
        // hits the same element even when the stored index is out of range.
        _stageTargets[clampedCatalogueIndex(_selectedStageTargetIndex, _stageTargets.size())] = target;
    }
    Q_EMIT changed();
}

void TrainerHome::_addStageTarget() {
    const std::size_t n = _stageTargets.size();
    StageTargetInstance target;
    target.targetTypeIndex = _targetTypeIndex;
    target.gongIndex = _gongIndex;
    target.distanceIndex = _distanceIndex;
    // Lays new targets out in rows of six by the count before the insert. With n = 7 the column is
    // 1 and the row 1, giving x = 0.335 and y = 0.65; from n = 18 on, y would reach 0.85 or more
    // and is held at 0.82.
    target.position = {std::clamp(0.26 + 0.075 * double(n % 6), 0.1, 0.9),
                       std::clamp(0.55 + 0.1 * double(n / 6), 0.2, 0.82)};
    _stageTargets.push_back(target);
    // The old count is the index of the element just appended, so the new target becomes the
    // selected one.
    _selectedStageTargetIndex = std::int64_t(n);
    Q_EMIT changed();
}

void TrainerHome::_changeScreenDiagonal(int step) {
    // An empty optional means that the other measure keeps its current value.
    _saveProjectionGeometry(_screenDiagonalInches + 5.0 * step, std::nullopt);
}

void TrainerHome::_changeShooterDistance(double step) {
    if (!std::isfinite(step)) return;
    _saveProjectionGeometry(std::nullopt, _shooterDistanceMeters + step);
}

void TrainerHome::_saveProjectionGeometry(std::optional<double> screenDiagonalInches,
                                          std::optional<double> shooterDistanceMeters) {
    // A value that is not a number keeps the current one; the others stay in range.
    const auto within = [](std::optional<double> value, double current, double low, double high) {
        return value && std::isfinite(*value) ? std::clamp(*value, low, high) : current;
    };
    const ProjectionGeometrySettings settings{
        within(screenDiagonalInches, _screenDiagonalInches, 40.0, 200.0),
        within(shooterDistanceMeters, _shooterDistanceMeters, 1.0, 25.0),
    };
    // The fields change only after the save, so on failure the screen keeps showing the stored
    // geometry and changed() is not emitted.
    if (!ProjectionGeometryStore::local().saveSync(settings)) {
        showNotice(projectionGeometryFailureText);
        return;
    }
    _screenDiagonalInches = settings.screenDiagonalInches;
    _shooterDistanceMeters = settings.shooterDistanceMeters;
    Q_EMIT changed();
}

}  // namespace tarvona
