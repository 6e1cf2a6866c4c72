// The drawing pieces of painted steel, shared by every scene that paints steel.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/sport_scenes/sport_model.h"
#include "app/sport_scenes/sport_targets_painter.h"
#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"

namespace tarvona {

namespace {

// Fewer than 97, so neither the x nor the y formula in steel gives the same value twice.
constexpr int scratchCount = 45;

}  // namespace

const SportTargetsPainter& SportTargetsPainter::shared() {
    // The painter keeps a reference to its model, so the model is declared first: it is built
    // before the painter and destroyed after it.
    struct Shared {
        SportModel model{SportKind::texas};
        SportTargetsPainter painter{model};
    };
    static const Shared shared;
    return shared.painter;
}

// Gold wins when both finish flags are set. The drawing order is shadow, face, scratches, outline,
// each over the last.
void SportTargetsPainter::steel(QPainter& canvas, const QPainterPath& path, SteelFinish finish) const {
    const QRectF bounds = path.boundingRect();
    canvas.save();
    canvas.setPen(Qt::NoPen);
    canvas.fillPath(path.translated(2, 3), argb(0x8C1A1D20));

    QLinearGradient face(bounds.topLeft(), bounds.bottomRight());
    if (finish.gold) {
        face.setColorAt(0, argb(0xFFFFE9A8));
        face.setColorAt(1, argb(0xFFB07A14));
    } else if (finish.dark) {
        face.setColorAt(0, argb(0xFF4A4F55));
        face.setColorAt(1, argb(0xFF1E2226));
    } else {
        face.setColorAt(0, argb(0xFFFFFFFF));
        face.setColorAt(0.55, argb(0xFFF1F2EF));
        face.setColorAt(1, argb(0xFFD9DCDB));
    }
    canvas.fillPath(path, face);

    // The scratches stay inside the path and inside whatever clip the caller set.
    canvas.save();
    // Intersecting narrows the caller's clip; replacing it would let scratches show where the
    // caller had cut the drawing off.
    canvas.setClipPath(path, Qt::IntersectClip);
    canvas.setPen(QPen(argb(0x40707880), 0.6));
    for (int k = 0; k < scratchCount; ++k) {
        // The multipliers scatter the starts without a random generator, so a target keeps its
        // scratches from frame to frame. For k = 1 the start lies 47/101 across and 31/97 down the
        // bounds.
        const QPointF from(bounds.left() + ((47 * k) % 101) / 101.0 * bounds.width(),
                           bounds.top() + ((31 * k) % 97) / 97.0 * bounds.height());
        canvas.drawLine(from, from + QPointF(2 + k % 4, -0.5));
    }
    // Dropping the clip first lets the outline show at full width; clipped to the path, its outer
    // half would be lost.
    canvas.restore();

    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(argb(0xFF6F767C), 1));
    canvas.drawPath(path);
    canvas.restore();
}

void SportTargetsPainter::beam(QPainter& canvas, QPointF from, QPointF to, double width) const {
    const QPointF shadow(2, 3), lift(1, 1);
    canvas.save();
    canvas.setPen(strokePen(0x59000000, width + 2));
    canvas.drawLine(from + shadow, to + shadow);
    canvas.setPen(strokePen(0xFF3B4045, width));
    canvas.drawLine(from, to);
    // The highlight is 18% of the bar but at least 1 px: a 5 px bar gets 1 px, a 20 px bar 3.6 px.
    canvas.setPen(strokePen(0x8CC9CED2, std::max(1.0, 0.18 * width)));
    canvas.drawLine(from - lift, to - lift);
    canvas.restore();
}

void SportTargetsPainter::foot(QPainter& canvas, QPointF point, double s) const {
    QPainterPath shadow;
    shadow.addEllipse(point + QPointF(0.2 * s, 4), 1.5 * s, 0.2 * s);
    drawBlurredPath(canvas, shadow, argb(0x66000000), 4);
    beam(canvas, point - QPointF(s, 0), point + QPointF(s, 0), 6);
}

void SportTargetsPainter::text(QPainter& canvas, const QString& words, QPointF point, double size,
                               std::uint32_t colour) const {
    // A soft dark shadow keeps pale words readable on a light backdrop.
    const double drop = std::max(1.0, size / 14);
    paintText(canvas, words, point + QPointF(0, drop), TextAnchor::topCentre,
              {.colour = 0xA0000000, .size = size, .weight = QFont::Bold});
    paintText(canvas, words, point, TextAnchor::topCentre, {.colour = colour, .size = size, .weight = QFont::Bold});
}

}  // namespace tarvona
