/*
 * Draws the obstacle's face in back-to-front layers: blurred shadow, side face, front panel, grid,
 * stripes, and the captioned plate. The panel rectangle P is a share of the given size, and the
 * later layers take their positions from it. Corner radii, pen widths, stripe spacing and shadow
 * offset are fixed canvas units, so they keep their size when the box grows. The outer save and
 * restore hand the canvas back with its former state.
 */
#include "app/training/obstacle_target_painter.h"

#include <QLinearGradient>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"

namespace tarvona {

void ObstacleTargetPainter::paint(QPainter& canvas, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    const QRectF P(0.1 * w, 0.04 * h, 0.8 * w, 0.9 * h);
    QPainterPath panel;
    panel.addRoundedRect(P, 6, 6);

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    drawBlurredPath(canvas, panel.translated(10, 12), argb(castShadowColour), 12);

    // The side face shares the panel's right edge, drawn in 8 at both ends to clear the rounded
    // corners, and reaches out to 0.96 of the width.
    QPainterPath side;
    side.moveTo(P.right(), P.top() + 8);
    side.lineTo(0.96 * w, 0.13 * h);
    side.lineTo(0.96 * w, 0.88 * h);
    side.lineTo(P.right(), P.bottom() - 8);
    side.closeSubpath();
    canvas.fillPath(side, argb(0xFF1C252A));

    QLinearGradient face(P.topLeft(), P.bottomRight());
    face.setColorAt(0, argb(0xFF3B3024));
    face.setColorAt(1, argb(0xFF151D21));
    canvas.fillPath(panel, face);
    canvas.strokePath(panel, strokePen(0xFF9CAAB0, 3));

    QVector<QLineF> grid;
    for (int k = 1; k <= 5; ++k) {
        const double y = P.top() + k * P.height() / 6;
        grid.append(QLineF(P.left(), y, P.right(), y));
    }
    for (int k = 1; k <= 2; ++k) {
        const double x = P.left() + k * P.width() / 3;
        grid.append(QLineF(x, P.top(), x, P.bottom()));
    }
    canvas.setPen(strokePen(0x553A4B55, 2));
    canvas.drawLines(grid);

    // Stripes fall at 45 degrees, 42 across and 42 down, from 28 above the panel's bottom to 14
    // below it. The start far to the left leaves no gap at the left corner, and the clip cuts what
    // lies outside the panel.
    QVector<QLineF> stripes;
    for (double t = P.left() - P.height(); t < P.right(); t += 34) {
        stripes.append(QLineF(t, P.bottom() - 28, t + 42, P.bottom() + 14));
    }
    canvas.save();
    canvas.setClipPath(panel, Qt::IntersectClip);
    canvas.setPen(strokePen(0xBBD4A23E, 5, Qt::SquareCap));
    canvas.drawLines(stripes);
    // Drops the clip and the square-capped pen before the plate is drawn.
    canvas.restore();

    const QPointF plateCentre(P.center().x(), P.top() + 0.42 * P.height());
    const double plateWidth = 0.62 * P.width();
    QPainterPath plate;
    plate.addRoundedRect(QRectF(plateCentre.x() - plateWidth / 2, plateCentre.y() - 17, plateWidth, 34), 4, 4);
    canvas.fillPath(plate, argb(0xBB071014));
    paintText(canvas, QStringLiteral("COVER"), plateCentre, TextAnchor::centre, {0xFFD4A23E, 13, QFont::Black});
    canvas.restore();
}

}  // namespace tarvona
