/*
 * Paints the clay range from the model's current state and keeps no animation state of its own, so
 * two paints at the same model time give the same picture. The targets layer works back to front:
 * machine, then clays or their shards, then grass, which therefore covers whatever flies low. Clay
 * positions arrive as fractions of the scene and are multiplied by the canvas size here. Flight
 * and recoil follow the model's elapsed time, while shards and grass follow its clock.
 */
#include "app/clay_range/clay_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/clay_range/clay_assets.h"
#include "app/clay_range/clay_model.h"
#include "app/ui/canvas_blur.h"
#include "app/training/canvas_geometry.h"
#include "app/training/target_picture.h"

namespace tarvona {

namespace {

constexpr double recoilSeconds = 0.32;
constexpr double shardSeconds = 1.2;
constexpr int shardCount = 11;
constexpr int bladeCount = 65;

const QColor clayLight(0xFF, 0xC5, 0x6D), clayOrange(0xFF, 0x80, 0x2C), clayDeep(0xBE, 0x43, 0x1B);
const QColor clayBrown(0x5E, 0x26, 0x10);
const QColor ringOrange(0xFF, 0xA8, 0x5A, 0x80);
const QColor highlight(0xFF, 0xF3, 0xC4, 0xD8);
const QColor grassGreens[2] = {QColor(0x5E, 0x8C, 0x3A, 0x80), QColor(0x9C, 0xBE, 0x5C, 0x80)};

}  // namespace

void ClayEnvironmentPainter::paint(QPainter& canvas, QSizeF size) const {
    const QRectF scene(QPointF(0, 0), size);
    drawPictureSmooth(canvas, _meadow, coveredPictureRect(_meadow.size(), scene));
    QLinearGradient tint(0, 0, 0, size.height());
    tint.setColorAt(0, QColor(0x0A, 0x12, 0x1A, 0x48));
    // The tint is fully transparent at 55% of the height, so it fades out from both ends and
    // leaves the middle of the meadow unchanged.
    tint.setColorAt(0.55, QColor(0x0A, 0x12, 0x1A, 0));
    tint.setColorAt(1, QColor(0x08, 0x0C, 0x06, 0x50));
    canvas.fillRect(scene, tint);
}

void ClayTargetsPainter::paint(QPainter& canvas, QSizeF size) const {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    const Size scene = toSize(size);
    const double e = _model.elapsed();
    const double scale = _model.clayScale();
    if (_showLauncher) {
        double recoil = 0;
        if (!_model.clays.empty()) {
            // Only the last clay in the list drives the recoil, as half a sine wave: 0 at launch,
            // 1 after 0.16 s, back to 0 at 0.32 s. A launch time still ahead of the elapsed time
            // makes d negative and leaves the machine at rest.
            const double d = e - _model.clays.back()->launchTime;
            if (d >= 0 && d < recoilSeconds) recoil = std::sin(std::numbers::pi * d / recoilSeconds);
        }
        machine(canvas, size, recoil);
    }
    for (const auto& clay : _model.clays) {
        if (clay->active(e)) {
            const Point p = clay->position(scene, e);
            disc(canvas, {p.x * size.width(), p.y * size.height()}, clay->radius(scene, e, scale), clay->tilt(e),
                 clay->aspectRatio());
        } else if (clay->hitTime) {
            // On the scene clock, so the shards finish falling after the run has ended.
            const double sinceHit = _model.clock - _model.runStart - _model.readyDelay - *clay->hitTime;
            // Outside these 1.2 seconds a hit clay draws nothing, and a clay that is neither
            // active nor hit draws nothing at all.
            if (sinceHit >= 0 && sinceHit <= shardSeconds) shards(canvas, size, *clay, sinceHit);
        }
    }
    grass(canvas, size);
    canvas.restore();
}

void ClayTargetsPainter::disc(QPainter& canvas, QPointF centre, double r, double tilt, double aspectRatio) {
    // Written as a negated comparison so that NaN is refused along with zero and negative radii;
    // isfinite then refuses infinity.
    if (!(r > 0) || !std::isfinite(r)) return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.translate(centre);
    canvas.rotate(tilt * 180 / std::numbers::pi);
    // The shapes below are built for a ratio of 0.42, so this factor is 1 for 0.42 and 0.5 for
    // 0.21. Scaling after the rotation flattens the disc along its own short axis rather than the
    // screen's vertical.
    canvas.scale(1, aspectRatio / 0.42);

    const QRectF body(-r, -0.42 * r, 2 * r, 0.84 * r);
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    fill.setColorAt(0, clayLight);
    fill.setColorAt(0.5, clayOrange);
    fill.setColorAt(1, clayDeep);
    QPainterPath outline;
    outline.addEllipse(body);
    canvas.fillPath(outline, fill);

    // The rings sit slightly above the centre, so the outer one would spill over the rim: its top
    // reaches 0.015r + 0.42 * 0.94r, about 0.41r, and half the pen takes it past 0.42r.
    // Intersecting keeps any clip the caller has set.
    canvas.setClipPath(outline, Qt::IntersectClip);
    canvas.setBrush(Qt::NoBrush);
    // Below a radius of about 13.3 the pen stops shrinking at 0.6, which keeps the rings of
    // distant clays visible.
    const double ringWidth = std::max(0.6, 0.045 * r);
    for (const double f : {0.45, 0.73, 0.94}) {
        canvas.setPen(QPen(f > 0.9 ? clayBrown : ringOrange, ringWidth));
        canvas.drawEllipse(QPointF(0, -0.015 * r), r * f, 0.42 * r * f);
    }

    QPainterPath arc;
    const QRectF inner = body.adjusted(0.13 * r, 0.13 * r, -0.13 * r, -0.13 * r);
    // Without this move the arc would be joined to the path's origin by a straight line.
    arc.arcMoveTo(inner, 180);
    // Qt counts angles counterclockwise, so the negative sweep runs clockwise and ends at 36
    // degrees.
    arc.arcTo(inner, 180, -144);  // from the leftmost point over the top, 0.8 π
    canvas.strokePath(arc, QPen(highlight, 0.05 * r, Qt::SolidLine, Qt::RoundCap));
    canvas.restore();
}

void ClayTargetsPainter::machine(QPainter& canvas, QSizeF size, double recoil) {
    const QImage image = ClayAssets::launcherImage();
    if (image.isNull()) return;
    const QRectF box = toRect(clayLauncherRect(toSize(size)));
    QPainterPath shadow;
    // The shadow is placed from the box without the recoil, so it stays on the ground while the
    // picture dips by up to 1.4 units.
    shadow.addEllipse(QPointF(box.center().x(), box.bottom() - 4), 0.85 * box.width() / 2, 0.13 * box.height() / 2);
    drawBlurredPath(canvas, shadow, QColor(0x0C, 0x0E, 0x08, 0x70), 5);
    drawPictureSmooth(canvas, image, fittedPictureRect(image.size(), box).translated(0, 1.4 * recoil));
}

void ClayTargetsPainter::shards(QPainter& canvas, QSizeF size, const FlyingClay& clay, double e) const {
    const Size scene = toSize(size);
    // Position and radius are both taken at the moment of the hit, so the burst stays where the
    // clay broke instead of following its flight.
    const Point at = clay.position(scene, *clay.hitTime);
    const QPointF p(at.x * size.width(), at.y * size.height());
    const double r = clay.radius(scene, *clay.hitTime, _model.clayScale());
    QPainterPath shard;
    shard.moveTo(-0.16 * r, -0.11 * r);
    shard.lineTo(0.18 * r, 0);
    shard.lineTo(0, 0.13 * r);
    shard.closeSubpath();
    canvas.save();
    canvas.setOpacity(std::clamp(1 - e / shardSeconds, 0.0, 1.0));
    for (int j = 0; j < shardCount; ++j) {
        // The angle depends only on the shard and the clay's index, so a burst looks the same at
        // each repaint while neighbouring clays break differently.
        const double m = 2.399 * j + clay.index;
        canvas.save();
        // Distances are in canvas units: the sideways speed grows from 30 for shard 0 to 100 for
        // shard 10, and the squared term pulls the shards down. With m = 0, shard 0 is 30 to the
        // right and 70 below the hit after one second.
        canvas.translate(p.x() + std::cos(m) * (7 * j + 30) * e, p.y() + (60 * std::sin(m) - 40) * e + 110 * e * e);
        // Shard 5 does not spin; lower numbers turn one way and higher numbers the other, faster
        // the further they are from 5.
        canvas.rotate((m + (j - 5) * e) * 180 / std::numbers::pi);
        canvas.fillPath(shard, j % 2 == 1 ? clayBrown : clayOrange);
        canvas.restore();
    }
    canvas.restore();
}

void ClayTargetsPainter::grass(QPainter& canvas, QSizeF size) const {
    canvas.setBrush(Qt::NoBrush);
    for (int j = 0; j < bladeCount; ++j) {
        // 73 and 67 share no factor and there are fewer than 67 blades, so no two blades share an
        // x; blade 1 stands at 6/67 of the width.
        const double x = ((73 * j) % 67) / 67.0 * size.width();
        const double y = (0.965 + 0.007 * (j % 5)) * size.height();
        // Adding j shifts each blade's phase so they don't sway in step. The root stays fixed
        // while the tip moves between 1 left and 7 right of it.
        const double k = std::sin(1.3 * _model.clock + j);
        QPainterPath blade(QPointF(x, y));
        blade.quadTo(QPointF(x + 2 + 4 * k, y - 9), QPointF(x + 3 + 4 * k, y - 18 - (j % 6)));
        canvas.strokePath(blade, QPen(grassGreens[j % 2], 1));
    }
}

void ClayPreviewPainter::paint(QPainter& canvas, QSizeF size) {
    const double w = size.width(), h = size.height();
    // Radii follow the height alone, so a wider picture spreads the clays apart without enlarging
    // them.
    ClayTargetsPainter::disc(canvas, {0.35 * w, 0.32 * h}, 0.044 * h, -0.2);
    ClayTargetsPainter::disc(canvas, {0.65 * w, 0.42 * h}, 0.035 * h, 0.3);
}

}  // namespace tarvona
