// Navigation of the home: the training centre or the projection stage, and the
// stage's panel with its side menu and section windows.
#include "app/main/projection_stage.h"
#include "app/main/trainer_home.h"
#include "app/main/training_center_screen.h"

namespace tarvona {

// Stops the run and opens the panel at its side menu, with no section chosen. The elapsed time is
// kept as accumulated time with no clock running.
void TrainerHome::_openProjectionPanel() {
    _stopTraining();
    cancelTimer(_tickTimer);
    // Read before the clock start is cleared below; the value is then stored as the accumulated
    // time, so the run time survives the reset.
    const double runTime = _elapsed();
    _running = false;
    _clockStartedAt.reset();
    _elapsedBeforeClock = runTime;
    _panelOpen = true;
    _panelSection.reset();
    _sectionWindowHidden = false;
    Q_EMIT changed();
}

// Only the panel state changes here; a run stopped when the panel opened is not resumed.
void TrainerHome::_closeProjectionPanel() {
    _panelOpen = false;
    _panelSection.reset();
    _sectionWindowHidden = false;
    Q_EMIT changed();
}

// Choosing a section also shows its window, so a window hidden earlier does not leave the new
// section out of sight.
void TrainerHome::_openProjectionPanelSection(PanelSectionId section) {
    _panelSection = section;
    _sectionWindowHidden = false;
    Q_EMIT changed();
}

void TrainerHome::_backToProjectionPanelMenu() {
    _panelSection.reset();
    _sectionWindowHidden = false;
    Q_EMIT changed();
}

// The section stays chosen while its window is hidden, so showing the window again returns to the
// same one.
void TrainerHome::_hideProjectionSectionWindow() {
    _sectionWindowHidden = true;
    Q_EMIT changed();
}

void TrainerHome::_showProjectionSectionWindow() {
    _sectionWindowHidden = false;
    Q_EMIT changed();
}

void TrainerHome::_openTrainingCenter() {
    // Comes first because the lines below clear the running flag and the clock of the run it ends.
    _endRunBeforeReset();
    const double runTime = _elapsed();
    _trainingCenterVisible = true;
    _running = false;
    _clockStartedAt.reset();
    _elapsedBeforeClock = runTime;
    _live = false;
    _panelOpen = false;
    _panelSection.reset();
    _sectionWindowHidden = false;
    Q_EMIT changed();
}

// Without a section the panel opens at its side menu. The centre is hidden in the same step,
// before the change is announced, so listeners do not see both open.
void TrainerHome::_openPanelFromCenter(std::optional<PanelSectionId> section) {
    _trainingCenterVisible = false;
    _panelOpen = true;
    _panelSection = section;
    _sectionWindowHidden = false;
    Q_EMIT changed();
}

// Gathers what the training centre shows and the actions it can ask for. Each callback holds a
// guarded pointer, so one that fires after the home is destroyed does nothing.
TrainingCenterInput TrainerHome::_trainingCenterInput() {
    TrainingCenterInput input;
    input.stages = _sharedStages();
    input.backgrounds = _backgrounds;
    input.targetTypes = _targetTypes;
    input.cameraStatus = _cameraStatus;
    input.displayStatus = _displayStatus;
    input.calibrationReady = _cameraCalibrationReady();
    input.selectedStageIndex = _selectedStageIndex;
    input.reviewKeys = _sceneReviewMarks;
    QPointer<TrainerHome> home(this);
    input.onToggleReview = [home](const std::string& reviewKey) {
        if (home) home->_toggleSceneReview(reviewKey);
    };
    input.openStage = [home](std::int64_t index) {
        if (home) home->_openScenarioFromCenter(index);
    };
    // Makes one callback per destination, with the section fixed when the callback is built; an
    // empty section leads to the bare side menu.
    auto openPanelOn = [home](std::optional<PanelSectionId> section) {
        return [home, section] {
            if (home) home->_openPanelFromCenter(section);
        };
    };
    input.openPanel = openPanelOn(std::nullopt);
    input.openBuilder = openPanelOn(PanelSectionId::builder);
    input.openSettings = openPanelOn(PanelSectionId::settings);
    input.openHistory = openPanelOn(PanelSectionId::history);
    return input;
}

// Bundles the navigation methods as callbacks, so the stage and the panel can change the home's
// state without holding the home itself. Operations without arguments share one wrapper; the two
// that take a section or an index need their own.
StageNavigation TrainerHome::_stageNavigation() {
    QPointer<TrainerHome> home(this);
    // Each operation rebuilds the home; the chrome that called it may be gone after.
    auto call = [home](void (TrainerHome::*operation)()) {
        return [home, operation] {
            if (home) (home->*operation)();
        };
    };
    StageNavigation navigation;
    navigation.openTrainingCenter = call(&TrainerHome::_openTrainingCenter);
    navigation.openProjectionPanel = call(&TrainerHome::_openProjectionPanel);
    navigation.closeProjectionPanel = call(&TrainerHome::_closeProjectionPanel);
    navigation.openProjectionPanelSection = [home](PanelSectionId section) {
        if (home) home->_openProjectionPanelSection(section);
    };
    navigation.backToProjectionPanelMenu = call(&TrainerHome::_backToProjectionPanelMenu);
    navigation.hideProjectionSectionWindow = call(&TrainerHome::_hideProjectionSectionWindow);
    navigation.showProjectionSectionWindow = call(&TrainerHome::_showProjectionSectionWindow);
    navigation.openScenarioFromCenter = [home](std::int64_t index) {
        if (home) home->_openScenarioFromCenter(index);
    };
    return navigation;
}

}  // namespace tarvona
