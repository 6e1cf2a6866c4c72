/*
 * Loads a picture once at construction and paints it, cropped to the widget, beneath a list of
 * painter callbacks. Painting waits for the picture, so the layers do not appear before it.
 */
#include "app/training/covered_picture_view.h"

#include <QPainter>

#include "app/training/target_picture.h"

namespace tarvona {

CoveredPictureView::CoveredPictureView(std::string source, std::vector<Layer> layers, QWidget* parent)
    : QWidget(parent), _source(std::move(source)), _layers(std::move(layers)) {
    // Mouse events pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (_source.empty()) return;
    loadAssetPicture(
        _source,
        [this](const QImage& picture) {
            _picture = picture;
            update();
        },
        this);
}

void CoveredPictureView::paintEvent(QPaintEvent*) {
    if (!isReady()) return;
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (!_picture.isNull()) {
        canvas.save();
        // The covering rectangle can reach beyond the box on one axis.
        canvas.setClipRect(box);
        drawPictureSmooth(canvas, _picture, coveredPictureRect(QSizeF(_picture.size()), box));
        canvas.restore();
    }
    for (const Layer& layer : _layers) {
        // Each layer gets a fresh painter state, so its pen, clip or transform does not leak into
        // the next.
        canvas.save();
        layer(canvas, box.size());
        canvas.restore();
    }
}

}  // namespace tarvona
