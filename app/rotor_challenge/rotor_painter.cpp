/*
 * Draws the rotor scene from the model's state at the moment of each paint; nothing here changes
 * the model passed in. The backdrop goes down first, and then the rotor is layered from ground
 * shadows up to shot marks, so later steps cover earlier ones. A plate's hit time decides which
 * step draws it: without one it stands at its arm's end, with one it is drawn falling for a short
 * while and then no more. Positions come from the model's own geometry in scene pixels, and
 * movement from its clock and angle.
 */
#include "app/rotor_challenge/rotor_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/rotor_challenge/rotor_model.h"
#include "app/rotor_challenge/swaying_picture.h"
#include "app/scene/shot_rings.h"
#include "app/ui/canvas_blur.h"
#include "app/training/canvas_geometry.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

constexpr double sixth = std::numbers::pi / 3;
// A plate fades linearly to nothing over this time, so dropping it afterwards causes no visible
// jump.
constexpr double fallSeconds = 1.2;
constexpr double fallGravity = 1.3;  // scene heights per second squared
constexpr int scratchCount = 38;

constexpr std::uint32_t darkSteel = 0xFF1E2226;
constexpr std::uint32_t brass = 0xFFB8913F;
// The alpha byte must stay zero, because shade() ORs the opacity into it.
constexpr std::uint32_t skyShade = 0x050A12;  // the shading's tint, without alpha

// Leaves its pen and brush set on the canvas, so code that draws its own shape afterwards has to
// set both again.
void disc(QPainter& canvas, QPointF centre, double radius, std::uint32_t colour) {
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(argb(colour));
    canvas.drawEllipse(centre, radius, radius);
}

void line(QPainter& canvas, QPointF from, QPointF to, std::uint32_t colour, double width) {
    canvas.setPen(strokePen(colour, width, Qt::RoundCap));
    canvas.drawLine(from, to);
}

// For example, 0.44 gives 112.2, rounded to 112 (0x70), hence the colour 0x70050A12.
QColor shade(double opacity) { return QColor::fromRgba((std::uint32_t(std::lround(opacity * 255)) << 24) | skyShade); }

double fractionalPart(double x) { return x - std::floor(x); }

}  // namespace

// Backdrop ---------------------------------------------------------------------------

void RotorEnvironmentPainter::paint(QPainter& canvas, QSizeF size) const {
    // Static mode pins the time at 0, which holds both the picture and the birds still.
    const double e = _model.motion ? _model.clock : 0;
    const double w = size.width(), h = size.height();
    paintSwayingPicture(canvas, _backdrop, size, e);

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(argb(0xB3161A1E), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int k = 0; k < 3; ++k) {
        // Each bird crosses in 1 / 0.013, about 77 seconds, and the 0.27 offsets keep the three
        // apart. The range of x runs from -0.08 to 1.08 widths, so the jump back to the start
        // happens beyond the edges. At time 0 the birds are at -0.08, 0.233 and 0.546 widths.
        const double m = fractionalPart(0.013 * e + 0.27 * k);
        const double x = (1.16 * m - 0.08) * w;
        const double y = (0.12 + 0.024 * k + 0.015 * std::sin(6 * m + k)) * h;
        const double flap = std::sin(4.2 * e + k);
        QPainterPath bird(QPointF(x - 5, y - 3 * flap));
        bird.quadTo(QPointF(x - 2, y - 2), QPointF(x, y));
        bird.quadTo(QPointF(x + 2, y - 2), QPointF(x + 5, y - 3 * flap));
        canvas.drawPath(bird);
    }
    const QRectF scene(QPointF(0, 0), size);
    QLinearGradient shading(scene.topLeft(), scene.bottomLeft());
    shading.setColorAt(0, shade(0.70));
    shading.setColorAt(0.29, shade(0.09));
    shading.setColorAt(0.70, shade(0));
    shading.setColorAt(1, shade(0.44));
    canvas.fillRect(scene, shading);
    canvas.restore();
}

// Frame and plates -------------------------------------------------------------------

void RotorTargetsPainter::paint(QPainter& canvas, QSizeF size) const {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    groundShadows(canvas, size);
    stand(canvas, size);
    arms(canvas, size);
    hub(canvas, size);
    fallingPlates(canvas, size);
    shotMarks(canvas);
    canvas.restore();
}

void RotorTargetsPainter::groundShadows(QPainter& canvas, QSizeF size) const {
    const Size scene = toSize(size);
    const double ground = RotorModel::groundY(scene);
    const double a = _model.arm(scene), r = _model.radius(scene);
    const QPointF hub = toQPoint(RotorModel::hub(scene));
    // Shadows fall to the right and a little towards the shooter.
    const auto onGround = [ground](QPointF p) {
        // The shift grows with the height above ground: a point 250 px up lands 100 px to the
        // right and 30 px below the ground line.
        return QPointF(p.x() + 0.4 * (ground - p.y()), ground + 0.12 * (ground - p.y()));
    };

    QPainterPath post;
    post.addEllipse(QPointF(hub.x(), ground), 0.95 * a, 0.095 * a);
    drawBlurredPath(canvas, post, argb(0x54000000), 9);

    QPainterPathStroker stroker;
    stroker.setWidth(5);
    QPainterPath arms;
    // Arms and plates overlap near the hub and at the arm ends. The default odd-even rule would
    // cut holes there, and separate translucent fills would darken the overlaps twice.
    arms.setFillRule(Qt::WindingFill);
    for (int i = 0; i < RotorModel::plateCount; ++i) {
        const QPointF end = onGround(toQPoint(_model.center(i, scene)));
        QPainterPath arm(onGround(hub));
        arm.lineTo(end);
        arms.addPath(stroker.createStroke(arm));
        if (!_model.hitTimes[i]) arms.addEllipse(end, 0.85 * r, 0.225 * r);
    }
    drawBlurredPath(canvas, arms, argb(0x29000000), 3);
}

void RotorTargetsPainter::stand(QPainter& canvas, QSizeF size) const {
    const Size scene = toSize(size);
    const double ground = RotorModel::groundY(scene), a = _model.arm(scene);
    const QPointF hub = toQPoint(RotorModel::hub(scene));
    for (const double side : {-1.0, 1.0}) {
        const QPointF top(hub.x(), hub.y() + 0.25 * a), foot(hub.x() + 0.67 * side * a, ground);
        line(canvas, top, foot, 0xFF24282C, 12);
        line(canvas, top, foot, 0xFF70777E, 5);
    }
    // Drawn after the legs so that the post covers the place where they meet.
    line(canvas, hub, QPointF(hub.x(), ground), 0xFF3A3F45, 14);
}

void RotorTargetsPainter::arms(QPainter& canvas, QSizeF size) const {
    const Size scene = toSize(size);
    const double r = _model.radius(scene);
    const QPointF hub = toQPoint(RotorModel::hub(scene));
    const QPointF shadow(3, 4), lift(-1, -1);
    for (int i = 0; i < RotorModel::plateCount; ++i) {
        const QPointF end = toQPoint(_model.center(i, scene));
        line(canvas, hub + shadow, end + shadow, 0x73000000, 10);
        line(canvas, hub, end, 0xFF4A5057, 7);
        line(canvas, hub + lift, end + lift, 0x99D3D8DC, 1);
        // Hidden by a standing plate, which is four times as wide; it shows as the bare arm end
        // once the plate is hit.
        disc(canvas, end, 0.25 * r, darkSteel);
        if (!_model.hitTimes[i]) plate(canvas, end, i, r);
    }
}

void RotorTargetsPainter::hub(QPainter& canvas, QSizeF size) const {
    const Size scene = toSize(size);
    const double r = _model.radius(scene), a = _model.arm(scene), ground = RotorModel::groundY(scene);
    const QPointF centre = toQPoint(RotorModel::hub(scene));
    disc(canvas, centre, 0.62 * r, 0xFF191C1F);
    disc(canvas, centre, 0.43 * r, brass);
    disc(canvas, centre, 0.15 * r, 0xFF191C1F);
    for (int i = 0; i < RotorModel::plateCount; ++i) {
        // The same angle formula as the model's center(), so each bolt stays in line with its arm
        // as the frame turns.
        const double angle = _model.angle + i * sixth;
        const QPointF bolt = centre + 0.32 * r * QPointF(std::cos(angle), std::sin(angle));
        disc(canvas, bolt + QPointF(1, 1), 0.058 * r, 0xFF111315);
        disc(canvas, bolt, 0.042 * r, 0xFFD2D6DA);
    }
    for (const double side : {-1.0, 1.0}) {
        // Must use the same 0.67 spread as stand(), or the foot pads part from the legs.
        const QPointF foot(centre.x() + 0.67 * side * a, ground);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(argb(0xFF5C6268));
        canvas.drawEllipse(foot, 0.1 * a, 0.03 * a);
        disc(canvas, foot, 2, 0xFFC8CDD2);
    }
}

void RotorTargetsPainter::fallingPlates(QPainter& canvas, QSizeF size) const {
    const Size scene = toSize(size);
    const double r = _model.radius(scene);
    canvas.save();
    // Plates vanish at the ground line instead of falling across the foreground.
    canvas.setClipRect(QRectF(0, 0, size.width(), RotorModel::groundY(scene)));
    for (int i = 0; i < RotorModel::plateCount; ++i) {
        const auto& fall = _model.falls[i];
        const auto& hitAt = _model.hitTimes[i];
        if (!fall || !hitAt) continue;
        // Measured on the model's clock, which stands still while paused but runs on after the
        // finish, so the last plate still completes its fall.
        const double tau = _model.clock - *hitAt;
        if (tau < 0 || tau > fallSeconds) continue;
        // The hit velocity carries on unchanged while gravity adds to it. In a scene 800 px high,
        // 0.6 s adds a drop of 0.5 * 1.3 * 800 * 0.36 = 187 px, at opacity 0.5.
        const Point at = fall->center + fall->velocity * tau + Point{0, 0.5 * fallGravity * size.height() * tau * tau};
        // The cosine goes negative after about 0.17 s, which mirrors the plate top to bottom and
        // makes it appear to tumble.
        plate(canvas, toQPoint(at), i, r, std::clamp(1 - tau / fallSeconds, 0.0, 1.0), std::cos(9 * tau));
    }
    canvas.restore();
}

void RotorTargetsPainter::shotMarks(QPainter& canvas) const {
    paintShotRings(canvas, _model.effects, _model.clock,
                   {.lifetime = 1, .startRadius = 5, .growth = 22, .hitColour = 0xFF3FD1C0, .missColour = 0xFFE7A23A});
}

void RotorTargetsPainter::plate(QPainter& canvas, QPointF centre, int index, double radius, double opacity,
                                double tilt) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    // Multiplied, not replaced, so an opacity already set by the caller still counts.
    canvas.setOpacity(canvas.opacity() * opacity);
    // Translating before scaling squeezes the plate about its own centre; in the other order the
    // tilt would also move the centre vertically.
    canvas.translate(centre);
    canvas.scale(1, tilt);
    const double r = radius;
    disc(canvas, QPointF(2, 3), r, 0xCC121517);

    QLinearGradient face(QPointF(-r, -r), QPointF(r, r));
    face.setColorAt(0, argb(0xFFEDEBDD));
    face.setColorAt(0.5, argb(0xFFA8B2A5));
    face.setColorAt(1, argb(0xFF56625A));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(face);
    canvas.drawEllipse(QPointF(0, 0), r, r);

    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(argb(0x4DFFFFFF), 1));
    canvas.drawEllipse(QPointF(0, 0), 0.88 * r, 0.88 * r);

    QPainterPath inside;
    inside.addEllipse(QPointF(0, 0), 0.96 * r, 0.96 * r);
    canvas.save();
    // Intersecting keeps the ground clip of fallingPlates() in force; replacing it would let
    // scratches show below the ground line.
    canvas.setClipPath(inside, Qt::IntersectClip);
    canvas.setPen(QPen(argb(0x473A463E), 0.6));
    for (int k = 0; k < scratchCount; ++k) {
        // Remainders scatter the scratches between -r and r without random numbers, so the pattern
        // does not flicker between paints. Plate 2, scratch 3: 179 % 101 = 78 gives x = 0.56 r,
        // and 119 % 97 = 22 gives y = -0.54 r.
        const double x = (((19 * index + 47 * k) % 101) / 50.0 - 1) * r;
        const double y = (((13 * index + 31 * k) % 97) / 48.0 - 1) * r;
        canvas.drawLine(QPointF(x, y), QPointF(x + 0.07 * r, y - 0.025 * r));
    }
    canvas.restore();

    disc(canvas, QPointF(0, 0), 0.2 * r, brass);
    canvas.restore();
}

void RotorPreviewPainter::paint(QPainter& canvas, QSizeF size) {
    // Never advanced or shot at, so all six plates stand at the start angle. The painter only
    // refers to the model, so disposal has to wait until painting is done.
    RotorModel model;
    RotorTargetsPainter(model).paint(canvas, size);
    model.dispose();
}

}  // namespace tarvona
