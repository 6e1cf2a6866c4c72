/*
 * Holds both thumbs as integer positions and turns them into values through the scale only when
 * asked. Presses, drags and arrow keys all end in moveThumb, which clamps, restores the order,
 * remembers the active thumb and emits moved. The active thumb links these steps: a press chooses
 * it, drags and keys move it, and painting puts it on top with the focus mark and the bubble.
 */
#include "app/ui/range_slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ui/slider_look.h"

namespace tarvona {

RangeSlider::RangeSlider(SliderScale scale, QWidget* parent) : QWidget(parent), _scale(scale) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RangeSlider::setValues(double start, double end) {
    _start = _scale.positionOf(start);
    _end = _scale.positionOf(end);
    update();
}

void RangeSlider::moveThumb(Thumb thumb, int position) {
    // positionOf returns a reference to _start or _end, so this writes the thumb's position.
    positionOf(thumb) = std::clamp(position, 0, _scale.divisions);
    _active = thumb;
    // Once moved the range is in order; the moved thumb keeps the value it was given.
    if (_start > _end) {
        // With the range 3 to 5, dragging the start to 8 gives 8 and 5, swapped to 5 and 8. The
        // active thumb becomes the end, so the drag goes on with the thumb under the pointer.
        std::swap(_start, _end);
        _active = _active == Thumb::start ? Thumb::end : Thumb::start;
    }
    update();
    Q_EMIT moved(start(), end());
}

QSize RangeSlider::sizeHint() const { return {220, slider_look::height}; }

QSize RangeSlider::minimumSizeHint() const { return {120, slider_look::height}; }

void RangeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double startX = slider_look::thumbX(width(), _start, _scale.divisions);
    const double endX = slider_look::thumbX(width(), _end, _scale.divisions);
    slider_look::paintTrack(painter, *this, startX, endX, _scale.divisions);
    const bool focused = hasFocus() || _held;
    // The active thumb is drawn last, above the other where they meet.
    const Thumb last = _active;
    const Thumb first = last == Thumb::start ? Thumb::end : Thumb::start;
    for (const Thumb thumb : {first, last}) {
        const double x = thumb == Thumb::start ? startX : endX;
        slider_look::paintThumb(painter, *this, x, focused && thumb == _active);
    }
    if (_held && _bubbleText) {
        const int position = _active == Thumb::start ? _start : _end;
        slider_look::paintBubble(painter, *this, _active == Thumb::start ? startX : endX,
                                 _bubbleText(_scale.valueAt(position)));
    }
}

void RangeSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    event->accept();
    const double x = event->position().x();
    const double startDistance = std::abs(x - slider_look::thumbX(width(), _start, _scale.divisions));
    const double endDistance = std::abs(x - slider_look::thumbX(width(), _end, _scale.divisions));
    // At equal distance between two separate thumbs the end is taken.
    Thumb nearer = startDistance < endDistance ? Thumb::start : Thumb::end;
    // On thumbs that meet, the side of the press chooses.
    if (_start == _end) {
        nearer = x < slider_look::thumbX(width(), _start, _scale.divisions) ? Thumb::start : Thumb::end;
    }
    _held = true;
    // The thumb jumps to the press at once, and moved is emitted even if its position stays the
    // same.
    moveThumb(nearer, slider_look::positionAt(width(), x, _scale.divisions));
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!_held) return QWidget::mouseMoveEvent(event);
    event->accept();
    const int position = slider_look::positionAt(width(), event->position().x(), _scale.divisions);
    // Pointer moves within one position are dropped, so moved is not repeated for them. _active is
    // read anew each time, since the last move may have swapped the thumbs.
    if (position != positionOf(_active)) moveThumb(_active, position);
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag leaves the thumb held.
    if (!_held || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    event->accept();
    _held = false;
    update();
}

void RangeSlider::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down: step = -1; break;
        case Qt::Key_Right:
        case Qt::Key_Up: step = 1; break;
        default: return QWidget::keyPressEvent(event);
    }
    event->accept();
    // A step past either end is clamped by moveThumb: at position 0, Left gives -1 and then 0
    // again, and moved is still emitted.
    moveThumb(_active, positionOf(_active) + step);
}

}  // namespace tarvona

