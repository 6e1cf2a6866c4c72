/*
 * Opens the laser tuning panel, the timer settings and the target zoom over the stage. The last
 * two stop training first and open their dialog through a callback, which may run after stored
 * values have loaded. Their answers come later still, so each callback holds the home by QPointer
 * and returns if it is gone or no longer mounted.
 */
#include <QPointer>
#include <cmath>

#include "app/calibration/laser_tuning_overlay.h"
#include "app/calibration/laser_tuning_panel.h"
#include "app/ui/collapsible_section.h"
#include "app/main/displayed_stage_texts.h"
#include "app/main/trainer_home.h"
#include "app/training/target_zoom.h"
#include "app/training/target_zoom_dialog.h"
#include "app/training/timer_settings_view.h"
#include "app/training/timer_start.h"

namespace tarvona {

// A second call closes the panel. The panel's own close callback takes the same route, which
// clears _laserTuningOverlay so that the next call opens it again.
void TrainerHome::_toggleLaserTuning() {
    if (_laserTuningOverlay) return _closeLaserTuning();
    QPointer<TrainerHome> self(this);
    const std::string label = displayedStageName(screenWidget(), _selectedStage()).toStdString();
    _laserTuningOverlay = openLaserTuningPanel(screenWidget(), _zoomSceneKey(), label, [self] {
        if (self) self->_closeLaserTuning();
    });
}

void TrainerHome::_openTimerSettings() {
    _stopTraining();
    QPointer<TrainerHome> self(this);
    _loadTrainingSettings(false, [self] {
        if (!self || !self->_mounted) return;
        const std::string key = self->_zoomSceneKey();
        // The home's round count is put into the settings under this scene's key before the dialog
        // gets them, since the home may hold a newer count.
        TimerSettingsDialog::open(self->screenWidget(), self->_timerSettings.withSceneRounds(key, self->_roundCount),
                                  self->timerStore(), self->trainingAudio(), key, self,
                                  [self, key](std::optional<TrainingTimerSettings> saved) {
                                      if (!self || !self->_mounted || !saved) return;
                                      self->_timerSettings = std::move(*saved);
                                      // Read back under the key captured at opening, the one the
                                      // rounds were stored under above. An empty answer has
                                      // already returned and changes nothing.
                                      self->_roundCount = self->_timerSettings.roundsFor(key);
                                      Q_EMIT self->changed();
                                  });
    });
}

void TrainerHome::_openTargetZoom() {
    _stopTraining();
    QPointer<TrainerHome> self(this);
    auto open = [self] {
        if (!self || !self->_mounted) return;
        const std::string key = self->_zoomSceneKey();
        const double current = self->zoomStore().value(key);
        showTargetZoom(self->screenWidget(), key, self->zoomStore(), current, [self, current](std::optional<double> scale) {
            if (!self || !self->_mounted || !scale) return;
            // The dialog has stored the scale; the stage draws it at the next rebuild.
            const bool same = *scale == current;  // false when either is not a number
            if (!same) self->_resetTraining();
        });
    };
    // With a load under way or done, opening goes through it, so that the current zoom is read
    // after the stored values are in.
    if (_zoomLoaded) {
        _zoomLoaded->whenCompleted(this, open);
    } else {
        open();
    }
}

}  // namespace tarvona
