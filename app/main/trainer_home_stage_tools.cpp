#include <QPointer>
#include <cmath>

#include "app/calibration/laser_tuning_panel.h"
#include "app/main/collapsible_section.h"
#include "app/main/dialog_overlay.h"
#include "app/main/displayed_stage_texts.h"
#include "app/main/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/window_width.h"
#include "app/training/target_zoom.h"
#include "app/training/target_zoom_dialog.h"
#include "app/training/timer_settings_view.h"
#include "app/training/timer_start.h"

namespace tarvona {

namespace {

// The laser-tuning panel's place in a window of the given size.
QRect laserTuningPlace(QSize window) {
    constexpr int top = 82, margin = 18, width = 440;
    return QRect(window.width() - margin - width, top, width, std::max(0, window.height() - top - margin));
}

}  // namespace

void TrainerHome::_toggleLaserTuning() {
    if (_laserTuningOverlay) return _closeLaserTuning();
    TarvonaSystemApp* root = TarvonaSystemApp::of(screenWidget());
    if (!root) return;
    QPointer<TrainerHome> self(this);
    auto* panel = new LaserTuningPanel(QString::fromStdString(_zoomSceneKey()),
                                       displayedStageName(screenWidget(), _activeScenario()), [self] {
                                           if (self) self->_closeLaserTuning();
                                       },
                                       root);
    panel->setObjectName("stage-laser-tuning");
    followWindowSize(panel, [panel](QSize window) { panel->setGeometry(laserTuningPlace(window)); });
    panel->setGeometry(laserTuningPlace(root->size()));
    panel->show();
    // Over every screen, under the dialogs and the calibration layer.
    panel->stackUnder(root->dialogs());
    _laserTuningOverlay = panel;
}

void TrainerHome::_openTimerSettings() {
    _stopTraining();
    QPointer<TrainerHome> self(this);
    _loadTrainingSettings(false, [self] {
        if (!self || !self->_mounted) return;
        const std::string key = self->_zoomSceneKey();
        TimerSettingsDialog::open(self->screenWidget(), self->_timerSettings.withSceneRounds(key, self->_roundCount),
                                  self->timerStore(), self->trainingAudio(), key, self,
                                  [self, key](std::optional<TrainingTimerSettings> saved) {
                                      if (!self || !self->_mounted || !saved) return;
                                      self->_timerSettings = std::move(*saved);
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
    if (_zoomLoaded) {
        _zoomLoaded->whenCompleted(this, open);
    } else {
        open();
    }
}

}  // namespace tarvona
