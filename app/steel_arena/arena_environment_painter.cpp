/*
 * Lays the backdrop down in layers from back to front, placed by fractions of the area's width and
 * height, while stroke widths stay in fixed pixels. A paint call reuses the kept picture, rebuilds
 * it when the size or device scale differs, or draws straight to the canvas when the picture would
 * be too large to keep. The layer helpers share only the painter, so their call order decides what
 * covers what.
 */
#include "app/steel_arena/arena_environment_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "app/calibration/projection_face_filter.h"
#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

namespace {

// Backdrops are kept up to this side in device pixels; larger ones are drawn each time.
constexpr double largestKeptSide = 8192;

constexpr std::uint32_t labelGreyBlue = 0xFF8796A6;
constexpr std::uint32_t glowTeal = 0xFF2FC7B4;
constexpr std::uint32_t lampAmber = 0xFFFFB347;

// x of plate place i as a fraction of the width.
constexpr double placeFraction(int i) { return 0.175 + 0.13 * i; }

// Flat caps end the stroke exactly at its two points, which matters for wide strokes such as the
// beam's 14 px legs. The pen stays set on the canvas afterwards.
void hairline(QPainter& canvas, QPointF from, QPointF to, const QColor& colour, double width) {
    canvas.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    canvas.drawLine(from, to);
}

// A shape glowing: its blurred halo (grown by spread on every side) under the
// shape itself.
void glowingBar(QPainter& canvas, const QRectF& bar, std::uint32_t colour, double spread, double haloAlpha,
                double barAlpha) {
    QPainterPath halo;
    halo.addRect(bar.adjusted(-spread, -spread, spread, spread));
    drawBlurredPath(canvas, halo, argbFaded(colour, haloAlpha), 9);
    canvas.fillRect(bar, argbFaded(colour, barAlpha));
}

void room(QPainter& canvas, double w, double h) {
    QLinearGradient air(0, 0, 0, h);
    air.setColorAt(0, argb(0xFF121A21));
    air.setColorAt(0.55, argb(0xFF35423E));
    air.setColorAt(1, argb(0xFF0B1014));
    canvas.fillRect(QRectF(0, 0, w, h), air);

    const QRectF wall(QPointF(0.07 * w, 0.17 * h), QPointF(0.93 * w, 0.64 * h));
    QLinearGradient boards(wall.topLeft(), wall.bottomLeft());
    boards.setColorAt(0, argb(0xFF28312F));
    boards.setColorAt(1, argb(0xFF1B2322));
    canvas.fillRect(wall, boards);
    // Seams start at the wall's left edge and none falls on its right edge. At w = 1200 they are
    // 43 px apart, from x = 84 to x = 1073, and the wall ends at 1116.
    for (int i = 0; i < 24; ++i) {
        const double x = 0.07 * w + i * 0.86 * w / 24;
        hairline(canvas, {x, wall.top()}, {x, wall.bottom()}, argbFaded(0xFFC8D6D2, 0.10), 1);
        hairline(canvas, {x + 3, wall.top()}, {x + 3, wall.bottom()}, argbFaded(0xFF000000, 0.35), 2);
    }

    const QRectF panel(QPointF(0.11 * w, 0.28 * h), QPointF(0.89 * w, 0.59 * h));
    canvas.setPen(QPen(argb(0xFF3A4A4D), 2));
    canvas.setBrush(argb(0xFF101719));
    canvas.drawRoundedRect(panel, 5, 5);
    canvas.setBrush(Qt::NoBrush);
}

void placeGlows(QPainter& canvas, double w, double h) {
    for (int i = 0; i < 6; ++i) {
        const QPointF centre(placeFraction(i) * w, 0.36 * h);
        const double rx = 0.075 * w, ry = 0.23 * h;
        if (rx > 0 && ry > 0) {
            canvas.save();
            canvas.translate(centre);
            // Stretching the canvas turns the round gradient into an upright ellipse: at 1000 by
            // 800, rx is 75 and ry 184, a factor of about 2.45. The restore below must come before
            // the label, or the number would be stretched and shifted too.
            canvas.scale(1, ry / rx);
            QRadialGradient glow(QPointF(0, 0), rx);
            glow.setColorAt(0, argbFaded(glowTeal, 0.10));
            glow.setColorAt(1, argbFaded(glowTeal, 0));
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(glow);
            canvas.drawEllipse(QPointF(0, 0), rx, rx);
            canvas.restore();
        }
        ArenaEnvironmentPainter::label(canvas, QStringLiteral("0%1").arg(i + 1), {centre.x(), 0.33 * h}, 12);
    }
}

void floor(QPainter& canvas, double w, double h) {
    const QRectF band(QPointF(0, 0.64 * h), QPointF(w, h));
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, argb(0xFF2A3331));
    shade.setColorAt(1, argb(0xFF0E1315));
    canvas.fillRect(band, shade);
    const QColor line = argbFaded(0xFF9FB2B0, 0.12);
    // Both ends of a line move out in proportion to j, so all the lines aim at one vanishing point
    // at about 0.56 h, above the floor's edge. The outer ones leave the canvas: j = 7 ends at 2.18
    // w.
    for (int j = -7; j <= 7; ++j) {
        hairline(canvas, {0.5 * w + 0.043 * j * w, 0.64 * h}, {0.5 * w + 0.24 * j * w, h}, line, 1);
    }
    // The gaps between the rows widen towards the viewer: 0.04, 0.07 and 0.12 of the height.
    for (const double y : {0.66, 0.70, 0.77, 0.89}) hairline(canvas, {0, y * h}, {w, y * h}, line, 1);
}

// The left side wall; the right one is the same drawing mirrored.
void sideWall(QPainter& canvas, double w, double h) {
    // The inner edge runs from 0.17 h to 0.64 h, the same heights as the back wall in room. It
    // lies at 0.09 w, past the back wall's edge at 0.07 w, so no gap shows between them.
    QPainterPath wall;
    wall.moveTo(0, 0);
    wall.lineTo(0.09 * w, 0.17 * h);
    wall.lineTo(0.09 * w, 0.64 * h);
    wall.lineTo(0, 0.86 * h);
    wall.closeSubpath();
    QLinearGradient depth(0, 0, 0.09 * w, 0);
    depth.setColorAt(0, argb(0xFF0D1317));
    depth.setColorAt(1, argb(0xFF1D2628));
    canvas.fillPath(wall, depth);
    for (int k = 0; k < 3; ++k) {
        // The posts get shorter towards the back wall: the first spans 0.06 h to 0.80 h, the third
        // 0.16 h to 0.68 h.
        const double x = (0.015 + 0.027 * k) * w;
        canvas.fillRect(QRectF(QPointF(x, (0.06 + 0.05 * k) * h), QPointF(x + 0.005 * w, (0.8 - 0.06 * k) * h)),
                        argb(0xFF2B3538));
    }
    glowingBar(canvas, QRectF(0.073 * w - 1.5, 0.23 * h, 3, 0.35 * h), glowTeal, 7, 0.12, 0.65);
}

void ceilingLamps(QPainter& canvas, double w, double h) {
    for (int k = 0; k < 3; ++k) {
        // Each housing further down is 2 px thinner, from 12 to 8, and its lamp is narrower but
        // still centred: 0.16 w to 0.84 w for the first, 0.24 w to 0.76 w for the third.
        const double y = (0.15 + 0.047 * k) * h;
        const double thickness = 12 - 2 * k;
        canvas.fillRect(QRectF(0.08 * w, y - thickness / 2, 0.84 * w, thickness), argb(0xFF0A0F12));
        const QRectF lamp((0.16 + 0.04 * k) * w, y + thickness / 2 + 4, (0.68 - 0.08 * k) * w, 2);
        glowingBar(canvas, lamp, lampAmber, 5, 0.12, 0.70);
    }
}

void beam(QPainter& canvas, double w, double h) {
    QPainterPath shadow;
    shadow.addEllipse(QPointF(0.5 * w, 0.7 * h), 0.38 * w, 0.0275 * h);
    drawBlurredPath(canvas, shadow, argbFaded(0xFF000000, 0.6), 14);

    for (const double x : {0.13 * w, 0.87 * w}) {
        hairline(canvas, {x, 0.56 * h}, {x, 0.695 * h}, argb(0xFF3B4548), 14);
        hairline(canvas, {x - 14, 0.698 * h}, {x + 22, 0.698 * h}, argb(0xFF2C3436), 7);
    }

    // Drawn after the legs so that it covers them where they cross. Its middle, 0.581 h, is the
    // height ArenaTargetsPainter::lampCentre uses, and the plates' stems end inside it at 0.572 h,
    // so these fractions must change together.
    const QRectF bar(0.105 * w, 0.568 * h, 0.79 * w, 0.026 * h);
    QLinearGradient metal(bar.topLeft(), bar.bottomLeft());
    metal.setColorAt(0, argb(0xFFB9C3C6));
    metal.setColorAt(0.45, argb(0xFF5F6A6E));
    metal.setColorAt(1, argb(0xFF0B0E10));
    canvas.fillRect(bar, metal);
    // No lettering under the beam: the scene's status lines stand there.
}

void specks(QPainter& canvas, double w, double h) {
    canvas.setPen(Qt::NoPen);
    for (const ArenaEnvironmentPainter::Speck& speck : ArenaEnvironmentPainter::dust({w, h})) {
        canvas.setBrush(argbFaded(0xFFFFFFFF, speck.opacity));
        canvas.drawEllipse(speck.centre, speck.radius, speck.radius);
    }
}

void vignette(QPainter& canvas, double w, double h) {
    const double radius = 0.9 * std::min(w, h);
    if (!(radius > 0)) return;
    // Clear up to 35 % of the radius, then darkening to the rim; beyond the rim the last colour
    // continues. At 1600 by 900 the radius is 810, so the corners, about 918 px from the centre,
    // get the full shade.
    QRadialGradient shade(QPointF(w / 2, h / 2), radius);
    shade.setColorAt(0, argbFaded(0xFF03070C, 0));
    shade.setColorAt(0.35, argbFaded(0xFF03070C, 0));
    shade.setColorAt(1, argbFaded(0xFF03070C, 0.67));
    canvas.fillRect(QRectF(0, 0, w, h), shade);
}

}  // namespace

std::vector<ArenaEnvironmentPainter::Speck> ArenaEnvironmentPainter::dust(QSizeF size) {
    const double w = size.width(), h = size.height();
    // A fresh generator with a fixed seed makes each call repeat the pattern. Each speck takes
    // four numbers in the order x, y, radius, opacity; adding or reordering a draw changes the
    // whole pattern. Heights run from 0.15 h to 0.78 h, while radius and opacity do not depend on
    // the size.
    SeededRandom random(dustSeed);
    std::vector<Speck> specks(dustSpecks);
    for (Speck& speck : specks) {
        const double x = random.nextDouble() * w;
        const double y = 0.15 * h + random.nextDouble() * 0.63 * h;
        speck.centre = {x, y};
        speck.radius = 0.2 + 0.8 * random.nextDouble();
        speck.opacity = 0.035 * random.nextDouble();
    }
    return specks;
}

void ArenaEnvironmentPainter::label(QPainter& canvas, const QString& text, QPointF position, double fontSize) {
    paintText(canvas, text, position, TextAnchor::topCentre,
              {.colour = labelGreyBlue, .size = fontSize, .weight = QFont::DemiBold});
}

void ArenaEnvironmentPainter::paintBackdrop(QPainter& canvas, QSizeF size) {
    const double w = size.width(), h = size.height();
    // The negated comparisons also turn away NaN, which a plain w <= 0 would let through.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    room(canvas, w, h);
    placeGlows(canvas, w, h);
    floor(canvas, w, h);
    sideWall(canvas, w, h);
    canvas.save();
    // Maps x to w - x, so the inner edge at 0.09 w lands at 0.91 w. The inner save and restore
    // keep the later layers from being mirrored.
    canvas.translate(w, 0);
    canvas.scale(-1, 1);
    sideWall(canvas, w, h);
    canvas.restore();
    ceilingLamps(canvas, w, h);
    beam(canvas, w, h);
    specks(canvas, w, h);
    // Comes last because it has to darken all the layers before it.
    vignette(canvas, w, h);
    canvas.restore();
}

void ArenaEnvironmentPainter::paint(QPainter& canvas, QSizeF size) const {
    const double scale = deviceScaleOf(canvas);
    const double width = std::ceil(size.width() * scale), height = std::ceil(size.height() * scale);
    // Written as a negation so that NaN also takes this branch, where paintBackdrop then draws
    // nothing. It also keeps the int conversions below in range. At the limit on both sides the
    // picture takes 256 MiB.
    if (!(width >= 1 && height >= 1 && width <= largestKeptSide && height <= largestKeptSide)) {
        paintBackdrop(canvas, size);
        return;
    }
    if (_kept.isNull() || _keptSize != size || _kept.devicePixelRatio() != scale) {
        _kept = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        _kept.fill(Qt::transparent);
        QPainter painter(&_kept);
        painter.scale(scale, scale);
        paintBackdrop(painter, size);
        painter.end();
        // Set only after painting: a painter opened on an image that already has a ratio applies
        // it itself, and together with the scale call above the drawing would be scaled twice.
        _kept.setDevicePixelRatio(scale);
        _keptSize = size;
    }
    drawDevicePicture(canvas, _kept);
}

}  // namespace tarvona
