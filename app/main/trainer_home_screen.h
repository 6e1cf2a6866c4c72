#pragma once

#include <QWidget>

#include "engine/core/scheduler.h"

class QStackedLayout;

namespace tarvona {

class PortableSceneControlBar;
class ProjectionPanelOverlay;
class ProjectionStage;
class ScoreOverlay;
class StageTopBar;
class TrainerHome;
class TrainingCenterScreen;

// The trainer home's screen: the root's first screen, never popped, under every
// screen pushed later. It owns the home, starts it when it is first inserted
// under a parent and disposes it when the screen goes. It shows the training
// centre or, while the centre is closed, the projection stage at full size
// with its top bar, result overlay, panel and control bar, the one shown rebuilt from
// the home on every change.
class TrainerHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit TrainerHomeScreen(Scheduler& scheduler, QWidget* parent = nullptr);
    ~TrainerHomeScreen() override;

    TrainerHome& home() const { return *_home; }
    // The home of the home screen that contains widget (widget included), or nullptr.
    static TrainerHome* homeOf(const QWidget* widget);
    ProjectionStage& stage() const { return *_stage; }
    StageTopBar& topBar() const { return *_topBar; }
    ScoreOverlay& scoreOverlay() const { return *_scoreOverlay; }
    PortableSceneControlBar& controlBar() const { return *_controlBar; }
    ProjectionPanelOverlay& panel() const { return *_panel; }
    TrainingCenterScreen& centre() const { return *_centre; }

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();

    TrainerHome* _home;
    QStackedLayout* _modes;
    TrainingCenterScreen* _centre;
    ProjectionStage* _stage;
    StageTopBar* _topBar;
    ScoreOverlay* _scoreOverlay;
    PortableSceneControlBar* _controlBar;
    ProjectionPanelOverlay* _panel;
};

}  // namespace tarvona
