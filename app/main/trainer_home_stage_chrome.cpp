#include <QPointer>

#include "app/main/portable_scene_control_bar.h"
#include "app/main/score_overlay.h"
#include "app/main/stage_top_bar.h"
#include "app/main/trainer_home.h"

namespace tarvona {

StageTopBarInput TrainerHome::_stageTopBarInput() {
    StageTopBarInput input;
    input.scenarioName = QString::fromStdString(_activeScenario().name);
    input.selectedStageIndex = _selectedStageIndex;
    input.stages = _stages;
    QPointer<TrainerHome> home(this);
    input.onSelectScenario = [home](std::int64_t index) {
        if (home) home->_openScenarioFromCenter(index);
    };
    input.onScenes = [home] {
        if (home) home->_openTrainingCenter();
    };
    input.onPanel = [home] {
        if (home) home->_openProjectionPanel();
    };
    return input;
}

ScoreOverlayInput TrainerHome::_scoreOverlayInput() const {
    const StageConfiguration stage = _activeScenario();
    ScoreOverlayInput input;
    input.elapsed = _elapsed();
    input.score = _score;
    input.statusText = _statusText;
    input.maxErrors = stage.maxErrors;
    input.shotLimit = stage.shotLimit;
    input.stageName = QString::fromStdString(stage.name);
    input.shots = _shots;
    input.timerSettings = _timerSettings;
    return input;
}

PortableSceneControlBarInput TrainerHome::_controlBarInput() {
    PortableSceneControlBarInput input;
    input.running = _running;
    QPointer<TrainerHome> home(this);
    input.onStart = [home] {
        if (home) home->_startTraining(false);
    };
    input.onStop = [home] {
        if (home) home->_stopTraining(QStringLiteral("stop"), true);
    };
    input.onReset = [home] {
        if (home) home->_resetTraining();
    };
    return input;
}

}  // namespace tarvona
