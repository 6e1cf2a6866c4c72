#include "app/calibration/training_projection_palette.h"

#include <QVBoxLayout>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/projection_colour_effect.h"

namespace tarvona {

TrainingProjectionPalette::TrainingProjectionPalette(QWidget* child, QWidget* parent)
    : TrainingProjectionPalette(child, CameraCalibration::instance(), parent) {}

TrainingProjectionPalette::TrainingProjectionPalette(QWidget* child, CameraCalibration& engine, QWidget* parent)
    : QWidget(parent), _engine(engine), _child(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child) layout->addWidget(child);
    connect(&engine, &CameraCalibration::changed, this, &TrainingProjectionPalette::follow);
    connect(&engine, &CameraCalibration::neutralProjectionChanged, this, &TrainingProjectionPalette::follow);
    follow();
}

std::optional<double> TrainingProjectionPalette::filterStrength() const {
    if (!_effect) return std::nullopt;
    return _effect->strength();
}

void TrainingProjectionPalette::follow() {
    if (!_engine.neutralProjection()) {
        setGraphicsEffect(nullptr);  // deletes the effect
        return;
    }
    if (_effect) {
        _effect->setStrength(_engine.filterStrength());
        return;
    }
    _effect = new ProjectionColourEffect(_engine.filterStrength(), _child, this);
    setGraphicsEffect(_effect);
}

}  // namespace tarvona
