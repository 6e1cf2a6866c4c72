// The zone editor of the shooter's picture targets, opened from the builder.
#include <QPointer>

#include "app/main/trainer_home.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/training/custom_target_editor.h"

namespace tarvona {

void TrainerHome::_editSelectedCustomTarget() {
    if (_running || _targetTypes.empty()) return;
    const TargetTypeDefinition& type = catalogueEntry(_targetTypes, _targetTypeIndex);
    if (type.kind != TargetKind::customImage) return;
    QPointer<TrainerHome> self(this);
    CustomTargetEditorDialog::open(screenWidget(), type, this, [self](std::optional<TargetTypeDefinition> result) {
        if (!self || !self->_mounted || !result) return;
        // The edited type stays as it was: the stage refers to the new one.
        self->_targetTypes.push_back(std::move(*result));
        self->_targetTypeIndex = std::int64_t(self->_targetTypes.size()) - 1;
        self->_replaceSelectedStageTarget(
            self->_selectedStageTarget().copyWith({.targetTypeIndex = self->_targetTypeIndex}));
        self->_persistSavedStageConfigurations([self](WriteOutcome outcome) {
            if (!self || !self->_mounted) return;
            if (outcome) {
                self->_sceneTransferMessage(QString::fromUtf8(customTargetSavedText));
            } else {
                self->tellStageFileWriteFailure();
            }
        });
    });
}

}  // namespace tarvona
