/*
 * Turns the model's state into plate poses and draws from them: the plates with shadows and stems
 * first, then the lamps, then the shot effects on top. Nothing is stored between paints, so the
 * same model state and size give the same poses. The list of painted areas repeats the geometry of
 * the drawing code, and a change to a size, offset or stroke in one must be made in the other.
 */
#include "app/steel_arena/arena_targets_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtCore/qhashfunctions.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/calibration/projection_face_filter.h"
#include "app/scene/arena_model.h"
#include "app/scene/shot_rings.h"
#include "app/ui/canvas_blur.h"
#include "app/training/canvas_geometry.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

constexpr std::uint32_t paleSteel = 0xFFD5DDE0;
constexpr std::uint32_t hitTeal = 0xFF2EC4B0;
constexpr std::uint32_t steelMid = 0xFF7D888D;
constexpr std::uint32_t steelDark = 0xFF3A4347;
constexpr std::uint32_t stemGrey = 0xFF6B757A;
constexpr std::uint32_t brass = 0xFFC9A04A;
constexpr std::uint32_t effectAmber = 0xFFFFB347;
constexpr std::uint32_t effectGreyBlue = 0xFF8FA3B8;
constexpr int sparkCount = 9;
// Blur of the floor shadow, in logical pixels.
constexpr double shadowBlur = 8;
// Room for antialiased edges around the areas a paint draws on.
constexpr double edgeRoom = 2;

// Mixes each channel linearly with t held to 0..1: halfway from paleSteel to hitTeal, red is
// midway between 213 and 46. The result is opaque, so the caller sets the alpha itself.
QColor blend(std::uint32_t from, std::uint32_t to, double t) {
    const QColor a = argb(from), b = argb(to);
    const double k = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * k), float(a.greenF() + (b.greenF() - a.greenF()) * k),
                            float(a.blueF() + (b.blueF() - a.blueF()) * k));
}

void disc(QPainter& canvas, QPointF centre, double radius, const QBrush& brush) {
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(brush);
    canvas.drawEllipse(centre, radius, radius);
}

// Centred on the origin, so the canvas must already be translated to the plate.
void ring(QPainter& canvas, double radius, const QColor& colour, double width) {
    canvas.setPen(QPen(colour, width));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(QPointF(0, 0), radius, radius);
}

}  // namespace

double ArenaTargetsPainter::easeOutBack(double t) {
    // Values at or outside the ends, and NaN, come back unchanged.
    if (!(t > 0 && t < 1)) return t;
    constexpr double c1 = 1.70158, c3 = c1 + 1;
    const double u = t - 1;
    // Goes past 1 before settling: t = 0.5 gives about 1.088, which lifts a rising plate above its
    // place.
    return 1 + c3 * u * u * u + c1 * u * u;
}

double ArenaTargetsPainter::easeInCubic(double t) {
    if (!(t > 0 && t < 1)) return t;
    return t * t * t;
}

void ArenaTargetsPainter::paint(QPainter& canvas, QSizeF size) const {
    if (!(size.width() > 0) || !(size.height() > 0)) return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    const double scale = deviceScaleOf(canvas);
    for (int i = 0; i < ArenaModel::plateCount; ++i) plate(canvas, size, pose(i, size), scale);
    lamps(canvas, size);
    effects(canvas);
    canvas.restore();
}

ArenaTargetsPainter::PlatePose ArenaTargetsPainter::pose(int index, QSizeF size) const {
    const Size scene = toSize(size);
    const double r = _model.radius(scene);
    const Point c = _model.center(index, scene);
    const double f = easeInCubic(_model.fall(index));
    const double u = easeOutBack(_model.reveal(index));
    // With u = 0 the plate starts 2.8 radii below its place, and an overshoot puts it above: at r
    // = 40 and u = 1.088 by about 10 px. A full fall, f = 1, sinks it 1.7 radii, flattens it to
    // 0.06 and leaves an opacity of 0.24.
    return {.centre = {c.x, c.y + (1 - u) * 2.8 * r + f * 1.7 * r},
            .radius = r,
            .squash = std::max(0.06, 1 - 0.94 * f),
            .opacity = std::clamp(1 - 0.76 * f, 0.0, 1.0),
            .fall = f,
            .hit = _model.hitTimes[std::size_t(index)].has_value()};
}

QPointF ArenaTargetsPainter::shadowCentre(const PlatePose& pose, QSizeF size, double deviceScale) {
    // Only x is snapped: at scale 2, x = 100.3 becomes 201 device pixels, which is 100.5. The
    // height depends on the area alone, so the shadow stays on the floor while the plate rises or
    // sinks.
    return {std::round(pose.centre.x() * deviceScale) / deviceScale, 0.69 * size.height()};
}

QPointF ArenaTargetsPainter::lampCentre(int index, QSizeF size) {
    // The same place fractions as placeFraction in the backdrop, so the lamps line up with the
    // numbers and glows there: at a width of 1000, lamp 0 is at 175 and lamp 5 at 825.
    return {(0.175 + 0.13 * index) * size.width(), 0.581 * size.height()};
}

void ArenaTargetsPainter::plate(QPainter& canvas, QSizeF size, const PlatePose& pose, double deviceScale) const {
    const double r = pose.radius, x = pose.centre.x(), y = pose.centre.y();
    const double opacity = pose.opacity;
    if (!drawable(pose)) return;
    const double h = size.height();

    QPainterPath shadow;
    shadow.addEllipse(shadowCentre(pose, size, deviceScale), 1.25 * r, 0.15 * r);
    drawBlurredPath(canvas, shadow, argbFaded(0xFF000000, 0.45), shadowBlur);

    canvas.setPen(QPen(argbFaded(stemGrey, opacity), 0.18 * r, Qt::SolidLine, Qt::FlatCap));
    // Drawn before the face, which then covers the stem's upper end at the plate's centre.
    canvas.drawLine(QPointF(x, 0.572 * h), QPointF(x, y));

    canvas.save();
    canvas.translate(x, y);
    // Flattens all that follows about the plate's centre, including the backing disc's 5 px offset
    // and the stroke widths; paintedAreas scales its vertical reach by the same factor.
    canvas.scale(1, pose.squash);
    disc(canvas, {3, 5}, r + 2, argbFaded(0xFF05080A, opacity));
    QLinearGradient face(-r, -r, r, r);
    // Only the gradient's first stop turns teal, gradually with the fall. The centre dot further
    // down switches colour as soon as a hit is recorded.
    QColor first = blend(paleSteel, hitTeal, pose.fall);
    first.setAlphaF(float(opacity));
    face.setColorAt(0, first);
    face.setColorAt(0.55, argbFaded(steelMid, opacity));
    face.setColorAt(1, argbFaded(steelDark, opacity));
    disc(canvas, {0, 0}, r, face);
    ring(canvas, r - 1, argbFaded(paleSteel, 0.70 * opacity), 1.6);
    ring(canvas, 0.82 * r, argbFaded(paleSteel, 0.45 * opacity), 0.7);
    canvas.setPen(QPen(argbFaded(0xFFFFFFFF, 0.055 * opacity), 1));
    // The seven lines are chords of a circle of about 0.84 r, which keeps them inside the face.
    // The outermost lie at 0.57 r and reach about 0.61 r to each side.
    const double reach = std::sqrt(0.7) * r;
    for (int j = 0; j < 7; ++j) {
        const double sy = (j - 3) * 0.19 * r;
        const double half = std::sqrt(std::max(0.0, reach * reach - sy * sy));
        canvas.drawLine(QPointF(-half, sy), QPointF(half, sy));
    }
    for (const double bx : {-0.37 * r, 0.37 * r}) disc(canvas, {bx, -0.65 * r}, 0.055 * r, argbFaded(steelDark, opacity));
    disc(canvas, {0, 0}, 0.15 * r, argbFaded(pose.hit ? hitTeal : brass, opacity));
    canvas.restore();
}

// Used by both plate and paintedAreas, so that a plate skipped by one is skipped by the other.
bool ArenaTargetsPainter::drawable(const PlatePose& pose) {
    return pose.radius > 0 && std::isfinite(pose.radius) && std::isfinite(pose.centre.x()) &&
           std::isfinite(pose.centre.y());
}

std::vector<ScenePaintedArea> ArenaTargetsPainter::paintedAreas(QSizeF size) const {
    std::vector<ScenePaintedArea> areas;
    if (!(size.width() > 0) || !(size.height() > 0)) return areas;
    const double h = size.height();
    // The second value is a hash of what the item's look depends on, so it changes when the item
    // has to be redrawn even if its rectangle stays the same. The first number given to qHashMulti
    // is a seed that differs for each kind of item.
    const auto add = [&areas](const QRectF& rect, std::size_t look) {
        areas.push_back({rect.normalized().adjusted(-edgeRoom, -edgeRoom, edgeRoom, edgeRoom), look});
    };
    for (int i = 0; i < ArenaModel::plateCount; ++i) {
        const PlatePose p = pose(i, size);
        if (!drawable(p)) continue;
        const double r = p.radius, x = p.centre.x(), y = p.centre.y();
        // The shadow is snapped to device pixels at paint; half a pixel each
        // way and the blur's reach (three sigmas and the rounding of its picture).
        const double blurReach = 3 * shadowBlur + 2;
        // The hash leaves out y, fall and opacity because the shadow uses none of them: a plate
        // sinking in place alters its own area but not its shadow's.
        add(QRectF(QPointF(x - 1.25 * r - blurReach - 0.5, 0.69 * h - 0.15 * r - blurReach),
                   QPointF(x + 1.25 * r + blurReach + 0.5, 0.69 * h + 0.15 * r + blurReach)),
            qHashMulti(1, i, x, r, h));
        // The face reaches highest; the backing disc, displaced by (3, 5), reaches
        // furthest right and lowest; the stem goes down to the beam.
        const double reach = r + 2 + 3;
        const double top = std::min(0.572 * h, y - p.squash * r);
        const double bottom = std::max(0.572 * h, y + p.squash * (r + 2 + 5));
        add(QRectF(QPointF(x - reach, top), QPointF(x + reach, bottom)),
            qHashMulti(2, i, x, y, r, p.squash, p.opacity, p.fall, p.hit, h));
    }
    for (int i = 0; i < ArenaModel::plateCount; ++i) {
        const QPointF lamp = lampCentre(i, size);
        add(QRectF(lamp - QPointF(3, 3), lamp + QPointF(3, 3)),
            qHashMulti(3, i, lamp.x(), lamp.y(), _model.hitTimes[std::size_t(i)].has_value()));
    }
    for (const ArenaHitEffect& effect : _model.effects) {
        const double age = _model.clock - effect.at;
        const double d = std::clamp(age / effectSeconds, 0.0, 1.0);
        // NaN fails d < 1 and is skipped along with finished effects. An effect dated after the
        // clock is clamped to d = 0 and still counts.
        if (!(d < 1) || !std::isfinite(effect.point.x) || !std::isfinite(effect.point.y)) continue;
        // The ring with its stroke, and the sparks flying out and falling.
        const double ring = 8 + 40 * d + 0.75;
        // The furthest sparks travel 58 d and have a radius of at most 2. Early on the ring is
        // wider, later the sparks are: at d = 0.5 the ring reaches 28.75 and the sparks 31, with
        // another 6.5 below for their fall.
        const double sparks = effect.hit ? (30 + 14 * 2) * d + 2 : 0;
        const double spread = std::max(ring, sparks);
        const double fallen = effect.hit ? 26 * d * d : 0;
        const QPointF at = toQPoint(effect.point);
        add(QRectF(at - QPointF(spread, spread), at + QPointF(spread, spread + fallen)),
            qHashMulti(4, effect.point.x, effect.point.y, effect.hit, d));
    }
    return areas;
}

void ArenaTargetsPainter::lamps(QPainter& canvas, QSizeF size) const {
    for (int i = 0; i < ArenaModel::plateCount; ++i) {
        const bool hit = _model.hitTimes[std::size_t(i)].has_value();
        disc(canvas, lampCentre(i, size), 3, hit ? argb(hitTeal) : argbFaded(effectAmber, 0.6));
    }
}

void ArenaTargetsPainter::effects(QPainter& canvas) const {
    // A growth of 40 / 0.8 = 50 px a second takes the radius from 8 to 48 over the lifetime, the
    // same as the 8 + 40 d in paintedAreas.
    paintShotRings(canvas, _model.effects, _model.clock,
                   {.lifetime = effectSeconds, .startRadius = 8, .growth = 40 / effectSeconds,
                    .hitColour = effectAmber, .missColour = effectGreyBlue, .strokeWidth = 1.5});
    canvas.setPen(Qt::NoPen);
    for (const ArenaHitEffect& effect : _model.effects) {
        const double d = std::clamp((_model.clock - effect.at) / effectSeconds, 0.0, 1.0);
        if (!effect.hit || d >= 1 || !std::isfinite(effect.point.x) || !std::isfinite(effect.point.y)) continue;
        canvas.setBrush(argbFaded(effectAmber, 1 - d));
        for (int k = 0; k < sparkCount; ++k) {
            const double angle = 2 * std::numbers::pi * k / sparkCount;
            // The sparks leave 40 degrees apart and cycle through three speeds. At d = 0.5 they
            // are 15, 22 or 29 px out, have dropped 6.5 px and have shrunk to a radius of 1.
            const double distance = (30 + 14 * (k % 3)) * d;
            const QPointF at(effect.point.x + std::cos(angle) * distance,
                             effect.point.y + std::sin(angle) * distance + 26 * d * d);
            canvas.drawEllipse(at, 2 * (1 - d), 2 * (1 - d));
        }
    }
}

}  // namespace tarvona
