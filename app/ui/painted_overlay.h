#pragma once

#include <QWidget>
#include <functional>

class QPainter;

namespace tarvona {

// A layer that only paints: every mouse event passes to what lies under it.
// paint draws over the layer's whole area (a shade, a glow, a frame).
// Main thread only.
class PaintedOverlay : public QWidget {
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter& painter, const QRect& area)>;

    explicit PaintedOverlay(Paint paint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint _paint;
};

}  // namespace tarvona
