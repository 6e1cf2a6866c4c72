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

const QImage& ProjectionFaceFilter::filteredChanges(const QImage& face, const QRegion& changed) {
    // A QImage's cache key holds the picture's serial number above its count of changes.
    const bool samePicture = !_filtered.isNull() && (face.cacheKey() >> 32) == (_filteredKey >> 32) &&
                             _filtered.size() == face.size() && _filtered.format() == face.format() &&
                             face.format() == QImage::Format_ARGB32_Premultiplied &&
                             _filtered.devicePixelRatio() == face.devicePixelRatio() &&
                             _filter.strength() == _filteredStrength;
    if (!samePicture) return filtered(face);
    if (face.cacheKey() == _filteredKey) return _filtered;
    for (const QRect& part : changed & face.rect()) filterRows(face, _filtered, part);
    _filteredKey = face.cacheKey();
    ++_passes;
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
    filterRows(source, target, source.rect());
    ++_passes;
}

void ProjectionFaceFilter::filterRows(const QImage& source, QImage& target, const QRect& part) {
    for (int row = part.top(); row <= part.bottom(); ++row) {
        _filter.apply(reinterpret_cast<const std::uint32_t*>(source.constScanLine(row)) + part.left(),
                      reinterpret_cast<std::uint32_t*>(target.scanLine(row)) + part.left(), std::size_t(part.width()));
    }
    _filteredPixels += std::uint64_t(part.width()) * std::uint64_t(part.height());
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
