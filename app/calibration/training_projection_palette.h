#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/calibration/core/projection_colour_filter.h"

namespace tarvona {

class CameraCalibration;
class ProjectionColourEffect;
class ProjectionFaceFilter;

// Shows its child through the projection colour filter while the engine's
// colour-filter switch is on and a camera watches the picture (a camera-to-picture
// mapping is in force), at the engine's laser-filter strength; it follows the
// slider while it is dragged. The filter only helps the camera tell the laser from
// the picture: with the switch off, or with no camera mapped to the picture (the
// switch cannot even be turned then), the child is shown in its true colours.
// A child that keeps its own face (FilterableFace, every target view) shows its
// kept face through the filter itself; any other child is filtered by a graphics
// effect over the region being repainted.
class TrainingProjectionPalette : public QWidget {
    Q_OBJECT
public:
    explicit TrainingProjectionPalette(QWidget* child, QWidget* parent = nullptr);
    TrainingProjectionPalette(QWidget* child, CameraCalibration& engine, QWidget* parent = nullptr);

    static ColourMatrix matrixForStrength(double strength) {
        return ProjectionColourFilter::matrixForStrength(strength);
    }

    // Whether a palette over engine filters its child now.
    static bool filters(const CameraCalibration& engine);

    QWidget* child() const { return _child; }
    // The strength the child is drawn with, or nothing while the filter is off.
    std::optional<double> filterStrength() const;
    // How many times the child's picture was run through the filter since the
    // filter was last switched on.
    std::uint64_t filterPasses() const;

private:
    void follow();

    CameraCalibration& _engine;
    QPointer<QWidget> _child;
    std::shared_ptr<ProjectionFaceFilter> _faceFilter;
    QPointer<ProjectionColourEffect> _effect;
};

}  // namespace tarvona
