#include "app/calibration/projection_face_filter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvona {

const QImage& ProjectionFaceFilter::filtered(const QImage& face) {
    if (face.cacheKey() != _filteredKey || _filter.strength() != _filteredStrength) {
        filter(face.convertToFormat(QImage::Format_ARGB32_Premultiplied), _filtered);
        _filteredKey = face.cacheKey();
        _filteredStrength = _filter.strength();
    }
    return _filtered;
}

void ProjectionFaceFilter::filterInPlace(QImage& picture) { filter(picture, picture); }

void ProjectionFaceFilter::filter(const QImage& source, QImage& target) {
    // The filter reads premultiplied 0xAARRGGBB words. source and target may be
    // the same picture; a target of another size or format is made anew.
    if (target.size() != source.size() || target.format() != source.format()) {
        target = QImage(source.size(), source.format());
    }
    target.setDevicePixelRatio(source.devicePixelRatio());
    for (int row = 0; row < source.height(); ++row) {
        _filter.apply(reinterpret_cast<const std::uint32_t*>(source.constScanLine(row)),
                      reinterpret_cast<std::uint32_t*>(target.scanLine(row)), std::size_t(source.width()));
    }
    ++_passes;
}

double deviceScaleOf(const QPainter& painter) {
    // The device transform holds the device's pixel ratio and the world transform.
    const QTransform transform = painter.deviceTransform();
    const double scale = std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

void drawDevicePicture(QPainter& painter, const QImage& picture) {
    const QTransform device = painter.deviceTransform();
    const double ratio = picture.devicePixelRatio();
    if (ratio == 1 || device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio) {
        painter.drawImage(QPointF(0, 0), picture);
        return;
    }
    // Undoes the ratio's scale; the toolkit takes a scale within rounding of 1 as none.
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture.size())), picture, QRectF(picture.rect()));
    painter.setWorldTransform(world);
}

}  // namespace tarvona
