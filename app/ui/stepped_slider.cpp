/*
 * Runs a QSlider on whole positions from 0 to the number of divisions and lets the SliderScale
 * translate them to real values and back. Pointer events become positions through
 * slider_look::positionAt and painting turns positions into x through thumbX, so the two must
 * agree on the track's geometry. A change by pointer, key or wheel reaches valueChanged and from
 * there moved; setRealValue takes the same path with a flag raised that silences moved.
 */
#include "app/ui/stepped_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ui/slider_look.h"

namespace tarvona {

SteppedSlider::SteppedSlider(SliderScale scale, QWidget* parent) : QSlider(Qt::Horizontal, parent), _scale(scale) {
    setRange(0, std::max(1, _scale.divisions));
    setSingleStep(1);
    // A tenth of the range, but at least one position: with 5 divisions 5 / 10 is 0, and the page
    // keys would do nothing.
    setPageStep(std::max(1, _scale.divisions / 10));
    setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QSlider::valueChanged, this, [this](int) {
        if (!_settingValue) Q_EMIT moved(realValue());
    });
}

void SteppedSlider::setRealValue(double value) {
    // setValue emits valueChanged before it returns, so the flag covers exactly this change.
    _settingValue = true;
    setValue(_scale.positionOf(value));
    _settingValue = false;
}

QString SteppedSlider::bubbleText() const { return _bubbleText ? _bubbleText(realValue()) : QString(); }

QSize SteppedSlider::sizeHint() const { return {220, slider_look::height}; }

QSize SteppedSlider::minimumSizeHint() const { return {120, slider_look::height}; }

void SteppedSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double x = slider_look::thumbX(width(), value(), maximum());
    slider_look::paintTrack(painter, *this, slider_look::thumbX(width(), 0, maximum()), x,
                            _scale.divisions);
    slider_look::paintThumb(painter, *this, x, hasFocus() || isSliderDown());
    if (isSliderDown()) slider_look::paintBubble(painter, *this, x, bubbleText());
}

void SteppedSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QSlider::mousePressEvent(event);
    event->accept();
    setSliderDown(true);
    setSliderPosition(slider_look::positionAt(width(), event->position().x(), maximum()));
    // A press at the thumb's present position changes no value and so causes no repaint; the
    // bubble needs this one.
    update();
}

void SteppedSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!isSliderDown()) return QSlider::mouseMoveEvent(event);
    event->accept();
    setSliderPosition(slider_look::positionAt(width(), event->position().x(), maximum()));
}

void SteppedSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isSliderDown()) return QSlider::mouseReleaseEvent(event);
    event->accept();
    setSliderDown(false);
    update();
}

}  // namespace tarvona
