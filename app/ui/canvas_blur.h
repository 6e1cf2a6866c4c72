#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QImage;
class QPainter;
class QPainterPath;

namespace tarvona {

// Blurred shapes and shadows, which QPainter does not draw itself. Each shape is
// rasterised at the canvas's device resolution, blurred there, and kept in a
// process-wide cache of limited size keyed by its device-space geometry, blur and
// colour, so a face repainted the same way blurs only once. The same request
// always gives the same pixels. Sigma is in the canvas's current units. Thread
// safe. A shape that is not finite, or too large to rasterise, draws nothing.

// The path filled with colour and blurred by a Gaussian of sigma.
void drawBlurredPath(QPainter& canvas, const QPainterPath& path, const QColor& colour, double sigma);

// The shadow that the path would cast when lifted by elevation above the canvas
// under a light from above: a soft ambient shadow around it and a key shadow
// offset downwards. Drawn whole (the shape does not hide its own shadow).
void drawElevationShadow(QPainter& canvas, const QPainterPath& path, const QColor& colour, double elevation);

// The alpha of a picture drawn into target, filled with colour, moved by offset
// and blurred by sigma: the drop shadow of a cut-out picture.
void drawPictureShadow(QPainter& canvas, const QImage& picture, const QRectF& target, QPointF offset,
                       const QColor& colour, double sigma);

}  // namespace tarvona
