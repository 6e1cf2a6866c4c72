/*
 * Paints the targets layer from back to front: the gantry, each target's mount and silhouette, the
 * cover, then the shot rings. Poses come from the model in scene pixels, so the picture agrees
 * with the shapes that shots are tested against. Stands of targets that do not swing are kept as
 * pictures, one slot per target, and drawn again when their region or the canvas's scale changes.
 * The const paint writes to these slots, so one painter must not paint on two threads at once.
 */
#include "app/dynamic_sport/dynamic_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/dynamic_sport/dynamic_model.h"
#include "app/scene/shot_rings.h"
#include "app/ui/canvas_blur.h"
#include "app/training/canvas_geometry.h"
#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"
#include "app/training/target_materials.h"

namespace tarvona {

namespace {

constexpr double groundLine = 0.79;  // of the scene height
// Fraction of the scene height, shared by the gantry's beam and the pivots of the pendulum rods.
constexpr double gantryTop = 0.32;
constexpr std::uint32_t hitTeal = 0xFF39D0BE;
constexpr std::uint32_t missGold = 0xFFE0B24C;

}  // namespace

void DynamicTargetsPainter::paint(QPainter& canvas, QSizeF size) const {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    paintGantry(canvas, size);
    // Later targets cover earlier ones, so this order must stay the reverse of the search in
    // targetAt.
    for (int index = 0; index < DynamicSportModel::plateCount; ++index) {
        paintMount(canvas, size, index);
        if (_model.fall(index) < 1) paintSilhouette(canvas, size, index);
    }
    paintCover(canvas, size);
    paintEffects(canvas);
    canvas.restore();
}

void DynamicTargetsPainter::paintGantry(QPainter& canvas, QSizeF size) const {
    const double w = size.width(), h = size.height();
    QPainterPath frame;
    frame.moveTo(0.37 * w, groundLine * h);
    frame.lineTo(0.39 * w, gantryTop * h);
    frame.lineTo(0.63 * w, gantryTop * h);
    frame.lineTo(0.65 * w, groundLine * h);
    canvas.strokePath(frame, strokePen(0xFF23292D, 8, Qt::SquareCap));
    canvas.strokePath(frame, strokePen(0xFF8E989E, 3, Qt::SquareCap));
}

void DynamicTargetsPainter::paintMount(QPainter& canvas, QSizeF size, int index) const {
    const QPointF c = toQPoint(_model.center(index, toSize(size)));
    if (DynamicSportModel::role(index) == DynamicSportModel::Role::pendulum) {
        const QPointF pivot(DynamicSportModel::basePoint(index).x * size.width(), gantryTop * size.height());
        canvas.setPen(strokePen(0xFF2B3034, 2, Qt::RoundCap));
        canvas.drawLine(pivot, c);
        return;
    }
    const double e = _model.targetHeight(toSize(size));
    // The box ignores facing, so a turning target's stand keeps its width and its stored picture.
    const QRectF target(c - QPointF(0.3 * e, 0.5 * e), QSizeF(0.6 * e, e));
    const double ground = groundLine * size.height();
    if (canvas.deviceTransform().type() > QTransform::TxScale) {
        drawTargetStand(canvas, target, ground);  // a turned canvas: no picture in device pixels
        return;
    }
    const StandPicture& stand = standPicture(canvas, target, ground, index);
    if (stand.image.isNull()) return;
    // Whole device pixels, so that the picture is laid down unfiltered.
    const QPointF origin = canvas.deviceTransform().map(QPointF(c.x(), 0));
    canvas.save();
    canvas.resetTransform();
    // origin brings the target's x and, being mapped from y = 0, only the canvas's own vertical
    // offset; the target's height is already in stand.origin.
    canvas.drawImage(QPoint(int(std::lround(origin.x())), int(std::lround(origin.y()))) + stand.origin, stand.image);
    canvas.restore();
}

// The index must be 0 to 5, as it picks the slot directly. The returned reference points into that
// slot, so a later call for the same index may change what it shows.
const DynamicTargetsPainter::StandPicture& DynamicTargetsPainter::standPicture(QPainter& canvas, const QRectF& target,
                                                                             double groundY, int index) const {
    const double w = target.width();
    // The legs, feet and ground shadows, with room for the shadows' blur.
    const QRectF region(QPointF(-0.5 * w - 14, target.top() + 0.18 * target.height() - 1),
                        QPointF(0.5 * w + 14, groundY + 0.03 * w + 16));
    const QTransform scale = QTransform::fromScale(canvas.deviceTransform().m11(), canvas.deviceTransform().m22());
    StandPicture& stand = _stands[std::size_t(index)];
    if (stand.region == region && stand.scale == scale) return stand;

    // The key is stored before the size check, so a refused size is remembered too and not worked
    // out again each frame.
    stand.region = region;
    stand.scale = scale;
    const QRect area = scale.mapRect(region).toAlignedRect();
    stand.origin = area.topLeft();
    // At 4 bytes a pixel, the limit keeps one picture to 64 MiB.
    if (area.isEmpty() || area.width() > 4096 || area.height() > 4096) {
        stand.image = QImage();
        return stand;
    }
    stand.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    stand.image.fill(Qt::transparent);
    QPainter painter(&stand.image);
    painter.setRenderHints(canvas.renderHints());
    // Scales first, then shifts in device pixels: with scale 2 and area.left() = -64, x = -10
    // becomes -20 and then 44.
    painter.setTransform(scale * QTransform::fromTranslate(-area.left(), -area.top()));
    drawTargetStand(painter, QRectF(QPointF(-0.5 * w, target.top()), target.size()), groundY);
    return stand;
}

void DynamicTargetsPainter::paintSilhouette(QPainter& canvas, QSizeF size, int index) const {
    QPolygonF corners;
    for (const Point p : _model.outline(index, toSize(size))) corners << toQPoint(p);
    QPainterPath outline;
    outline.addPolygon(corners);
    outline.closeSubpath();

    drawElevationShadow(canvas, outline, Qt::black, 0.006 * size.height());
    const QRectF bounds = outline.boundingRect();
    QLinearGradient cardboard(bounds.topLeft(), bounds.bottomRight());
    cardboard.setColorAt(0, argb(0xFFD2B48A));
    cardboard.setColorAt(1, argb(0xFF9A7650));
    canvas.fillPath(outline, cardboard);
    drawPaperGrain(canvas, outline, true);
    canvas.strokePath(outline, strokePen(0xFFEBDCC2, 1.5));

    // paintMarkings leaves out the rise and fall offsets that outline adds, so it fits only a
    // target that is fully up and not hit.
    if (!_model.hitTimes[index] && _model.reveal(index) >= 1) paintMarkings(canvas, size, index, outline);
}

// The A zone and the number, printed on the cardboard and turning with it.
void DynamicTargetsPainter::paintMarkings(QPainter& canvas, QSizeF size, int index, const QPainterPath& outline) const {
    const double e = _model.targetHeight(toSize(size));
    canvas.save();
    // Clipped before the transform, since the outline is already in scene pixels.
    canvas.setClipPath(outline, Qt::IntersectClip);
    // Qt applies the last of these calls first: a point is squeezed, then turned, then moved, just
    // as the model builds its outline. In another order the print would leave the cardboard.
    canvas.translate(toQPoint(_model.center(index, toSize(size))));
    canvas.rotate(_model.angle(index) * 180 / std::numbers::pi);
    canvas.scale(std::clamp(_model.facing(index), 0.045, 1.0), 1);
    QPen line(argb(0xFF5A3E22), 1);
    // A cosmetic pen stays one pixel wide although the canvas is squeezed sideways.
    line.setCosmetic(true);
    canvas.setPen(line);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRoundedRect(QRectF(-0.13 * e, 0.025 * e - 0.2 * e, 0.26 * e, 0.4 * e), 0.06 * e, 0.06 * e);
    paintText(canvas, QString::number(index + 1), QPointF(0, 0.28 * e), TextAnchor::topCentre,
              {.colour = 0xFF4A3219, .size = 0.1 * e, .weight = QFont::Bold});
    canvas.restore();
}

void DynamicTargetsPainter::paintCover(QPainter& canvas, QSizeF size) const {
    const QRectF cover = toRect(_model.cover(toSize(size)));
    QPainterPath shape;
    shape.addRect(cover);
    drawElevationShadow(canvas, shape, Qt::black, 8);
    canvas.fillRect(cover, argb(0xFF2E3A44));
    canvas.fillRect(QRectF(cover.left(), cover.top(), 3, cover.height()), argb(0xFFD4A23E));
    canvas.save();
    canvas.setClipRect(cover, Qt::IntersectClip);
    canvas.setPen(strokePen(0xFF45545F, 2));
    // A line starts every 18 pixels and falls by 8. On a cover 86 pixels tall the last one starts
    // at 82 and would end at 90, so the clip has to trim it.
    for (double y = cover.top() + 10; y < cover.bottom(); y += 18) {
        canvas.drawLine(QPointF(cover.left() + 5, y), QPointF(cover.right() - 4, y + 8));
    }
    canvas.restore();
}

// Painted after the cover, so that a ring lying on the cover is not hidden by it.
void DynamicTargetsPainter::paintEffects(QPainter& canvas) const {
    paintShotRings(canvas, _model.effects, _model.clock,
                   {.lifetime = 1, .startRadius = 4, .growth = 19, .hitColour = hitTeal, .missColour = missGold});
}

}  // namespace tarvona
