// The stage's calibration layers and the veil behind an open section window.
#include <QPainter>

#include "app/calibration/auto_calibration_prompt.h"
#include "app/calibration/calibration_projection_overlay.h"
#include "app/main/projection_control_button.h"
#include "app/main/projection_stage.h"

namespace tarvona {

namespace {

constexpr int panelTop = 86;

// Black at 40 % behind the open section window; it takes the presses that miss
// the window, so that nothing under it is touched.
class SectionDimming : public QWidget {
public:
    explicit SectionDimming(QWidget* parent) : QWidget(parent) { setObjectName("SectionDimming"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 102));
    }
    void mousePressEvent(QMouseEvent*) override {}
};

}  // namespace

QRect ProjectionStage::panelRect() const { return QRect(0, panelTop, width(), std::max(0, height() - panelTop)); }

void ProjectionStage::updateSectionDimming() {
    const ProjectionStageValues& values = _input.values;
    const bool shown = values.panelOpen && values.panelSection && !values.sectionWindowHidden;
    if (!shown) {
        delete _sectionDimming;
        return;
    }
    if (!_sectionDimming) {
        _sectionDimming = new SectionDimming(this);
        _sectionDimming->setGeometry(panelRect());
        _sectionDimming->show();
    }
    _sectionDimming->raise();
}

void ProjectionStage::updateCalibrationLayers() {
    const StageCalibrationPrompt& prompt = _input.calibration;
    _calibrationOverlay->setGeometry(rect());
    _calibrationOverlay->raise();
    const bool usable = prompt.cameraUsable();
    if (_calibrationPrompt && (!prompt.showAutoCalibrationPrompt || usable != _promptCameraUsable)) {
        // Its own button may have asked for this rebuild: it goes once the press is over.
        _calibrationPrompt->hide();
        _calibrationPrompt->deleteLater();
        _calibrationPrompt = nullptr;
    }
    if (prompt.showAutoCalibrationPrompt && !_calibrationPrompt) {
        // The prompt's buttons call the operations of the input in force when pressed.
        QPointer<ProjectionStage> self(this);
        auto run = [self](std::function<void()> StageCalibrationPrompt::*operation) {
            return [self, operation] {
                if (!self) return;
                const std::function<void()> call = self->_input.calibration.*operation;
                if (call) call();
            };
        };
        _calibrationPrompt = new AutoCalibrationPrompt(usable, run(&StageCalibrationPrompt::startAutoCalibration),
                                                       run(&StageCalibrationPrompt::dismissAutoCalibrationPrompt),
                                                       this);
        _promptCameraUsable = usable;
        _calibrationPrompt->show();
    }
    if (_calibrationPrompt) _calibrationPrompt->raise();
    // The control bar lies above the prompt.
    _control->raise();
}

}  // namespace tarvona
