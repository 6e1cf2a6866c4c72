// Placing the active stage's targets on the projected picture in the builder.
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/stage_target_editing.h"
#include "app/main/trainer_home.h"

namespace tarvona {

// Selects the target and brings the panel's type, gong and distance in line with it. The pointer
// leads into _stageTargets and holds only until that vector is changed; it is null when there are
// no targets, and then nothing is altered.
StageTargetInstance* TrainerHome::selectPlacedTarget(std::int64_t index) {
    if (_stageTargets.empty()) return nullptr;
    _selectedStageTargetIndex = std::int64_t(clampedCatalogueIndex(index, _stageTargets.size()));
    StageTargetInstance& target = _stageTargets[std::size_t(_selectedStageTargetIndex)];
    _targetTypeIndex = std::int64_t(clampedCatalogueIndex(target.targetTypeIndex, _targetTypes.size()));
    _gongIndex = std::int64_t(clampedCatalogueIndex(target.gongIndex, gongCatalogue().size()));
    _distanceIndex = std::int64_t(clampedCatalogueIndex(target.distanceIndex, _distances.size()));
    return &target;
}

void TrainerHome::_selectStageTarget(std::int64_t index) {
    if (!selectPlacedTarget(index)) return;
    Q_EMIT changed();
}

// Moving a target also selects it, even if another one was selected before.
void TrainerHome::_moveStageTarget(std::int64_t index, Point position) {
    StageTargetInstance* target = selectPlacedTarget(index);
    if (!target) return;
    target->position = clampedPlacedTargetCentre(position, target->position);
    Q_EMIT changed();
}

void TrainerHome::_resizeStageTarget(std::int64_t index, Point position, double widthScale, double heightScale) {
    StageTargetInstance* target = selectPlacedTarget(index);
    if (!target) return;
    // The new centre and scales are each passed with the target's present value, which must
    // therefore be read before it is overwritten.
    target->position = clampedPlacedTargetCentre(position, target->position);
    target->widthScale = clampedPlacedTargetScale(widthScale, target->widthScale);
    target->heightScale = clampedPlacedTargetScale(heightScale, target->heightScale);
    Q_EMIT changed();
}

void TrainerHome::_changeStageTargetDistance(std::int64_t index, int step) {
    StageTargetInstance* target = selectPlacedTarget(index);
    if (!target) return;
    // selectPlacedTarget() has just set _distanceIndex from this target, so the step counts from
    // its own distance and not from the previously selected target's: index 2 and step -1 give 1.
    target->distanceIndex = std::int64_t(clampedCatalogueIndex(_distanceIndex + step, _distances.size()));
    _distanceIndex = target->distanceIndex;
    Q_EMIT changed();
}

}  // namespace tarvona
