/*
 * Draws the object by its kind: the person through the silhouette painter, the other two from
 * simple shapes here. Those shapes are placed by fractions of the size, while corner radii, pen
 * widths and the shadow's offset are fixed numbers that do not grow with it. Fills come before
 * outlines, so that no fill covers a line.
 */
#include "app/training/moving_object_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <typeinfo>

#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"
#include "app/training/silhouette_target_painter.h"

namespace tarvona {

namespace {

// The body, a rounded rectangle, over the soft shadow it casts; returns its outline.
QPainterPath paintBody(QPainter& canvas, const QRectF& box, double radius, std::uint32_t colour, double shadowSigma) {
    QPainterPath body;
    body.addRoundedRect(box, radius, radius);
    // The shadow goes first, 8 right and 8 down, so the body covers all but its edge.
    drawBlurredPath(canvas, body.translated(8, 8), argb(castShadowColour), shadowSigma);
    canvas.fillPath(body, argb(colour));
    return body;
}

void paintVehicle(QPainter& canvas, double w, double h) {
    const QPainterPath body = paintBody(canvas, QRectF(0.06 * w, 0.34 * h, 0.88 * w, 0.34 * h), 16, 0xFF26343B, 12);
    QPainterPath cabin;
    cabin.moveTo(0.3 * w, 0.34 * h);
    cabin.lineTo(0.43 * w, 0.12 * h);
    cabin.lineTo(0.66 * w, 0.12 * h);
    cabin.lineTo(0.78 * w, 0.34 * h);
    cabin.closeSubpath();
    canvas.fillPath(cabin, argb(0xFF33454D));
    const QPen outline = strokePen(0xFFBFC9CE, 2);
    canvas.strokePath(body, outline);
    canvas.strokePath(cabin, outline);
    // Without this the wheels would get a line from the painter's current pen.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(argb(0xFF101820));
    // Both radii come from the height, so the wheels stay round in any box. At height 100 they
    // span 59 to 85 and overlap the body, which ends at 68.
    canvas.drawEllipse(QPointF(0.27 * w, 0.72 * h), 0.13 * h, 0.13 * h);
    canvas.drawEllipse(QPointF(0.73 * w, 0.72 * h), 0.13 * h, 0.13 * h);
}

void paintAnimal(QPainter& canvas, double w, double h) {
    const QPainterPath body = paintBody(canvas, QRectF(0.18 * w, 0.32 * h, 0.58 * w, 0.38 * h), 28, 0xFF38444A, 10);
    QPainterPath head;
    head.addEllipse(QPointF(0.82 * w, 0.38 * h), 0.16 * h, 0.16 * h);
    canvas.fillPath(head, argb(0xFF38444A));
    canvas.setPen(strokePen(0xFF38444A, 10, Qt::RoundCap));
    // The legs start inside the body, which ends at 0.7 of the height, and lean left: at width 100
    // the first runs from x = 30 to 26.
    for (const double x : {0.3, 0.46, 0.62}) canvas.drawLine(QPointF(x * w, 0.64 * h), QPointF((x - 0.04) * w, 0.92 * h));
    const QPen outline = strokePen(0xFFBFC9CE, 2);
    canvas.strokePath(body, outline);
    canvas.strokePath(head, outline);
}

}  // namespace

void MovingObjectPainter::paint(QPainter& canvas, QSizeF size) const {
    if (_kind == MovingObjectKind::trainingPerson) {
        SilhouetteTargetPainter().paint(canvas, size);
        return;
    }
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    if (_kind == MovingObjectKind::vehicle) {
        paintVehicle(canvas, size.width(), size.height());
    } else {
        // Any kind other than person and vehicle is drawn as the animal.
        paintAnimal(canvas, size.width(), size.height());
    }
    canvas.restore();
}

bool MovingObjectPainter::shouldRepaint(const TargetPainter& previous) const {
    // The cast below is valid only for the same type, so another type of painter repaints at once.
    if (typeid(previous) != typeid(*this)) return true;
    return static_cast<const MovingObjectPainter&>(previous)._kind != _kind;
}

}  // namespace tarvona
