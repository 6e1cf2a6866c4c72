// The state behind the scene screen's dialogs, guide, laser panel and shot-sound
// switch: what each refuses, pauses, saves and resumes.

#include <exception>
#include <utility>

#include "app/scene/reactive_scene_controller.h"
#include "app/scene/reactive_scene_view.h"
#include "engine/core/log.h"

namespace tarvona {

// The result goes into the dialog's callback, so a scene that was already paused before the dialog
// stays paused after it.
bool ReactiveSceneController::pauseForDialog() {
    const bool running = !_model->paused;
    if (running) _model->togglePause();
    return running;
}

void ReactiveSceneController::resumeAfterDialog(bool wasRunning) {
    // The model only has a toggle, so the paused test matters: toggling one that already runs
    // would stop it.
    if (_open && wasRunning && _model->paused) _model->togglePause();
}

void ReactiveSceneController::_showStatistics(bool showHistory) {
    if (!_open || _statisticsOpen) return;
    cancelNextRound();
    _startController->cancel();
    const bool wasRunning = pauseForDialog();
    // Set before the screen is notified, so the rebuild sees the dialog as open. It also makes
    // _reset, _togglePause and pressAt refuse until the callback clears it.
    _statisticsOpen = true;
    _saveCurrent();
    notify();
    _view.showStatistics(*_model, *_history, showHistory, [self = QPointer(this), wasRunning] {
        if (!self) return;
        // Cleared without testing _open, since the two calls that follow test it themselves.
        self->_statisticsOpen = false;
        self->resumeAfterDialog(wasRunning);
        self->notify();
    });
}

void ReactiveSceneController::_showSettings() {
    if (!_open || _dialogOpen || _loading) return;
    cancelNextRound();
    _startController->cancel();
    const bool wasRunning = pauseForDialog();
    _dialogOpen = true;
    notify();
    _view.showTimerSettings(_timerSettings, *_settingsStore, *_audio, definition().storageKey(),
                            [self = QPointer(this), wasRunning](std::optional<TrainingTimerSettings> saved) {
                                if (!self) return;
                                self->_dialogOpen = false;
                                if (!self->_open) return;
                                // No value means nothing was saved, and both the settings and the
                                // message stay. Saved settings also clear an earlier failure
                                // message.
                                if (saved) {
                                    self->_timerSettings = std::move(*saved);
                                    self->_message.reset();
                                }
                                self->resumeAfterDialog(wasRunning);
                                self->notify();
                            });
}

void ReactiveSceneController::_showSceneSettings() {
    const auto& openSettings = definition().openSettings();
    if (!_open || !openSettings || _dialogOpen || _statisticsOpen || _loading) return;
    cancelNextRound();
    // The rounds start over as soon as the dialog opens, whether or not it is then confirmed.
    _round = 1;
    _startController->cancel();
    const bool wasRunning = pauseForDialog();
    _dialogOpen = true;
    notify();
    // An empty apply resumes the old run as it was. Any other ends that run: it is saved, the
    // settings are applied, and the model is reset to wait for START.
    openSettings(_view.screen(), [self = QPointer(this), wasRunning](SceneSettingsApply apply) {
        if (!self) return;
        if (self->_open && !apply) {
            self->resumeAfterDialog(wasRunning);
        } else if (self->_open) {
            // Saved before apply() runs, so the snapshot shows the run as it was under the old
            // settings.
            self->_saveCurrent(true);
            // This path resets the model directly and not through _reset, so the checkpoint and
            // shot counts are set back here.
            self->_lastCheckpoint = 0;
            self->_seenShots = 0;
            try {
                apply();
            } catch (const std::exception& e) {
                // A failed apply is only logged, and the reset below still follows, so the scene
                // does not stay in the run that was just saved as interrupted.
                logLine(std::string("scene settings were not applied: ") + e.what());
            }
            self->_model->reset({.awaitSignal = true, .demonstration = false});
        }
        self->_dialogOpen = false;
        self->notify();
    });
}

void ReactiveSceneController::_showTargetScale() {
    if (!_open || _dialogOpen || _statisticsOpen || _loading) return;
    cancelNextRound();
    _startController->cancel();
    const bool wasRunning = pauseForDialog();
    _dialogOpen = true;
    notify();
    _view.showTargetScale(definition().storageKey(), zoomStore(), _model->targetScale,
                          [self = QPointer(this), wasRunning](std::optional<double> scale) {
                              if (!self) return;
                              // Has to be cleared before _reset below, which refuses while a
                              // dialog is open.
                              self->_dialogOpen = false;
                              if (!self->_open) return;
                              // Only a different scale costs the current run. Choosing 1.5 when it
                              // is already 1.5 resumes the run, just as cancelling does.
                              if (scale && *scale != self->_model->targetScale) {
                                  // Saves the old run first, then the new scale goes to the fresh
                                  // one. Without arming, no start sequence begins until START is
                                  // pressed.
                                  self->_reset({.arm = false});
                                  self->_model->changeTargetScale(*scale);
                              } else {
                                  self->resumeAfterDialog(wasRunning);
                              }
                              self->notify();
                          });
}

// A waiting next-round timer is not cancelled here; its callback sees _guideVisible and returns
// without starting the round.
void ReactiveSceneController::showGuide() {
    if (!_open) return;
    _startController->cancel();
    if (!_model->paused) _model->togglePause();
    _guideVisible = true;
    notify();
}

// The model stays paused when the guide closes; it runs on only after a separate resume or a new
// run.
void ReactiveSceneController::hideGuide() {
    _guideVisible = false;
    notify();
}

void ReactiveSceneController::toggleShotSound() {
    if (!_open) return;
    // The switch is flipped in a copy, so a failed save leaves the setting in use as it was and
    // only sets the message.
    TrainingTimerSettings changed = _timerSettings;
    changed.shotSound = !changed.shotSound;
    _settingsStore->save(changed, [self = QPointer(this), changed](WriteOutcome outcome) {
        if (!self || !self->_open) return;
        if (outcome) {
            self->_timerSettings = changed;
        } else {
            self->_message = soundSaveFailureText;
        }
        self->notify();
    });
}

void ReactiveSceneController::_toggleLaserTuning() {
    if (!_open) return;
    if (_laserTuningOpen) return _closeLaserTuning();
    _laserTuningOpen = true;
    // The panel gets the same key that startUp made active, so it tunes the scene being shown.
    _view.showLaserTuning(_laserSceneKey(), definition().title());
    notify();
}

void ReactiveSceneController::_closeLaserTuning() {
    // Lets shutDown call this without asking whether the panel is open. The flag falls before the
    // view is told, so a call back from the view would end here.
    if (!_laserTuningOpen) return;
    _laserTuningOpen = false;
    _view.hideLaserTuning();
    notify();
}

}  // namespace tarvona
