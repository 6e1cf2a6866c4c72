/*
 * Paints a hole as layers around the centre, each covering part of the one before: glow, ring,
 * dark gradient, cracks, black core and a small highlight. Radii follow the width, while crack
 * lengths, pen widths and the highlight's offset are fixed units.
 */
#include "app/training/bullet_hole_painter.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "app/ui/canvas_style.h"

namespace tarvona {

void BulletHolePainter::paint(QPainter& canvas, QSizeF size) const {
    const double w = size.width();
    const QPointF c(w / 2, size.height() / 2);
    // Both gradients span the painted rectangle: centred, reaching its shorter half side.
    const double span = std::min(w, size.height()) / 2;

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);

    QRadialGradient glow(c, span);
    glow.setColorAt(0, argb(0x99F7D36A));
    glow.setColorAt(0.45, argb(0x44F7D36A));
    glow.setColorAt(1, argb(0x00F7D36A));
    canvas.setBrush(glow);
    canvas.drawEllipse(c, w / 2, w / 2);

    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(strokePen(0xCCF7D36A, 1.4));
    canvas.drawEllipse(c, 0.34 * w, 0.34 * w);

    QRadialGradient hole(c, span);
    hole.setColorAt(0, argb(0xDD101010));
    hole.setColorAt(0.38, argb(0x8823211E));
    hole.setColorAt(1, argb(0x00FFFFFF));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(hole);
    canvas.drawEllipse(c, 0.48 * w, 0.48 * w);

    canvas.setPen(strokePen(0xAA4E463B, 1.3, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // Eight directions 45 degrees apart, turned by 0.15 radians so that none lies exactly
        // along an axis.
        const double angle = i * std::numbers::pi / 4 + 0.15;
        const QPointF direction(std::cos(angle), std::sin(angle));
        // Even cracks end at 11 units and odd ones at 8. At a width of 40 the core drawn later has
        // radius 6.4, so it hides their inner ends, which start at 4.
        canvas.drawLine(c + direction * 4, c + direction * (i % 2 == 0 ? 11 : 8));
    }

    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::black);
    canvas.drawEllipse(c, 0.16 * w, 0.16 * w);
    canvas.setBrush(argb(0x66FFFFFF));
    // Moved up and left of the centre, so the highlight sits off the middle of the core.
    canvas.drawEllipse(c - QPointF(2, 2), 0.06 * w, 0.06 * w);
    canvas.restore();
}

}  // namespace tarvona
