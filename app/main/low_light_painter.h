#pragma once

#include <QImage>
#include <QWidget>

#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// The low-light veil over the whole stage: near-black (0xB9000000) with a clear
// disc around the focus through which the stage shows. The veil is drawn into
// its own layer, where the disc is cut out with the clear composition mode, and
// the layer is kept until the focus or the size changes. Lets every mouse event
// through. Main thread only.
class LowLightPainter : public QWidget {
    Q_OBJECT
public:
    explicit LowLightPainter(QWidget* parent = nullptr);

    // The focus in the view's pixels; a new focus repaints.
    void setFocus(Point focus);
    Point focus() const { return _focus; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Point _focus;
    QImage _layer;
    Point _layerFocus;
};

}  // namespace tarvona
