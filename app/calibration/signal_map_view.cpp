/*
 * Keeps the picture, candidate and box size from the newest report in follow(), which then asks
 * for a repaint; paintEvent() draws from these kept values alone. The picture is placed by
 * imageRect(), while the candidate is placed against the whole widget, so the ring need not lie on
 * the picture.
 */
#include "app/calibration/signal_map_view.h"

#include <QPainter>
#include <cmath>

#include "app/calibration/channel_text.h"
#include "app/calibration/core/detector_comparison_geometry.h"

namespace tarvona {

namespace comparison = detector_comparison;

SignalMapView::SignalMapView(QWidget* parent) : QWidget(parent) {
    setObjectName("SignalMapView");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SignalMapView::follow(const ChannelValue& experiment, double available) {
    if (const ChannelValue* png = experiment.find("maskPng"); png && png->asBytes()) {
        const auto& bytes = *png->asBytes();
        const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        // A report that repeats the same PNG is not decoded again. The bytes are recorded only
        // after a successful decode, so bad data leaves the shown picture alone and is tried again
        // if it comes back.
        if (data != _decodedBytes) {
            QImage decoded = QImage::fromData(data, "PNG");
            if (!decoded.isNull()) {
                _image = std::move(decoded);
                _decodedBytes = data;
            }
        }
    }
    // A coordinate the report does not give falls back to -1, so the previous candidate does not
    // linger.
    _candidateX = finiteNumber(experiment, "candidateX").value_or(-1);
    _candidateY = finiteNumber(experiment, "candidateY").value_or(-1);
    const auto pixels =
        comparison::signalMapPixels(finiteNumber(experiment, "maskWidth"), finiteNumber(experiment, "maskHeight"));
    const auto box = comparison::signalMapBox(pixels, available);
    const QSize size(int(std::lround(box.width)), int(std::lround(box.height)));
    // Layouts are disturbed only when the rounded size differs. sizeHint() returns _box, so it is
    // set before updateGeometry() makes layouts ask for it.
    if (size != _box) {
        _box = size;
        setFixedSize(size);
        updateGeometry();
    }
    update();
}

QRectF SignalMapView::imageRect() const {
    const auto shown = comparison::signalMapImage({double(_image.width()), double(_image.height())},
                                                  {double(width()), double(height())});
    // Half the spare room goes on each side: a picture shown at 200 x 100 in a 213 x 120 widget
    // starts at (6.5, 10).
    return {(width() - shown.width) / 2, (height() - shown.height) / 2, shown.width, shown.height};
}

void SignalMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(imageRect(), _image);
    }
    const auto centre = comparison::signalCandidateCentre(_candidateX, _candidateY, {double(width()), double(height())});
    // Without a centre the picture stays unmarked.
    if (!centre) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFF, 0x17, 0x44), comparison::candidateLineWidth));
    painter.setBrush(Qt::NoBrush);
    const QPointF c(centre->x, centre->y);
    const double r = comparison::candidateRingRadius, s = comparison::candidateStroke;
    painter.drawEllipse(c, r, r);
    // Each arm reaches s from the centre, so a whole stroke is 2 * s long.
    painter.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
    painter.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
}

}  // namespace tarvona
