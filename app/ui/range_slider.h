#pragma once

#include <QWidget>
#include <functional>

#include "app/ui/core/slider_scale.h"

namespace tarvona {

// A slider with two thumbs, the start and the end of a range, over integer
// positions of a SliderScale. Values are shown as given, even a start above the
// end: each thumb stands at its own value until the user moves one; from then on
// the range is kept in order. A press takes the nearer thumb; while held, a thumb
// shows its value in a bubble. moved(start, end) follows the user's changes,
// start never above end; setValues emits nothing. Main thread only.
class RangeSlider : public QWidget {
    Q_OBJECT
public:
    using BubbleText = std::function<QString(double value)>;
    enum class Thumb { start, end };

    explicit RangeSlider(SliderScale scale, QWidget* parent = nullptr);

    const SliderScale& scale() const { return _scale; }
    void setValues(double start, double end);
    double start() const { return _scale.valueAt(_start); }
    double end() const { return _scale.valueAt(_end); }
    int startPosition() const { return _start; }
    int endPosition() const { return _end; }
    void setBubbleText(BubbleText text) { _bubbleText = std::move(text); }
    // The thumb being held, if any.
    bool isHeld() const { return _held; }
    // Puts a thumb at a position as the user's move would (keys and pointer use it).
    void moveThumb(Thumb thumb, int position);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void moved(double start, double end);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int& positionOf(Thumb thumb) { return thumb == Thumb::start ? _start : _end; }

    SliderScale _scale;
    BubbleText _bubbleText;
    int _start = 0;
    int _end = 0;
    Thumb _active = Thumb::end;
    bool _held = false;
};

}  // namespace tarvona
