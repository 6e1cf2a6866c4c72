#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSizeF>

namespace tarvona::testing {

// What a scene painter draws on a transparent picture of the size.
template <typename Painter>
QImage paintedLayer(const Painter& painter, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(size));
    return image;
}

}  // namespace tarvona::testing
