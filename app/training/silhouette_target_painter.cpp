/*
 * Builds the body as fractions of the given size and layers shadow, fill, head, outline and centre
 * marks over one another. Line widths, the shadow's offset and the cross arms are fixed units, so
 * they do not grow with the size.
 */
#include "app/training/silhouette_target_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

void SilhouetteTargetPainter::paint(QPainter& canvas, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    QPainterPath body;
    body.moveTo(0.5 * w, 0.19 * h);
    body.cubicTo(0.25 * w, 0.26 * h, 0.18 * w, 0.48 * h, 0.2 * w, 0.82 * h);
    body.lineTo(0.8 * w, 0.82 * h);
    body.cubicTo(0.82 * w, 0.48 * h, 0.75 * w, 0.26 * h, 0.5 * w, 0.19 * h);
    body.closeSubpath();

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    drawBlurredPath(canvas, body.translated(8, 8), argb(castShadowColour), 12);
    canvas.fillPath(body, argb(0xFF2B343A));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(argb(0xFF2B343A));
    // Both radii come from the width, so the head stays round at any proportion. At 100 x 200 it
    // spans y 10 to 42 and overlaps the body, whose top is at 38.
    canvas.drawEllipse(QPointF(0.5 * w, 0.13 * h), 0.16 * w, 0.16 * w);
    canvas.strokePath(body, strokePen(0xFFBFC9CE, 2));

    const QPointF centre(0.5 * w, 0.5 * h);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(strokePen(0x66D4A23E, 2));
    canvas.drawEllipse(centre, 0.18 * w, 0.18 * w);
    canvas.setPen(strokePen(0x99D4A23E, 2));
    canvas.drawLine(centre - QPointF(18, 0), centre + QPointF(18, 0));
    canvas.drawLine(centre - QPointF(0, 18), centre + QPointF(0, 18));
    canvas.restore();
}

}  // namespace tarvona
