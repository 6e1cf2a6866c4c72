#include "app/main/projection_stage.h"

#include <QMouseEvent>

#include "app/calibration/widget_key.h"
#include "app/main/core/stage_target_geometry.h"

namespace tarvona {

ProjectionStage::ProjectionStage(QWidget* parent) : QWidget(parent) { setObjectName("ProjectionStage"); }

void ProjectionStage::setInput(ProjectionStageInput input) {
    _input = std::move(input);
    if (_input.stageKey) _input.stageKey->attach(this);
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

}  // namespace tarvona
