#pragma once

#include <QGradientStops>
#include <QImage>
#include <QSizeF>

class QPainter;

namespace tarvona {

// A scene's backdrop: the picture scaled to cover the scene (centred, cropped
// evenly, high filter quality) under a vertical shading from the top (0) to the
// bottom (1) of the scene. The two are drawn together once per picture, size and
// shading, at the device's resolution, and kept, so that a frame only copies
// them. Without a picture only the shading is drawn. Main thread only.
void paintShadedBackdrop(QPainter& canvas, const QImage& picture, QSizeF size, const QGradientStops& shading);

}  // namespace tarvona
