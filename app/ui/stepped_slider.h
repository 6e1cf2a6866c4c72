#pragma once

#include <QSlider>
#include <functional>

#include "app/ui/core/slider_scale.h"

namespace tarvona {

// A horizontal slider over real values held as integer positions: the values
// minimum..maximum in a given number of equal steps. A press anywhere on it
// moves the thumb there; while held, the thumb shows its value in a bubble.
// moved(value) follows the user's changes (pointer, keys, wheel); setRealValue
// emits nothing. Main thread only.
class SteppedSlider : public QSlider {
    Q_OBJECT
public:
    using BubbleText = std::function<QString(double value)>;

    SteppedSlider(SliderScale scale, QWidget* parent = nullptr);

    const SliderScale& scale() const { return _scale; }
    double realValue() const { return _scale.valueAt(value()); }
    // Shows the position nearest to value; a value outside the range shows at its end.
    void setRealValue(double value);
    // The bubble's text for a value; no bubble without one.
    void setBubbleText(BubbleText text) { _bubbleText = std::move(text); }
    // The bubble's text at the current value; empty without one.
    QString bubbleText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void moved(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SliderScale _scale;
    BubbleText _bubbleText;
    bool _settingValue = false;
};

}  // namespace tarvona
