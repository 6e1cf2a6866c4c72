/*
 * Draws paper grain, a wooden stand and paper clips from proportions of the rectangle or path
 * given. Nothing is random or remembered between calls, and each function saves and restores the
 * canvas, so the caller's pen and clip survive. Some details, such as line widths and corner
 * radii, are fixed units.
 */
#include "app/training/target_materials.h"

#include <QLinearGradient>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

void drawPaperGrain(QPainter& canvas, const QPainterPath& path, bool cardboard) {
    const QRectF bounds = path.boundingRect();
    QVector<QLineF> strokes;
    strokes.reserve(450);
    for (int i = 0; i < 450; ++i) {
        // 449 and 457 are primes, so stepping by 113 and 173 scatters the strokes without a random
        // generator. Stroke 1 starts at row 113, column 173 and stroke 4 at row 3, column 235; no
        // column comes twice within 450 strokes.
        const int row = (113 * i) % 449;
        const int column = (173 * i) % 457;
        const QPointF start(bounds.left() + column * bounds.width() / 457, bounds.top() + row * bounds.height() / 449);
        strokes.append(QLineF(start, start + QPointF(0.008 * bounds.width(), 0.3)));
    }
    canvas.save();
    // Intersecting keeps a clip the caller has already set, which replacing it would drop.
    canvas.setClipPath(path, Qt::IntersectClip);
    canvas.setPen(strokePen(cardboard ? 0x24705031 : 0x187B7564, 0.55));
    canvas.drawLines(strokes);
    canvas.restore();
}

void drawTargetStand(QPainter& canvas, const QRectF& target, double groundY) {
    const double width = target.width();
    const double legTop = target.top() + 0.18 * target.height();
    canvas.save();
    for (const int side : {-1, 1}) {
        // The legs stand at 18 % and 82 % of the width: 36 and 164 for a target 200 wide.
        const double x = target.left() + width / 2 + 0.32 * side * width;

        QLinearGradient wood(QPointF(x - 0.018 * width, 0), QPointF(x + 0.018 * width, 0));
        wood.setColorAt(0, argb(0xFF705638));
        wood.setColorAt(0.5, argb(0xFFB3986B));
        wood.setColorAt(1, argb(0xFF87704D));
        canvas.fillRect(QRectF(QPointF(x - 0.018 * width, legTop), QPointF(x + 0.018 * width, groundY)), wood);

        canvas.setPen(strokePen(0x55594228, 0.6));
        // Three grain lines per leg, at the centre and to either side, drawing slightly closer
        // together towards the ground.
        for (int j = 0; j < 3; ++j) {
            canvas.drawLine(QPointF(x + 0.007 * (j - 1) * width, legTop), QPointF(x + 0.006 * (j - 1) * width, groundY));
        }

        // The shadow comes before the foot, which covers its middle.
        QPainterPath shadow;
        shadow.addEllipse(QPointF(x, groundY + 2), 0.33 * width / 2, 0.055 * width / 2);
        drawBlurredPath(canvas, shadow, argb(0x46000000), 3);

        QPainterPath foot;
        foot.addRoundedRect(QRectF(x - 0.13 * width, groundY - 0.0175 * width, 0.26 * width, 0.035 * width), 2, 2);
        canvas.fillPath(foot, argb(0xFF3B4545));
    }
    canvas.restore();
}

void drawPaperClips(QPainter& canvas, const QRectF& sheet) {
    const double width = sheet.width();
    canvas.save();
    for (const int side : {-1, 1}) {
        const QPointF centre(sheet.left() + width / 2 + 0.31 * side * width, sheet.top() + 3);
        // On a sheet 200 wide the clip is 13 x 11 and reaches from 2.5 above the top edge to 8.5
        // below it.
        const QRectF clip(centre.x() - 0.0325 * width, centre.y() - 0.0275 * width, 0.065 * width, 0.055 * width);
        QPainterPath body;
        body.addRoundedRect(clip, 2, 2);
        canvas.fillPath(body, argb(0xFF303B3A));
        canvas.setPen(strokePen(0xFFAAB2A8, 1));
        canvas.drawLine(QPointF(clip.left() + 1, clip.top() + 2), QPointF(clip.right() - 1, clip.top() + 2));
    }
    canvas.restore();
}

}  // namespace tarvona
