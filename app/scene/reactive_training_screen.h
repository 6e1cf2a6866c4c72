#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/scene/reactive_scene_controller.h"
#include "app/scene/reactive_scene_view.h"

class QLabel;

namespace tarvona {

class LaserTuningPanel;
class SceneBackdropLayer;
class SceneBriefing;
class SceneControlsBar;
class SceneDashboard;
class SceneGuide;
class SceneHeader;
class SceneStatusBlock;
class StartSignalFlash;
class SceneTargetsLayer;
class SceneTitleBlock;
class TrainingHud;
class TrainingProjectionPalette;

// The full-screen shell of every animated scene: the scene's backdrop and
// targets, each through the projection colour filter in a repaint layer of its
// own, under the header, the game's overlay, the title block, the briefing, the
// result panel, the status block, the controls bar or the dashboard, the
// message line and the guide. The scene area is the whole screen. Below 900 px
// wide the layout is narrow; narrow or below 800 px high the result panel is
// compact. Its life (start-up, frames, shots, saving, rounds, the dialogs'
// state) is the controller's; the screen shows it and reports presses and keys:
// Space pauses, R starts a new run unarmed, Escape leaves. Model notifications
// repaint the parts of the targets that changed and show only the bottom bar,
// the result panel, the status block and the briefing again; every other
// change of the controller rebuilds the chrome.
// Main thread only.
class ReactiveTrainingScreen : public QWidget, public ReactiveSceneView {
    Q_OBJECT
public:
    static constexpr int narrowBelowWidth = 900;
    static constexpr int compactBelowHeight = 800;

    explicit ReactiveTrainingScreen(ReactiveSceneInputs inputs, QWidget* parent = nullptr);
    ~ReactiveTrainingScreen() override;

    ReactiveSceneController& controller() const { return *_controller; }
    bool narrow() const { return _narrow; }
    bool compact() const { return _compact; }

    // The layers as built; nullptr where a layer is not shown.
    SceneHeader* header() const { return _header; }
    SceneTargetsLayer* targetsLayer() const { return _targets; }
    SceneBackdropLayer* backdropLayer() const { return _backdrop; }
    SceneTitleBlock* titleBlock() const { return _title; }
    SceneBriefing* briefing() const { return _briefing; }
    TrainingHud* hud() const { return _hud; }
    SceneStatusBlock* statusBlock() const { return _status; }
    SceneControlsBar* controlsBar() const { return _controls; }
    SceneDashboard* dashboard() const { return _dashboard; }
    QLabel* messageLine() const { return _messageLine; }
    // The start signal shown instead of heard, over the whole scene.
    StartSignalFlash* startSignal() const { return _startSignal; }
    SceneGuide* guide() const { return _guide; }
    LaserTuningPanel* laserTuningPanel() const;

    // ReactiveSceneView
    QWidget* screen() override { return this; }
    bool isTopmost() const override;
    void showStatistics(ArenaModel& model, ArenaHistory& history, bool showHistory,
                        std::function<void()> closed) override;
    void showTimerSettings(const TrainingTimerSettings& settings, TimerSettingsStore& store, TimerAudio& audio,
                           const std::string& sceneKey,
                           std::function<void(std::optional<TrainingTimerSettings>)> closed) override;
    void showTargetScale(const std::string& sceneKey, TargetZoomStore& store, double currentScale,
                         std::function<void(std::optional<double>)> closed) override;
    void showLaserTuning(const std::string& laserSceneKey, const std::string& label) override;
    void hideLaserTuning() override;

    // Closes the screen: the back button and Escape.
    void leave();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void clearChrome();
    void showModelParts();
    void layOut();
    void placeBriefing();

    std::unique_ptr<ReactiveSceneController> _controller;
    bool _narrow = false;
    bool _compact = false;
    bool _built = false;

    SceneBackdropLayer* _backdrop = nullptr;
    TrainingProjectionPalette* _backdropPalette = nullptr;
    SceneTargetsLayer* _targets = nullptr;
    TrainingProjectionPalette* _targetsPalette = nullptr;
    SceneHeader* _header = nullptr;
    QPointer<QWidget> _overlay;
    SceneTitleBlock* _title = nullptr;
    SceneBriefing* _briefing = nullptr;
    TrainingHud* _hud = nullptr;
    SceneStatusBlock* _status = nullptr;
    SceneControlsBar* _controls = nullptr;
    SceneDashboard* _dashboard = nullptr;
    QLabel* _messageLine = nullptr;
    SceneGuide* _guide = nullptr;
    StartSignalFlash* _startSignal;
    QPointer<LaserTuningPanel> _laserPanel;
};

}  // namespace tarvona
