/*
 * Draws the paper target with its stand, printing, clips and bullet holes into whatever canvas
 * size it is given. The board rectangle is settled first, and every later step takes its measures
 * from it, so the picture scales with the board apart from a few fixed widths and minimum sizes.
 * Painting runs from back to front: stand, sheet, printed lines, caption, clips, holes. Printed
 * shapes are laid out in fractions of the board, and shots are stored in the same fractions, so
 * both stay aligned at any size.
 */
#include "app/qualification/qualification_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/qualification/core/qit99_geometry.h"
#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"
#include "app/training/target_materials.h"
#include "app/training/target_painter_path.h"

namespace tarvona {

namespace {

constexpr double boardAspect = Qit99Geometry::widthInches / Qit99Geometry::heightInches;
constexpr int dashCount = 8;

// A rectangle of the board given in inches from its top-left corner, in board fractions.
QRectF inchBox(double left, double top, double right, double bottom) {
    // Each axis is divided by its own length, so the result fits the unit square that
    // paintPrinting scales to the board.
    return QRectF(QPointF(left / Qit99Geometry::widthInches, top / Qit99Geometry::heightInches),
                  QPointF(right / Qit99Geometry::widthInches, bottom / Qit99Geometry::heightInches));
}

// Qt takes arc angles in sixteenths of a degree: 0.3 rad is about 17.19 degrees, or 275 after
// rounding, and 2.5 rad becomes 2292.
double degrees16(double radians) { return radians * 180 / std::numbers::pi * 16; }

}  // namespace

// A rectangle that was set wins over the size. Otherwise the board takes 52% of the height,
// centred at 45% of it: in a 1000 px high canvas it runs from 190 to 710, with the width following
// from the aspect.
QRectF QualificationTargetPainter::boardRect(QSizeF size) const {
    if (_board) return *_board;
    const double height = 0.52 * size.height();
    const double width = boardAspect * height;
    return {QPointF(0.5 * size.width() - width / 2, 0.45 * size.height() - height / 2), QSizeF(width, height)};
}

void QualificationTargetPainter::paint(QPainter& canvas, QSizeF size) const {
    const QRectF board = boardRect(size);
    // A board without width or height would give a zero scale in paintPrinting, so nothing is
    // drawn.
    if (!board.isValid()) return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    if (_showStand) paintStand(canvas, board);
    paintSheet(canvas, board);
    paintPrinting(canvas, board);
    const double w = board.width();
    paintText(canvas, QStringLiteral("QIT-99  /  2019"),
              QPointF(board.left() + 0.04 * w, board.bottom() - 0.045 * board.height()), TextAnchor::topLeft,
              {.colour = 0xFF3E3E3A, .size = std::max(3.0, 0.032 * w)});
    drawPaperClips(canvas, board);
    paintHoles(canvas, board);
    canvas.restore();
}

void QualificationTargetPainter::paintStand(QPainter& canvas, const QRectF& board) const {
    const double w = board.width();
    // The stand meets the ground a fifth of the board's height below the sheet; the shadow lies
    // there too, shifted to the right.
    const double ground = board.bottom() + 0.2 * board.height();
    QPainterPath shadow;
    shadow.addEllipse(QPointF(board.center().x() + 0.16 * w, ground), 0.8 * w, 0.07 * w);
    drawBlurredPath(canvas, shadow, argb(0x52000000), 6);
    drawTargetStand(canvas, board, ground);
}

void QualificationTargetPainter::paintSheet(QPainter& canvas, const QRectF& board) const {
    QPainterPath outline;
    outline.addRect(board);
    drawElevationShadow(canvas, outline, Qt::black, 0.8);
    // A brown edge, 3 units wide at any board size, remains visible around the paper painted over
    // it.
    canvas.fillRect(board.adjusted(-3, -3, 3, 3), argb(0xFF7A5A38));

    QLinearGradient paper(board.topLeft(), board.bottomRight());
    paper.setColorAt(0, argb(0xFFF6F0DE));
    paper.setColorAt(1, argb(0xFFD9D3C2));
    canvas.fillRect(board, paper);
    drawPaperGrain(canvas, outline);
}

void QualificationTargetPainter::paintPrinting(QPainter& canvas, const QRectF& board) {
    canvas.save();
    canvas.translate(board.topLeft());
    canvas.scale(board.width(), board.height());
    canvas.setBrush(Qt::NoBrush);

    canvas.setPen(QPen(argb(0xFF45474A), 0.0035));
    canvas.drawPath(targetPainterPath(Qit99Geometry::scoringPath()));

    const QColor light = argb(0xFF8C8E90);
    canvas.setPen(QPen(light, 0.002));
    canvas.drawRoundedRect(inchBox(10, 3.5, 13, 6.5), 0.015, 0.015);
    canvas.drawRoundedRect(inchBox(9.5, 11, 13.5, 17.5), 0.015, 0.015);

    // The body's sides continue below the zone as dashed lines.
    canvas.setPen(QPen(light, 0.0025, Qt::SolidLine, Qt::FlatCap));
    // Eight dashes on each side, 0.3 in long and 0.6 in apart from start to start: the first runs
    // from 28 to 28.3, the last from 32.2 to 32.5. The pen's flat caps keep the gaps at their full
    // length.
    for (const double x : {5.5, 17.5}) {
        for (int i = 0; i < dashCount; ++i) {
            // The box has no width, so its left edge is the dash itself.
            const QRectF dash = inchBox(x, 28 + 0.6 * i, x, 28.3 + 0.6 * i);
            canvas.drawLine(dash.topLeft(), dash.bottomLeft());
        }
    }
    canvas.restore();
}

void QualificationTargetPainter::paintHoles(QPainter& canvas, const QRectF& board) const {
    // The hole's radius follows the board's width, 3.2 at 400 px, and stays at 1.8 below 225 px so
    // that holes remain visible.
    const double e = std::max(1.8, 0.008 * board.width());
    canvas.save();
    // A hole at the edge is cut off with the paper; intersecting keeps a clip the caller has
    // already set.
    canvas.setClipRect(board, Qt::IntersectClip);
    for (const ArenaShot& shot : _shots) {
        // Shots without a position, or with one that is not finite, have no place on the sheet.
        if (!shot.x || !shot.y || !std::isfinite(*shot.x) || !std::isfinite(*shot.y)) continue;
        const QPointF p(board.left() + *shot.x * board.width(), board.top() + *shot.y * board.height());
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(argb(0xFFC9B08A));
        // The light disc comes first and the dark one covers its middle, leaving a torn rim half a
        // radius wide.
        canvas.drawEllipse(p, 1.5 * e, 1.5 * e);
        canvas.setBrush(argb(0xFF121212));
        canvas.drawEllipse(p, e, e);
        // Qt counts arc angles anticlockwise; the light catches the rim clockwise from the right.
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(argb(0xE6F4F1EA), 0.8));
        // The negative angles make the arc start 17 degrees below the right side and run clockwise
        // for 143 degrees, along the lower rim.
        canvas.drawArc(QRectF(p - QPointF(1.5 * e, 1.5 * e), QSizeF(3 * e, 3 * e)), -int(std::lround(degrees16(0.3))),
                       -int(std::lround(degrees16(2.5))));
    }
    canvas.restore();
}

}  // namespace tarvona
