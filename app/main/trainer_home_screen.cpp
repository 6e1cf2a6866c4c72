/*
 * Switches between the training centre and the projection stage, the two pages of one stacked
 * layout. Each changed signal of the home leads to rebuild, which asks the home for inputs and
 * hands them to the page on show. The stage's inputs carry callbacks into the home, so a user's
 * action goes back there and returns as the next change.
 */
#include "app/main/trainer_home_screen.h"

#include <QEvent>
#include <QStackedLayout>

#include "app/main/portable_scene_control_bar.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_stage.h"
#include "app/main/score_overlay.h"
#include "app/main/stage_top_bar.h"
#include "app/main/trainer_home.h"
#include "app/main/training_center_screen.h"

namespace tarvona {

TrainerHomeScreen::TrainerHomeScreen(Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), _home(new TrainerHome(scheduler, this)) {
    setObjectName("TrainerHomeScreen");
    _modes = new QStackedLayout(this);
    _modes->setContentsMargins(0, 0, 0, 0);
    _centre = new TrainingCenterScreen();
    _stage = new ProjectionStage();
    _modes->addWidget(_centre);
    _modes->addWidget(_stage);
    _topBar = new StageTopBar();
    _scoreOverlay = new ScoreOverlay();
    // Takes the stage's shot control, so the stage has to be built first.
    _controlBar = new PortableSceneControlBar(_stage->shotControl());
    _panel = new ProjectionPanelOverlay();
    _stage->setTopBar(_topBar);
    _stage->setScoreOverlay(_scoreOverlay);
    _stage->setControlBar(_controlBar);
    _stage->setPanel(_panel);
    connect(_home, &TrainerHome::changed, this, &TrainerHomeScreen::rebuild);
    rebuild();
    // A ParentChange sent while the QWidget base is under construction cannot reach the override
    // of event, so a parent given here needs its own start. It follows connect, so changes
    // signalled during start-up reach rebuild.
    if (parent) _home->startUp();
}

TrainerHome* TrainerHomeScreen::homeOf(const QWidget* widget) {
    for (const QWidget* place = widget; place; place = place->parentWidget()) {
        if (const auto* screen = qobject_cast<const TrainerHomeScreen*>(place)) return screen->_home;
    }
    return nullptr;
}

// Runs while the child widgets still exist; the QWidget destructor deletes them afterwards.
TrainerHomeScreen::~TrainerHomeScreen() { _home->dispose(); }

bool TrainerHomeScreen::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange && parentWidget()) _home->startUp();
    return QWidget::event(event);
}

// The hidden page gets no input and keeps its old one, so inputs are set before the page is made
// current.
void TrainerHomeScreen::rebuild() {
    if (_home->_trainingCenterVisible) {
        _centre->setInput(_home->_trainingCenterInput());
        _modes->setCurrentWidget(_centre);
    } else {
        // Leaving the centre for the stage: the next visit starts afresh.
        if (_modes->currentWidget() == _centre) _centre->leave();
        _stage->setInput(_home->_projectionStageInput());
        _topBar->setInput(_home->_stageTopBarInput());
        _scoreOverlay->setInput(_home->_scoreOverlayInput());
        _controlBar->setInput(_home->_controlBarInput());
        _panel->setInput(_home->_projectionPanelInput());
        _modes->setCurrentWidget(_stage);
    }
    update();
}

}  // namespace tarvona
