/*
 * Paints a scene through caller-supplied functions on two widgets: the backdrop goes by way of an
 * image kept between repaints and, when set, a filter, while the targets go straight onto their
 * widget, which also turns left presses into calls with a position.
 */
#include "app/steel_arena/scene_layers.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tarvona {

SceneBackdropLayer::SceneBackdropLayer(ScenePaint paint, QWidget* parent) : QWidget(parent), _paint(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SceneBackdropLayer::setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) {
    _filter = std::move(filter);
    // The kept picture stays valid, since the filter is applied after it, so a repaint is enough.
    update();
}

void SceneBackdropLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double ratio = std::max(deviceScaleOf(painter), devicePixelRatioF());
    // Rounded up so that the image covers the widget at a fractional ratio: 101 units at 1.5 give
    // 151.5, hence 152 pixels.
    const QSize device(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (device.isEmpty()) return;
    if (_face.size() != device || _face.devicePixelRatio() != ratio) {
        _face = QImage(device, QImage::Format_ARGB32_Premultiplied);
        _face.setDevicePixelRatio(ratio);
        _face.fill(Qt::transparent);
        if (_paint) {
            QPainter face(&_face);
            _paint(face, QSizeF(size()));
        }
        ++_facePaints;
    }
    drawDevicePicture(painter, _filter ? _filter->filtered(_face) : _face);
}

SceneTargetsLayer::SceneTargetsLayer(ScenePaint paint, std::function<void(QPointF)> press, QWidget* parent)
    : QWidget(parent), _paint(std::move(paint)), _press(std::move(press)) {}

void SceneTargetsLayer::setPaint(ScenePaint paint) {
    _paint = std::move(paint);
    update();
}

void SceneTargetsLayer::paintEvent(QPaintEvent*) {
    if (!_paint) return;
    QPainter painter(this);
    _paint(painter, QSizeF(size()));
}

void SceneTargetsLayer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && _press) _press(event->position());
}

}  // namespace tarvona
