/*
 * Paints the target from back to front, reading the model anew each time: stand, board, paper,
 * clips, then holes and the word for the break. Board, rings and holes all take their place from
 * the model's center and radius for the same size, which keeps them aligned when the canvas is
 * resized. Fully shown paper is painted straight onto the canvas, while fading paper takes a
 * detour through an image. Sizes given as plain numbers, such as hole radii and text, do not grow
 * with the target.
 */
#include "app/precision_lab/precision_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/l10n/app_language.h"
#include "app/precision_lab/precision_model.h"
#include "app/ui/canvas_blur.h"
#include "app/training/canvas_geometry.h"
#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"
#include "app/training/paper_target_painter.h"
#include "app/training/target_materials.h"

namespace tarvona {

namespace {

// Must equal the threshold in the model's exposed(); otherwise the word for the break could stand
// over paper painted as fully shown.
constexpr double fullyShown = 0.999;
constexpr double boardCorner = 8;
constexpr std::uint32_t holeGold = 0xFFD8B04A;
constexpr std::uint32_t groupTeal = 0xFF2FC4B2;
// The ring face's dark aiming disc, in target radii.
constexpr double aimingDisc = 0.4;

}  // namespace

PrecisionTargetPainter::PrecisionTargetPainter(const PrecisionModel& model)
    : PrecisionTargetPainter(model, AppLanguage::selected().languageCode() == QLatin1String("en")) {}

QRectF PrecisionTargetPainter::boardRect(QSizeF size) const {
    const QPointF c = toQPoint(_model.center(0, toSize(size)));
    // The rings reach 1 radius, so the board leaves a margin of 0.15 radii on each side.
    const double half = 1.15 * _model.radius(toSize(size));
    return {c - QPointF(half, half), c + QPointF(half, half)};
}

void PrecisionTargetPainter::paint(QPainter& canvas, QSizeF size) const {
    const QRectF board = boardRect(size);
    // A target radius of zero gives an empty rectangle, and then nothing at all is drawn.
    if (!board.isValid()) return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    drawTargetStand(canvas, board, 0.86 * size.height());

    QPainterPath boardPath;
    boardPath.addRoundedRect(board, boardCorner, boardCorner);
    drawElevationShadow(canvas, boardPath, Qt::black, 16);
    canvas.fillPath(boardPath, argb(0xFF1D2226));

    const double visibility = _model.visibility();
    if (visibility >= fullyShown) {
        paintPaper(canvas, size);
    } else if (visibility > 0) {
        paintFadedPaper(canvas, size, visibility);
    }
    // Clips come after the paper so that they lie over it, and they keep full strength while it
    // fades.
    drawPaperClips(canvas, board);

    // Once the run has finished the holes stay visible through fades and breaks too, so the result
    // can be read at any phase.
    if (!_model.motion || visibility >= fullyShown || _model.finishedAt) paintHoles(canvas, size);
    // This covers both fades as well as the break itself, because exposed() is false below full
    // visibility.
    if (_model.motion && !_model.exposed()) {
        paintText(canvas, _english ? QStringLiteral("BREAK") : QStringLiteral("PRZERWA"), board.center(),
                  TextAnchor::centre, {.colour = 0xE6E9EEF0, .size = 14, .weight = QFont::Bold, .letterSpacing = 3});
    }
    canvas.restore();
}

void PrecisionTargetPainter::paintPaper(QPainter& canvas, QSizeF size) const {
    QPainterPath paper;
    paper.addRoundedRect(boardRect(size).adjusted(4, 4, -4, -4), 5, 5);
    canvas.fillPath(paper, argb(0xFFF4F1E8));
    drawPaperGrain(canvas, paper);
    PaperTargetPainter::drawRings(canvas, toQPoint(_model.center(0, toSize(size))), _model.radius(toSize(size)));
}

// The paper drawn whole into a layer of its own, then laid over the board at the
// opacity, so that its rings do not show through each other as it fades.
void PrecisionTargetPainter::paintFadedPaper(QPainter& canvas, QSizeF size, double opacity) const {
    const QTransform toDevice = canvas.deviceTransform();
    const QRect area = toDevice.mapRect(boardRect(size)).toAlignedRect();
    if (area.isEmpty()) return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn onto the canvas.
        QPainter layerCanvas(&layer);
        layerCanvas.setRenderHints(canvas.renderHints());
        // Qt applies the left factor first, so the shift is in device pixels: with the area at
        // (300, 120), device point (310, 125) lands on layer pixel (10, 5).
        layerCanvas.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
        paintPaper(layerCanvas, size);
    }
    canvas.save();
    // The layer was painted through the canvas transform already; leaving it set would move and
    // scale the paper twice.
    canvas.resetTransform();
    canvas.setOpacity(canvas.opacity() * opacity);
    canvas.drawImage(area.topLeft(), layer);
    canvas.restore();
}

void PrecisionTargetPainter::paintHoles(QPainter& canvas, QSizeF size) const {
    const QPointF c = toQPoint(_model.center(0, toSize(size)));
    const double r = _model.radius(toSize(size));
    for (const ArenaShot& shot : _model.shots) {
        // Shots recorded while the target was not fully shown have no position, so the numbers
        // beside the holes can have gaps.
        if (!shot.x || !shot.y) continue;
        // Positions are in target radii: (0.21, -0.04) at a radius of 141 is drawn 29.6 to the
        // right of the centre and 5.6 above it.
        const QPointF p = c + r * QPointF(*shot.x, *shot.y);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(argb(0xFF141414));
        canvas.drawEllipse(p, 5, 5);
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(argb(holeGold), 1.5));
        canvas.drawEllipse(p, 6, 6);
        // Light on the dark aiming disc, dark on the paper around it, as the ring values are.
        const bool onDisc = std::hypot(*shot.x, *shot.y) < aimingDisc;
        paintText(canvas, QString::number(shot.number), p + QPointF(8, -12), TextAnchor::topLeft,
                  {.colour = onDisc ? holeGold : 0xFF5C4414, .size = 10, .weight = QFont::Bold});
    }
    const ArenaSession session = _model.snapshot();
    // One hole makes no group, and the group's coordinates are dereferenced below without a
    // further check.
    if (session.group().size() < 2) return;
    const QPointF centre = c + r * QPointF(*session.groupX(), *session.groupY());
    canvas.setPen(strokePen(groupTeal, 2));
    canvas.drawLine(centre - QPointF(11, 0), centre + QPointF(11, 0));
    canvas.drawLine(centre - QPointF(0, 11), centre + QPointF(0, 11));
}

}  // namespace tarvona
