#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QPointer>
#include <cstdint>

#include "app/calibration/core/projection_colour_filter.h"

namespace tarvona {

// Draws a widget and its children through the projection colour filter of a
// given laser-filter strength, at the pixel ratio of the picture it is drawn on.
//
// When the widget's child is a CachedFaceSource, the filtered face is kept and
// only filtered again when the face (its cache key: content, size and pixel
// ratio) or the strength changes; a move or a neighbour's repaint only draws it.
// Any other child is rendered and filtered over the region being repainted alone.
// Main thread only.
class ProjectionColourEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // child: the widget's one child that shows its content, or nullptr.
    ProjectionColourEffect(double strength, QWidget* child, QObject* parent = nullptr);

    void setStrength(double strength);
    double strength() const { return _filter.strength(); }

    // How many times a picture was run through the filter.
    std::uint64_t filterPasses() const { return _filterPasses; }

protected:
    void draw(QPainter* painter) override;

private:
    bool drawCachedFace(QPainter& painter);
    void drawRendered(QPainter& painter);
    // Filters a premultiplied ARGB32 source into target (which may be source).
    void filter(const QImage& source, QImage& target);

    ProjectionColourFilter _filter;
    QPointer<QWidget> _child;
    QImage _filteredFace;
    qint64 _filteredFaceKey = 0;
    double _filteredStrength = -1;
    std::uint64_t _filterPasses = 0;
};

}  // namespace tarvona
