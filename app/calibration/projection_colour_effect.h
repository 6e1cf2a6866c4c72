#pragma once

#include <QGraphicsEffect>
#include <QPointer>

#include "app/calibration/projection_face_filter.h"

namespace tarvona {

// Draws a widget's child through the projection colour filter of a given
// laser-filter strength, at the pixel ratio of the picture it is drawn on: the
// child is rendered and filtered over the region being repainted alone. For
// children that keep their own face, FilterableFace is cheaper. Main thread only.
class ProjectionColourEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // child: the widget's one child that shows its content.
    ProjectionColourEffect(double strength, QWidget* child, QObject* parent = nullptr);

    void setStrength(double strength);
    double strength() const { return _filter.strength(); }
    const ProjectionFaceFilter& filter() const { return _filter; }

protected:
    void draw(QPainter* painter) override;

private:
    ProjectionFaceFilter _filter;
    QPointer<QWidget> _child;
};

}  // namespace tarvona
