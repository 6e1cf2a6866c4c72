#include "app/calibration/projection_colour_effect.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace tarvona {

namespace {

// The part of rect (logical, in the painter's coordinates) that the painter's
// device is repainting, or all of rect when that is not known: a painter that
// also scales (a reduced capture) keeps its clip in unscaled units.
QRect repaintedPart(QPainter& painter, const QRect& rect) {
    const QRegion clip = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    const QTransform device = painter.deviceTransform();
    if (clip.isEmpty() || device.type() > QTransform::TxScale) return rect;
    const double pixelRatio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (std::abs(device.m11() - pixelRatio) > 1e-9 || std::abs(device.m22() - pixelRatio) > 1e-9) return rect;
    return rect & device.inverted().mapRect(QRectF(clip.boundingRect())).toAlignedRect();
}

}  // namespace

ProjectionColourEffect::ProjectionColourEffect(double strength, QWidget* child, QObject* parent)
    : QGraphicsEffect(parent), _filter(strength), _child(child) {}

void ProjectionColourEffect::setStrength(double strength) {
    if (strength == _filter.strength()) return;
    _filter.setStrength(strength);
    update();
}

void ProjectionColourEffect::draw(QPainter* painter) {
    if (!_child || _child->isHidden()) return;
    const QRect area = repaintedPart(*painter, _child->geometry());
    if (area.isEmpty()) return;
    const double scale = deviceScaleOf(*painter);
    QImage part(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)),
                QImage::Format_ARGB32_Premultiplied);
    if (part.isNull()) return;
    part.fill(Qt::transparent);
    {
        QPainter partPainter(&part);
        partPainter.scale(scale, scale);
        const QPoint inChild = area.topLeft() - _child->pos();
        partPainter.translate(-inChild);
        _child->render(&partPainter, inChild, QRegion(QRect(inChild, area.size())), QWidget::DrawChildren);
    }
    _filter.filterInPlace(part);
    painter->drawImage(QRectF(area), part);
}

}  // namespace tarvona
