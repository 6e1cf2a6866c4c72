#include <QPointer>

#include "app/calibration/calibration_runtime.h"
#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_calibration_panel.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/scrolling_dialog.h"
#include "app/main/trainer_home.h"

namespace tarvona {

void TrainerHome::_initializeLaserAndCamera() {
    QPointer<TrainerHome> self(this);
    CameraCalibration::instance().load([self] {
        if (!self || !self->_mounted) return;
        // The scene key of the stage active now, not of the stage active when the chain began.
        LaserTuningStore::activate(QString::fromStdString(self->_zoomSceneKey()), [self] {
            if (self && self->_mounted) self->_refreshCameraDevices();
        });
    });
}

void TrainerHome::_dismissAutoCalibrationPrompt() {
    _autoCalibrationPromptDismissed = true;
    _statusText = QStringLiteral("gotowy");
    Q_EMIT changed();
    CalibrationRuntime::projection().setValue({});
}

void TrainerHome::_startAutoCalibration() {
    _saveFinishedSession(_elapsed());
    // The run's timers and its start sequence; the round break and the repeat
    // break go too, so that no run starts under the calibration.
    cancelRunTimers(false);
    cancelTimer(_roundBreakTimer);
    _running = false;
    _live = false;
    _clockStartedAt.reset();
    _elapsedBeforeClock = 0;
    _autoCalibrationPromptDismissed = true;
    Q_EMIT changed();
    if (DialogOverlay* dialogs = dialogOverlayOf(qobject_cast<QWidget*>(parent()))) {
        dialogs->open(new ScrollingDialog(new CameraCalibrationPanel()));
    }
}

void TrainerHome::_setAutoCalibrationEnabled(bool enabled) {
    _autoCalibrationEnabled = enabled;
    // Every change of the switch shows a dismissed prompt again.
    _autoCalibrationPromptDismissed = false;
    if (!enabled) _statusText = QStringLiteral("manualna kalibracja");
    Q_EMIT changed();
    if (!enabled) CalibrationRuntime::projection().setValue({});
}

}  // namespace tarvona
