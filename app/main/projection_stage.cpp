#include "app/main/projection_stage.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include "app/calibration/calibration_projection_overlay.h"
#include "app/calibration/widget_key.h"
#include "app/main/projection_control_button.h"
#include "app/main/core/stage_target_geometry.h"

namespace tarvona {

namespace {

// The control's distance from the stage's right and bottom edges.
constexpr int controlMargin = 24;

}  // namespace

ProjectionStage::ProjectionStage(QWidget* parent)
    : QWidget(parent),
      _control(new ProjectionControlButton(this)),
      _calibrationOverlay(new CalibrationProjectionOverlay(this)) {
    setObjectName("ProjectionStage");
}

void ProjectionStage::setInput(ProjectionStageInput input) {
    _input = std::move(input);
    if (_input.stageKey) _input.stageKey->attach(this);
    _control->setState(_input.values.running, _input.startTraining, _input.stopTraining, _input.shotControlKey);
    _control->setVisible(!_input.values.panelOpen);
    updateCalibrationLayers();
    updateSectionDimming();
    _layout.reset();
    update();
}

const ProjectionStageLayout& ProjectionStage::layout() const {
    if (!_layout || _layout->constraints() != stageSize()) _layout.emplace(_input.values, stageSize());
    return *_layout;
}

ShotInput ProjectionStage::shotAt(Point point, Size size) const {
    const Point pixel{point.x * size.width, point.y * size.height};
    if (size == stageSize()) return layout()._shotInput(pixel);
    return ProjectionStageLayout(_input.values, size)._shotInput(pixel);
}

void ProjectionStage::mousePressEvent(QMouseEvent* event) {
    const Point tap{event->position().x(), event->position().y()};
    const Size size = stageSize();
    const bool panelOpen = _input.values.panelOpen;
    // The operations rebuild the home, which hands the stage a new input: each
    // runs from a copy that outlives the input it came with.
    if (_isShotControlTap(tap, size, panelOpen)) {
        const auto press = _input.values.running ? _input.stopTraining : _input.startTraining;
        if (press) press();
    } else if (_isTrainingAreaTap(tap, size, panelOpen)) {
        const auto shoot = _input.simulateShot;
        if (shoot) shoot(layout()._shotInput(tap));
    }
    event->accept();
}

Size ProjectionStage::stageSize() const { return {double(width()), double(height())}; }

void ProjectionStage::resizeEvent(QResizeEvent* event) {
    _calibrationOverlay->setGeometry(rect());
    if (_sectionDimming) _sectionDimming->setGeometry(panelRect());
    _control->move(width() - controlMargin - _control->width(), height() - controlMargin - _control->height());
    QWidget::resizeEvent(event);
}

}  // namespace tarvona
