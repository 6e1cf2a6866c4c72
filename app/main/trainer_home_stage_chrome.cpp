/*
 * Builds the inputs for the top bar, the result overlay and the control bar around the stage, and
 * opens the scenario's information dialog. Values are read from the home at the time of the call,
 * while the callbacks act on it later. They hold a guarded pointer, so a click that arrives after
 * the home has gone does nothing.
 */
#include <QPointer>

#include "app/main/portable_scene_control_bar.h"
#include "app/main/scenario_info_dialog.h"
#include "app/main/score_overlay.h"
#include "app/main/stage_top_bar.h"
#include "app/main/trainer_home.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/ui/dialog_overlay.h"

namespace tarvona {

StageTopBarInput TrainerHome::_stageTopBarInput() {
    StageTopBarInput input;
    input.scenarioName = QString::fromStdString(_selectedStage().name);
    input.selectedStageIndex = _selectedStageIndex;
    input.stages = _sharedStages();
    QPointer<TrainerHome> home(this);
    input.onSelectScenario = [home](std::int64_t index) {
        if (home) home->_openScenarioFromCenter(index);
    };
    input.onInfo = [home] {
        if (home) home->_showScenarioInfo();
    };
    input.onScenes = [home] {
        if (home) home->_openTrainingCenter();
    };
    // PANEL opens the panel, or closes it while it is open.
    input.onPanel = [home] {
        if (!home) return;
        if (home->_panelOpen) {
            home->_closeProjectionPanel();
        } else {
            home->_openProjectionPanel();
        }
    };
    // The calibration badge opens the panel on its settings section, where the calibration is.
    input.onCalibration = [home] {
        if (!home) return;
        // The section is chosen after the panel is opened, so settings is the last section asked
        // for.
        home->_openProjectionPanel();
        home->_openProjectionPanelSection(PanelSectionId::settings);
    };
    return input;
}

void TrainerHome::_showScenarioInfo() {
    DialogOverlay* overlay = dialogOverlayOf(screenWidget());
    // Without a dialog overlay around the screen the request is dropped silently.
    if (!overlay) return;
    ScenarioInfo info;
    // Describes the active scenario, whereas the top bar names the selected stage.
    info.stage = _activeScenario();
    info.backgroundName = catalogueEntry(_backgrounds, info.stage.backgroundIndex).name;
    // Names are added in catalogue order, so a target type's index also finds its name in this
    // list.
    for (const TargetTypeDefinition& type : _targetTypes) info.typeNames.push_back(type.name);
    DialogOptions options;
    options.surround = DialogSurround::transparent;
    options.inset_px = 28;
    overlay->open(new ScenarioInfoDialog(std::move(info)), {}, options);
}

// Carries values only, no callbacks. The error limit comes from the selected stage, but the shot
// limit is the run's own member.
ScoreOverlayInput TrainerHome::_scoreOverlayInput() const {
    const StageConfiguration& stage = _selectedStage();
    ScoreOverlayInput input;
    input.elapsed = _elapsed();
    input.score = _score;
    input.statusText = _statusText;
    input.maxErrors = stage.maxErrors;
    input.shotLimit = _shotLimit;
    input.stageName = QString::fromStdString(stage.name);
    input.shots = _shots;
    input.timerSettings = _timerSettings;
    return input;
}

// Shared by the projection stage and the control bar. A stop by the user passes "stop" as its
// text, where the end rules pass their own reason.
TrainerHome::RunControlActions TrainerHome::_runControlActions() {
    QPointer<TrainerHome> home(this);
    return {.start = [home] {
                if (home) home->_startTraining(false);
            },
            .stop = [home] {
                if (home) home->_stopTraining(QStringLiteral("stop"), true);
            }};
}

PortableSceneControlBarInput TrainerHome::_controlBarInput() {
    PortableSceneControlBarInput input;
    input.running = _running;
    const RunControlActions run = _runControlActions();
    input.onStart = run.start;
    input.onStop = run.stop;
    QPointer<TrainerHome> home(this);
    // Reset is offered by the control bar; the projection stage's input has only start and stop.
    input.onReset = [home] {
        if (home) home->_resetTraining();
    };
    return input;
}

}  // namespace tarvona
