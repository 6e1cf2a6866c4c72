/*
 * Keeps three things in step: the view's rectangle, the target's box inside it and the painted
 * layer. placeBox or a resize from elsewhere leads to setBox, which marks the layer stale when the
 * box differs; the next paint event then has face() redraw it through paintFace and the subclass's
 * paintBox. Opacity and filter apply only when the layer is copied to the screen, so changing them
 * does not redraw the target.
 */
#include "app/training/target_box_view.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "app/stage/core/natural_target_size.h"
#include "app/training/mounted_target_painter.h"

namespace tarvona {

QSizeF naturalBoxSize(TargetKind kind) {
    const Size size = naturalTargetSize(kind);
    return {size.width, size.height};
}

TargetBoxView::TargetBoxView(QSizeF naturalSize, QMarginsF overflow, QWidget* parent)
    : QWidget(parent), _natural(naturalSize), _overflow(overflow) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(TargetBoxView::sizeHint());
    // A hidden widget gets its resize event only when it is shown, so the box is worked out here.
    // It is assigned directly because a subclass's boxChanged cannot run during this constructor.
    _box = boxInRect(QSizeF(size()));
}

QSize TargetBoxView::sizeHint() const {
    const QSizeF whole = _natural.grownBy(_overflow);
    return {int(std::ceil(whole.width())), int(std::ceil(whole.height()))};
}

void TargetBoxView::setOverflow(QMarginsF overflow) {
    _overflow = overflow;
    updateGeometry();
    resize(TargetBoxView::sizeHint());
    setBox(boxInRect(QSizeF(size())));
}

void TargetBoxView::setMounted(bool mounted) {
    if (mounted == _mounted) return;
    _mounted = mounted;
    if (!mounted) return;
    // The legs' feet and ground shadows, 28 % of the height below the box.
    const QMarginsF stand(10, 0, 10, 0.28 * _natural.height() + 0.03 * _natural.width() + 12);
    // Each margin only grows, so room already reserved by a subclass is kept. A 100 x 200 target
    // needs 56 + 3 + 12 = 71 units below it.
    setOverflow(QMarginsF(std::max(_overflow.left(), stand.left()), std::max(_overflow.top(), stand.top()),
                          std::max(_overflow.right(), stand.right()), std::max(_overflow.bottom(), stand.bottom())));
    // Needed even after setOverflow: when the margins were already large enough the box stays the
    // same, and setBox returns without marking the layer stale.
    refreshFace();
}

void TargetBoxView::placeBox(const QRectF& box) {
    // Widget geometry is whole pixels: a box that is not finite or far off any
    // screen is refused rather than converted.
    for (const double side : {box.left(), box.top(), box.right(), box.bottom()}) {
        if (!std::isfinite(side) || std::abs(side) > 1e6) return;
    }
    QRect rect(box.topLeft().toPoint(), QSize(0, 0));
    if (!_natural.isEmpty()) {
        const double sx = box.width() / _natural.width();
        const double sy = box.height() / _natural.height();
        // With a natural width of 100, a left overflow of 10 and a box 50 wide at x 50.5, the
        // scale is 0.5 and the left edge 45.5, which is aligned outwards to 45. The box then
        // starts at 5.5 inside the view, so its fraction of a pixel is not lost.
        rect = box.adjusted(-_overflow.left() * sx, -_overflow.top() * sy, _overflow.right() * sx, _overflow.bottom() * sy)
                   .toAlignedRect();
    }
    // Recorded before setGeometry, which on a visible widget delivers the resize event at once;
    // resizeEvent would otherwise replace the exact box with one derived from the rounded
    // rectangle.
    _placedSize = rect.size();
    setGeometry(rect);
    setBox(box.translated(-rect.topLeft()));
}

QRectF TargetBoxView::boxInRect(QSizeF rectSize) const {
    const QSizeF whole = _natural.grownBy(_overflow);
    if (_natural.isEmpty() || whole.isEmpty()) return {};
    // The hint is rounded up to whole pixels, so scaling by it would stretch the target slightly;
    // at exactly that size the box keeps its natural size.
    if (rectSize == QSizeF(TargetBoxView::sizeHint())) return {QPointF(_overflow.left(), _overflow.top()), _natural};
    const double sx = rectSize.width() / whole.width();
    const double sy = rectSize.height() / whole.height();
    return {_overflow.left() * sx, _overflow.top() * sy, _natural.width() * sx, _natural.height() * sy};
}

void TargetBoxView::setBox(const QRectF& box) {
    if (box == _box) return;
    _box = box;
    refreshFace();
    boxChanged();
}

void TargetBoxView::refreshFace() {
    _faceStale = true;
    update();
}

void TargetBoxView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize that placeBox did not make sets the box from the rectangle.
    if (event->size() != _placedSize) {
        // An invalid size matches no real one, so later resizes keep deriving the box until
        // placeBox is called again.
        _placedSize = QSize();
        setBox(boxInRect(QSizeF(event->size())));
    }
}

void TargetBoxView::paintFace(QPainter& canvas) const {
    if (_box.isEmpty()) return;
    canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    canvas.translate(_box.topLeft());
    canvas.scale(_box.width() / _natural.width(), _box.height() / _natural.height());
    // The stand is painted first so that the target covers it, in the same natural units.
    if (_mounted) MountedTargetPainter().paint(canvas, _natural);
    paintBox(canvas);
}

const QImage& TargetBoxView::face(double deviceScale) {
    // A painter with a smaller scale than the screen reuses the screen's layer. At a ratio of 1.5
    // a 101 x 50 view needs a layer of 152 x 75 pixels.
    const double ratio = std::max(deviceScale, devicePixelRatioF());
    const QSize deviceSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (_faceStale || !cacheable() || _face.size() != deviceSize || _face.devicePixelRatio() != ratio) {
        _face = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, paintFace can go on drawing in the widget's logical units.
        _face.setDevicePixelRatio(ratio);
        _face.fill(Qt::transparent);
        QPainter facePainter(&_face);
        paintFace(facePainter);
        _faceStale = false;
    }
    return _face;
}

void TargetBoxView::setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) {
    _faceFilter = std::move(filter);
    update();
}

void TargetBoxView::setFaceOpacity(double opacity) {
    const double kept = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0;
    if (kept == _faceOpacity) return;
    _faceOpacity = kept;
    update();
}

void TargetBoxView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(_faceOpacity);
    const QImage& shown = face(deviceScaleOf(painter));
    drawDevicePicture(painter, _faceFilter ? _faceFilter->filtered(shown) : shown);
}

}  // namespace tarvona
