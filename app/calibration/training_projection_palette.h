#pragma once

#include <QPointer>
#include <QWidget>

#include "app/calibration/core/projection_colour_filter.h"

namespace tarvona {

class CameraCalibration;
class ProjectionColourEffect;

// Shows its child through the projection colour filter while the engine's
// colour-filter switch is on, at the engine's laser-filter strength; it follows
// the slider while it is dragged. With the switch off the child is shown unchanged.
class TrainingProjectionPalette : public QWidget {
    Q_OBJECT
public:
    explicit TrainingProjectionPalette(QWidget* child, QWidget* parent = nullptr);
    TrainingProjectionPalette(QWidget* child, CameraCalibration& engine, QWidget* parent = nullptr);

    static ColourMatrix matrixForStrength(double strength) {
        return ProjectionColourFilter::matrixForStrength(strength);
    }

    QWidget* child() const { return _child; }
    // The strength the child is drawn with, or nothing while the filter is off.
    std::optional<double> filterStrength() const;

private:
    void follow();

    CameraCalibration& _engine;
    QPointer<QWidget> _child;
    QPointer<ProjectionColourEffect> _effect;
};

}  // namespace tarvona
