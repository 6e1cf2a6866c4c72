#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/calibration/projection_face_filter.h"
#include "app/steel_arena/reactive_scene_definition.h"

namespace tarvona {

// The backdrop of a scene in a repaint layer of its own: the painter's picture
// is kept at the device's resolution and drawn again only when the size or the
// pixel ratio changes, so that the targets moving above it only copy it. Seen
// through the projection colour filter, it shows the filtered picture, which
// the filter keeps until the picture changes. Main thread only.
class SceneBackdropLayer : public QWidget, public FilterableFace {
    Q_OBJECT
public:
    explicit SceneBackdropLayer(ScenePaint paint, QWidget* parent = nullptr);
    void setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) override;
    // How many times the picture was drawn.
    int facePaints() const { return _facePaints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScenePaint _paint;
    QImage _face;
    int _facePaints = 0;
    std::shared_ptr<ProjectionFaceFilter> _filter;
};

// The targets of a scene in a repaint layer of its own, drawn anew on every
// repaint; a left press is handed on as a shot at its position.
class SceneTargetsLayer : public QWidget {
    Q_OBJECT
public:
    SceneTargetsLayer(ScenePaint paint, std::function<void(QPointF)> press, QWidget* parent = nullptr);
    void setPaint(ScenePaint paint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ScenePaint _paint;
    std::function<void(QPointF)> _press;
};

}  // namespace tarvona
