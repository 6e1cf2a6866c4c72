/*
 * Keeps a child widget's colour filter in step with the calibration engine. Both engine signals
 * and the constructor lead to follow(), which compares the wanted state with the filter now in
 * place and creates, adjusts or removes it. A FilterableFace child gets a shared face filter,
 * another child a graphics effect; the strength and pass queries look for the face filter first.
 */
#include "app/calibration/training_projection_palette.h"

#include <QVBoxLayout>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/projection_colour_effect.h"
#include "app/calibration/projection_face_filter.h"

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
    // The signals only report later changes, so the state already in force is taken up here.
    follow();
}

std::optional<double> TrainingProjectionPalette::filterStrength() const {
    if (_faceFilter) return _faceFilter->strength();
    if (_effect) return _effect->strength();
    return std::nullopt;
}

std::uint64_t TrainingProjectionPalette::filterPasses() const {
    if (_faceFilter) return _faceFilter->passes();
    if (_effect) return _effect->filter().passes();
    return 0;
}

bool TrainingProjectionPalette::filters(const CameraCalibration& engine) {
    return engine.neutralProjection() && engine.mapping().has_value();
}

void TrainingProjectionPalette::follow() {
    const bool on = filters(_engine);
    const double strength = _engine.filterStrength();
    if (auto* face = dynamic_cast<FilterableFace*>(_child.data())) {
        if (!on) {
            if (_faceFilter) face->setFaceFilter(nullptr);
            _faceFilter.reset();
        } else if (!_faceFilter || _faceFilter->strength() != strength) {
            // A new strength goes into the same filter object. Only switching off drops it, so the
            // next switch-on starts with a new one.
            if (!_faceFilter) _faceFilter = std::make_shared<ProjectionFaceFilter>(strength);
            _faceFilter->setStrength(strength);
            face->setFaceFilter(_faceFilter);
        }
        return;
    }
    if (!on) {
        setGraphicsEffect(nullptr);  // deletes the effect
        return;
    }
    if (_effect) {
        _effect->setStrength(strength);
        return;
    }
    // The widget owns the effect once it is set. _effect is a QPointer, so it turns null when the
    // widget deletes the effect, and the next switch-on builds a new one.
    _effect = new ProjectionColourEffect(strength, _child, this);
    setGraphicsEffect(_effect);
}

}  // namespace tarvona
