/*
 * Paints the moving scenery over a drill's shaded backdrop, and the catalogue picture of a drill.
 * Flags, snow and leaves are computed from the model's clock and an index, with no state of their
 * own, so the same clock gives the same picture and a paused model stands still. The catalogue
 * picture runs a short-lived model to a fixed moment and passes it to the targets painter.
 */
#include "app/animated_drills/drill_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "app/animated_drills/drill_model.h"
#include "app/ui/canvas_style.h"
#include "app/training/shaded_backdrop.h"

namespace tarvona {

namespace {

constexpr int flakeCount = 80;
constexpr int leafCount = 10;
constexpr std::uint32_t shadeTint = 0x060A14;  // dark blue-black, without alpha

// The opacity, 0..1, becomes the top byte: 0.40 gives 102, or 0x66, and the colour 0x66060A14.
QColor tint(double opacity) { return QColor::fromRgba((std::uint32_t(std::lround(opacity * 255)) << 24) | shadeTint); }

// The non-negative fractional part.
double fraction(double x) { return x - std::floor(x); }

// The settings of the catalogue picture: plain order, no voice.
DrillSettings previewSettings() {
    // Plain order keeps the picture the same each time. Voice must be off: the preview has no
    // player, and a command round would otherwise stay in its cue.
    return {.rounds = 5,
            .limit = 15,
            .travel = 3,
            .hold = 3,
            .size = 1,
            .snow = true,
            .random = false,
            .voice = false,
            .volume = 0.8,
            .rule = "mixed"};
}

}  // namespace

std::string drillBackdropPicture(DrillKind kind) { return DrillInfo::of(kind).asset; }

// Backdrop -----------------------------------------------------------------------------

void DrillEnvironmentPainter::paint(QPainter& canvas, QSizeF size) const {
    paintShadedBackdrop(canvas, _backdrop, size, {{0, tint(0.40)}, {0.45, tint(0)}, {1, tint(0.09)}});
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    switch (_model.kind) {
        case DrillKind::biathlon:
            flags(canvas, size);
            if (_model.settings.snow) snow(canvas, size);
            break;
        case DrillKind::command: leaves(canvas, size); break;
        case DrillKind::tunnel: break;
    }
    canvas.restore();
}

void DrillEnvironmentPainter::flags(QPainter& canvas, QSizeF size) const {
    const double t = _model.clock;
    // The three waves are one radian apart, so the pennant ripples instead of swinging as one
    // piece. Their swing grows from 4 to 7 pixels towards the free end.
    const double s1 = std::sin(2 * t), s2 = std::sin(2 * t + 1), s3 = std::sin(2 * t + 2);
    const double b = 0.35 * size.height();
    for (const double at : {0.13, 0.83}) {
        const double x = at * size.width();
        canvas.setPen(strokePen(0xFF9AA0A6, 3));
        canvas.drawLine(QPointF(x, 0.65 * size.height()), QPointF(x, b));
        QPainterPath pennant(QPointF(x, b));
        pennant.cubicTo(QPointF(x + 20, b + 4 * s1), QPointF(x + 40, b + 8 + 5 * s2), QPointF(x + 58, b + 6 + 7 * s3));
        pennant.lineTo(QPointF(x + 57, b + 22 + 7 * s3));
        pennant.cubicTo(QPointF(x + 35, b + 25 + 5 * s2), QPointF(x + 20, b + 17 + 4 * s1), QPointF(x, b + 17));
        pennant.closeSubpath();
        const QRectF bounds = pennant.boundingRect();
        QLinearGradient orange(QPointF(bounds.left(), 0), QPointF(bounds.right(), 0));
        orange.setColorAt(0, argb(0xFFF5A133));
        orange.setColorAt(1, argb(0xFFD4561D));
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(orange);
        canvas.drawPath(pennant);
    }
}

void DrillEnvironmentPainter::snow(QPainter& canvas, QSizeF size) const {
    const double t = _model.clock;
    canvas.setPen(Qt::NoPen);
    for (int j = 0; j < flakeCount; ++j) {
        // Seven depths from 0.3 to about 1.16. A larger depth makes a flake bigger, faster and
        // more opaque, its alpha running from 0.35 to about 0.78.
        const double depth = (j % 7) / 7.0 + 0.3;
        const double x = fraction(0.6180339 * j + 0.018 * t * depth) * size.width() + 3 * std::sin(j + t);
        // The fractional part wraps the fall, so a flake leaving at the bottom comes in again at
        // the top. The index factor scatters the flakes.
        const double y = fraction(0.414213 * j + 0.048 * t * depth) * size.height();
        const double radius = 1.6 * depth + 0.7;
        QColor white(Qt::white);
        white.setAlphaF(float(0.5 * depth + 0.2));
        canvas.setBrush(white);
        canvas.drawEllipse(QPointF(x, y), radius, radius);
    }
}

void DrillEnvironmentPainter::leaves(QPainter& canvas, QSizeF size) const {
    const double t = _model.clock;
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(argb(0xB4C4862C));
    for (int i = 0; i < leafCount; ++i) {
        const double x = fraction(0.237 * i + 0.012 * t) * size.width();
        // The remainder keeps leaves between 0.2 and 0.7 of the height.
        const double y = (std::fmod(0.193 * i + 0.015 * t, 0.5) + 0.2) * size.height();
        canvas.save();
        canvas.translate(x, y);
        // The angle is in radians, one more per second, while QPainter rotates in degrees.
        canvas.rotate((i + t) * 180 / std::numbers::pi);
        canvas.drawEllipse(QPointF(0, 0), 3, 1.1);
        canvas.restore();
    }
}

// Catalogue picture ----------------------------------------------------------------------

void DrillPreview::paint(QPainter& canvas, QSizeF size) const {
    // The fixed seed spares a draw of system entropy for a picture that uses no random order.
    DrillModel model(_kind, previewSettings(), nullptr, 0);
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
    // One second of run puts the tunnel target a third of the way through its travel time, instead
    // of at the fixed waiting distance.
    model.advance({size.width(), size.height()}, 1.0);
    DrillTargetsPainter(model).paint(canvas, size);
    model.dispose();
}

}  // namespace tarvona
