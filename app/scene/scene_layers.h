#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/calibration/projection_face_filter.h"
#include "app/scene/reactive_scene_definition.h"

namespace tarvona {

// The backdrop of a scene in a repaint layer of its own: the painter's picture
// is kept at the device's resolution and drawn again only when the size, the
// pixel ratio or the language changes. Seen through the projection colour
// filter, it shows the filtered picture, which the filter keeps until the
// picture changes. What the layer shows is composed once over the ground
// colour (where the painter leaves the picture clear) into an opaque picture,
// so that a repaint copies it, and the window paints nothing beneath it.
// Main thread only.
class SceneBackdropLayer : public QWidget, public FilterableFace {
    Q_OBJECT
public:
    SceneBackdropLayer(ScenePaint paint, QColor ground, QWidget* parent = nullptr);
    void setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) override;
    // How many times the picture was drawn.
    int facePaints() const { return _facePaints; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture shown: the ground with seen (the face, filtered or not) over it.
    const QImage& shown(const QImage& seen);

    ScenePaint _paint;
    QColor _ground;
    QImage _face;
    int _facePaints = 0;
    std::shared_ptr<ProjectionFaceFilter> _filter;
    QImage _shown;
    qint64 _shownFrom = 0;  // the cache key of the picture _shown was composed from
};

// The targets of a scene in a repaint layer of its own, kept as a picture at
// the device's resolution. showChanges repaints the picture where the painter's
// areas changed since the last time (all of it when the painter gives no
// areas, or on a new painter, size, pixel ratio or filter), filters only those
// parts again, and asks the window to show only them; a repaint that the
// window asks for anyway only copies the kept picture. A left press is handed
// on as a shot at its position. Main thread only.
class SceneTargetsLayer : public QWidget, public FilterableFace {
    Q_OBJECT
public:
    SceneTargetsLayer(SceneTargetsPaint paint, std::function<void(QPointF)> press, QWidget* parent = nullptr);
    void setPaint(SceneTargetsPaint paint);
    void setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) override;

    // The model changed: repaints what changed on the next paint.
    void showChanges();
    // Repaints all of the picture on the next paint.
    void repaintAll();

    // Device pixels of the picture painted anew so far.
    std::uint64_t repaintedPixels() const { return _repaintedPixels; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Adds to the stale part what changed between the areas last painted and now.
    void collectChanges();
    // Paints the stale part of the picture anew; gives it in device pixels.
    QRegion repaintFace(double ratio);

    SceneTargetsPaint _paint;
    std::function<void(QPointF)> _press;
    QImage _face;
    std::vector<ScenePaintedArea> _areas;  // as painted last, or as last shown changed
    QRegion _stale;                        // logical pixels of the picture to paint anew
    bool _allStale = true;
    std::shared_ptr<ProjectionFaceFilter> _filter;
    bool _filterAll = true;  // the filter has not seen every change of the picture
    std::uint64_t _repaintedPixels = 0;
};

}  // namespace tarvona
