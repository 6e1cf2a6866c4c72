/*
 * Keeps one decoded photograph for the process and paints it as a backdrop; loading and painting
 * meet in that shared picture, so a paint before the load has succeeded draws nothing.
 */
#include "app/training/photo_range.h"

#include <QLinearGradient>
#include <QPainter>
#include <utility>

#include "app/ui/canvas_style.h"
#include "app/training/kept_asset_picture.h"
#include "app/training/target_picture.h"

namespace tarvona {

namespace {

// Built on first use, then shared by load and image.
KeptAssetPicture& photograph() {
    static KeptAssetPicture kept(IndoorRange::picture);
    return kept;
}

}  // namespace

void IndoorRange::load(std::function<void(const QImage&)> done, QObject* context) {
    photograph().load(std::move(done), context);
}

QImage IndoorRange::image() { return photograph().picture(); }

void IndoorRangePainter::paint(QPainter& canvas, QSizeF size) const {
    const QImage photograph = IndoorRange::image();
    if (photograph.isNull()) return;
    const QRectF scene(QPointF(0, 0), size);
    drawPictureSmooth(canvas, photograph, coveredPictureRect(photograph.size(), scene));
    // The stops differ in alpha alone: strongest at the top, clear at 45%, weaker again at the
    // bottom.
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, argb(0x9A050A10));
    shade.setColorAt(0.45, argb(0x00050A10));
    shade.setColorAt(1, argb(0x60050A10));
    canvas.fillRect(scene, shade);
}

}  // namespace tarvona
