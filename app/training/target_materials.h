#pragma once

#include <QRectF>

class QPainter;
class QPainterPath;

namespace tarvona {

// Materials that the target painters share with the scene painters, which draw
// targets straight onto their own canvases. Each is a pure function of its
// arguments: the same call draws the same pixels.

// Fine grain of paper, or of cardboard, clipped to the path: 450 short strokes in
// a fixed, evenly spread order.
void drawPaperGrain(QPainter& canvas, const QPainterPath& path, bool cardboard = false);

// Two wooden legs under a target, from a little below its top edge down to the
// ground line groundY, each with its foot and a soft shadow on the ground.
void drawTargetStand(QPainter& canvas, const QRectF& target, double groundY);

// Two clips on the top edge of a sheet.
void drawPaperClips(QPainter& canvas, const QRectF& sheet);

}  // namespace tarvona
