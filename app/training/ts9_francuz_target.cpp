/*
 * Shows a paper-tinted target picture over a drop shadow. The constructor loads and tints the
 * picture once and keeps it in _picture, so painting does no pixel work on it. A null picture
 * stays null through the tinting, and painting then hands the same natural size to
 * Ts9FrancuzTargetPainter.
 */
#include "app/training/ts9_francuz_target.h"

#include <QPainter>

#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"
#include "app/training/target_picture.h"
#include "app/training/ts9_francuz_target_painter.h"

namespace tarvona {

namespace {

// The picture's colours multiplied by the paper tint, alpha kept.
QImage tinted(const QImage& picture) {
    // One result is kept for the whole process under its source's cacheKey; a different source
    // replaces it.
    static QImage cached;
    static qint64 cachedSource = 0;
    if (picture.isNull()) return {};
    if (picture.cacheKey() == cachedSource) return cached;
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb tint = 0xFFF2ECD9;
    for (int y = 0; y < result.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = pixel[x];
            // Green 200 becomes 200 * 236 / 255 = 185. No tint channel exceeds 255, so a
            // premultiplied colour stays within its alpha.
            pixel[x] = qRgba(qRed(p) * qRed(tint) / 255, qGreen(p) * qGreen(tint) / 255, qBlue(p) * qBlue(tint) / 255,
                             qAlpha(p));
        }
    }
    cached = result;
    cachedSource = picture.cacheKey();
    return result;
}

}  // namespace

Ts9FrancuzTarget::Ts9FrancuzTarget(QWidget* parent)
    : TargetBoxView(naturalBoxSize(TargetKind::ts9Francuz), {16, 16, 16, 16}, parent), _picture(tinted(assetPicture(pictureSource))) {}

void Ts9FrancuzTarget::paintBox(QPainter& canvas) const {
    const QRectF box(QPointF(0, 0), naturalSize());
    if (_picture.isNull()) {
        Ts9FrancuzTargetPainter().paint(canvas, naturalSize());
        return;
    }
    // A shadow blur of 4 is a Gaussian of sigma 4 / sqrt(3) + 0.5.
    drawPictureShadow(canvas, _picture, box, {2, 3}, argb(0x66000000), 4 * 0.57735 + 0.5);
    drawPictureSmooth(canvas, _picture, box);
}

}  // namespace tarvona
