#include "app/calibration/projection_colour_effect.h"

#include <QPainter>
#include <QPixmap>

namespace tarvona {

ProjectionColourEffect::ProjectionColourEffect(double strength, QObject* parent)
    : QGraphicsEffect(parent), _filter(strength) {}

void ProjectionColourEffect::setStrength(double strength) {
    if (strength == _filter.strength()) return;
    _filter.setStrength(strength);
    update();
}

void ProjectionColourEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    if (source.cacheKey() != _filteredSourceKey || _filter.strength() != _filteredStrength) {
        QImage image = source.toImage();
        // The filter reads 0xAARRGGBB words; RGB32 has the same layout with alpha 255.
        if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32) {
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        }
        if (_filtered.size() != image.size() || _filtered.format() != image.format()) {
            _filtered = QImage(image.size(), image.format());
        }
        for (int row = 0; row < image.height(); ++row) {
            _filter.apply(reinterpret_cast<const std::uint32_t*>(image.constScanLine(row)),
                          reinterpret_cast<std::uint32_t*>(_filtered.scanLine(row)), std::size_t(image.width()));
        }
        _filteredSourceKey = source.cacheKey();
        _filteredStrength = _filter.strength();
    }
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, _filtered);
    painter->setWorldTransform(restore);
}

}  // namespace tarvona
