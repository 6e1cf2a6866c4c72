/*
 * Draws the emblem from back to front, so the beam crosses the ring and the dot covers the beam.
 * Ring, arc and beam scale with the box, while tick lengths, pen widths and the dot are fixed. The
 * painter's state is saved first and restored at the end.
 */
#include "app/main/sight_logo_painter.h"

#include <QPainter>
#include <cmath>

#include "app/ui/canvas_style.h"

namespace tarvona {

// Changing either colour alone stops the build.
static_assert(SightLogoPainter::gold == accentAmber, "the emblem's gold is the aiming aids' amber");

void SightLogoPainter::paint(QPainter& painter, QSizeF size) {
    const double w = size.width();
    const double h = size.height();
    const QPointF c(w / 2, h / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(strokePen(gold, 2.2, Qt::RoundCap));

    // Both radii come from the width, so the ring stays round in a box that is not square.
    painter.drawEllipse(c, 0.34 * w, 0.34 * w);

    // Qt counts angles anticlockwise in 1/16 degrees: a clockwise sweep on
    // screen from -0.48 pi is a negative span from +0.48 pi.
    const double side = 0.86 * w;
    const QRectF square(c.x() - side / 2, c.y() - side / 2, side, side);
    const auto sixteenths = [](double turnsOfPi) { return int(std::lround(turnsOfPi * 180 * 16)); };
    // Starts at 86.4 degrees (1382 sixteenths) and runs 129.6 degrees clockwise (-2074).
    painter.drawArc(square, sixteenths(0.48), -sixteenths(0.72));

    painter.drawLine(QPointF(c.x(), 1), QPointF(c.x(), 7));
    painter.drawLine(QPointF(c.x(), h - 1), QPointF(c.x(), h - 7));
    painter.drawLine(QPointF(1, c.y()), QPointF(7, c.y()));
    painter.drawLine(QPointF(w - 1, c.y()), QPointF(w - 7, c.y()));

    painter.setPen(strokePen(beamShadow, 2.6, Qt::RoundCap));
    painter.drawLine(QPointF(0.18 * w, 0.82 * h), QPointF(0.82 * w, 0.18 * h));
    painter.setPen(strokePen(beam, 1.7, Qt::RoundCap));
    painter.drawLine(QPointF(0.2 * w, 0.8 * h), QPointF(0.8 * w, 0.2 * h));

    painter.setPen(Qt::NoPen);
    painter.setBrush(argb(gold));
    painter.drawEllipse(c, 2.8, 2.8);
    painter.restore();
}

}  // namespace tarvona
