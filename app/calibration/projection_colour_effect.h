#pragma once

#include <QGraphicsEffect>
#include <QImage>

#include "app/calibration/core/projection_colour_filter.h"

namespace tarvona {

// Draws a widget and its children through the projection colour filter of a
// given laser-filter strength. The filtered picture is kept and reused while
// neither the widget's picture nor the strength changes.
class ProjectionColourEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ProjectionColourEffect(double strength, QObject* parent = nullptr);

    void setStrength(double strength);
    double strength() const { return _filter.strength(); }

protected:
    void draw(QPainter* painter) override;

private:
    ProjectionColourFilter _filter;
    QImage _filtered;
    qint64 _filteredSourceKey = 0;
    double _filteredStrength = -1;
};

}  // namespace tarvona
