#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/training/core/timer_settings.h"

class QWidget;

namespace tarvona {

class ArenaHistory;
class ArenaModel;
class TargetZoomStore;
class TimerAudio;
class TimerSettingsStore;

// What the scene controller asks of the screen that shows it: where the screen
// stands among the others, and the dialogs and the panel it opens over itself.
// The controller keeps every flag and decision (what is refused, what pauses,
// what is saved); the screen only shows and reports back. Main thread only.
class ReactiveSceneView {
public:
    virtual ~ReactiveSceneView() = default;

    // The screen widget, over which a game's own settings dialog opens.
    virtual QWidget* screen() = 0;
    // No other screen and no dialog lies above the screen.
    virtual bool isTopmost() const = 0;

    // The scene statistics over the screen, on the history tab when showHistory,
    // else on the tab of the current run; closed runs once it has closed.
    virtual void showStatistics(ArenaModel& model, ArenaHistory& history, bool showHistory,
                                std::function<void()> closed) = 0;
    // The timer and view settings dialog; it saves through the store itself.
    // closed gets the settings it saved, or nothing when it was cancelled.
    virtual void showTimerSettings(const TrainingTimerSettings& settings, TimerSettingsStore& store,
                                   TimerAudio& audio, const std::string& sceneKey,
                                   std::function<void(std::optional<TrainingTimerSettings>)> closed) = 0;
    // The target-size dialog; it stores the chosen scale under sceneKey itself.
    // closed gets the applied scale, or nothing when it was cancelled.
    virtual void showTargetScale(const std::string& sceneKey, TargetZoomStore& store, double currentScale,
                                 std::function<void(std::optional<double>)> closed) = 0;
    // The laser-tuning panel for the laser key, labelled with label, in the
    // window's top layer; its close control calls the controller's
    // _closeLaserTuning. hideLaserTuning removes and releases it.
    virtual void showLaserTuning(const std::string& laserSceneKey, const std::string& label) = 0;
    virtual void hideLaserTuning() = 0;
};

}  // namespace tarvona
