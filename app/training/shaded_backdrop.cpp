/*
 * Draws a picture and its shading into one image at device resolution, keeps that image in a
 * single slot, and copies it for as long as the picture, scene size, device size and shading stay
 * the same. Two backdrops painted in turn replace each other in the slot, so each is drawn anew.
 * What the slot does not serve is drawn straight onto the canvas by the same helper.
 */
#include "app/training/shaded_backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "app/training/target_picture.h"

namespace tarvona {

namespace {

// Backdrops are kept up to this side in device pixels; larger ones are drawn each time.
constexpr double largestSide = 8192;

struct KeptBackdrop {
    qint64 pictureKey = 0;
    QSizeF scene;
    QSize device;
    QGradientStops shading;
    QImage shaded;
};

KeptBackdrop& keptBackdrop() {
    static KeptBackdrop kept;
    return kept;
}

void drawShaded(QPainter& canvas, const QImage& picture, const QRectF& area, const QGradientStops& shading) {
    if (!picture.isNull()) drawPictureSmooth(canvas, picture, coveredPictureRect(picture.size(), area));
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setStops(shading);
    canvas.fillRect(area, shade);
}

}  // namespace

void paintShadedBackdrop(QPainter& canvas, const QImage& picture, QSizeF size, const QGradientStops& shading) {
    const QRectF scene(QPointF(0, 0), size);
    const QTransform onDevice = canvas.deviceTransform();
    // A rotated, sheared or mirrored canvas gives no plain pixel size, so the scene's own size is
    // used there. At a scale of 1.5 an 800 x 600 scene is kept as 1200 x 900.
    const bool scaledOnly = onDevice.type() <= QTransform::TxScale && onDevice.m11() > 0 && onDevice.m22() > 0;
    const double width = std::ceil(size.width() * (scaledOnly ? onDevice.m11() : 1));
    const double height = std::ceil(size.height() * (scaledOnly ? onDevice.m22() : 1));
    // The negated comparison also sends a NaN side this way, before it could reach the conversion
    // to int below.
    if (picture.isNull() || size.isEmpty() || !(width <= largestSide && height <= largestSide)) {
        drawShaded(canvas, picture, scene, shading);
        return;
    }
    KeptBackdrop& kept = keptBackdrop();
    const QSize device{int(width), int(height)};
    if (kept.pictureKey != picture.cacheKey() || kept.scene != size || kept.device != device ||
        kept.shading != shading) {
        kept.shaded = QImage(device, picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                : QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and a picture with alpha would let them show
        // through.
        kept.shaded.fill(Qt::transparent);
        QPainter painter(&kept.shaded);
        drawShaded(painter, picture, QRectF(QPointF(0, 0), QSizeF(device)), shading);
        painter.end();
        kept.pictureKey = picture.cacheKey();
        kept.scene = size;
        kept.device = device;
        kept.shading = shading;
    }
    canvas.drawImage(scene, kept.shaded);
}

}  // namespace tarvona
