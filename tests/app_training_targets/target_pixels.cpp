/*
 * Turns painters and widgets into pictures whose pixels tests can compare or count. Both picture
 * functions start from a fully transparent canvas, so visiblePixels counts what was drawn and no
 * background.
 */
#include "target_pixels.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

#include "app/training/target_painter.h"

namespace tarvona {

QImage paintedPicture(const TargetPainter& painter, QSizeF size, int border) {
    // Fractional sizes round up: 10.2 by 5 with a border of 3 gives 17 by 11 pixels.
    QImage picture(int(std::ceil(size.width())) + 2 * border, int(std::ceil(size.height())) + 2 * border,
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter canvas(&picture);
    canvas.translate(border, border);
    painter.paint(canvas, size);
    return picture;
}

QImage renderedWidget(QWidget& widget) {
    QImage picture(widget.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    widget.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

int visiblePixels(const QImage& picture, const QRect& area) {
    int count = 0;
    // Without an overlap the intersection is an empty rectangle, so the inclusive loops below
    // never run.
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) count += qAlpha(picture.pixel(x, y)) != 0;
    }
    return count;
}

}  // namespace tarvona
