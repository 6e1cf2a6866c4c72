/*
 * Opens stored results, either the history of the selected stage or the one session of the current
 * run. Both ways end a run in progress first, so that its session is among _sessions before it is
 * looked up by _sessionId or picked by scenario name.
 */
#include <QPointer>
#include <algorithm>

#include "app/ui/dialog_overlay.h"
#include "app/scene/scene_session_dialog.h"
#include "app/main/stage_history_dialog.h"
#include "app/main/trainer_home.h"

namespace tarvona {

QWidget* TrainerHome::screenWidget() const { return qobject_cast<QWidget*>(parent()); }

std::optional<SessionRecord> TrainerHome::currentRunRecord() const {
    const auto found = std::find_if(_sessions.begin(), _sessions.end(),
                                    [this](const SessionRecord& record) { return record.id == _sessionId; });
    if (found == _sessions.end()) return std::nullopt;
    return *found;
}

void TrainerHome::_openResults() {
    _stopTraining();
    QPointer<TrainerHome> self(this);
    auto list = [self] {
        if (!self || !self->_mounted) return;
        DialogOverlay* overlay = dialogOverlayOf(self->screenWidget());
        if (!overlay) return;
        // The stage is read when the list opens, so a stage chosen while the history was still
        // loading is the one shown.
        StageConfiguration stage = self->_selectedStage();
        std::vector<SessionRecord> records;
        std::copy_if(self->_sessions.begin(), self->_sessions.end(), std::back_inserter(records),
                     [&stage](const SessionRecord& record) { return record.scenarioName == stage.name; });
        overlay->open(new StageHistoryDialog(std::move(stage), std::move(records)));
    };
    if (_historyLoaded) {
        _historyLoaded->whenCompleted(this, list);
    } else {
        list();
    }
}

void TrainerHome::_openCurrentRunResults() {
    // Without shots there is no run of its own to show, so the stage's history opens instead.
    if (_shots.empty()) return _openResults();
    if (_running) _stopTraining();
    // The stop has stored the run under its id; without such a record nothing opens.
    if (const auto record = currentRunRecord()) showSceneSession(screenWidget(), *record);
}

}  // namespace tarvona
