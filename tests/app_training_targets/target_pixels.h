#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>

class QWidget;

namespace tarvona {

class TargetPainter;

// A painter's paint into a fresh transparent picture of the size, with a border
// for what it draws outside.
QImage paintedPicture(const TargetPainter& painter, QSizeF size, int border = 0);
// What a widget shows, rendered into a fresh transparent picture.
QImage renderedWidget(QWidget& widget);
// Pixels of the picture inside the rectangle that are not fully transparent.
int visiblePixels(const QImage& picture, const QRect& area);

}  // namespace tarvona
