/*
 * Paints paper and steel targets from the geometry of their style. The paint method builds one
 * Face, scales the canvas so that the helpers can work in target units, and then lays down stand,
 * surface, grain and the details of the material. The order matters, because later layers cover
 * earlier ones: the plate hides the top of its post, and lines and labels lie over the grain. The
 * helpers share nothing but the canvas and the Face, and rely on the scale being set before they
 * run. Ring faces and labels can also be drawn from outside through the static methods.
 */
#include "app/training/paper_target_painter.h"

#include <QBrush>
#include <QImage>
#include <QLinearGradient>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "app/ui/canvas_blur.h"
#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"
#include "app/stage/core/target_geometry.h"
#include "app/training/target_materials.h"
#include "app/training/target_painter_path.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

namespace {

bool isSteel(PaperTargetStyle style) { return style == PaperTargetStyle::plate || style == PaperTargetStyle::gong; }

bool isCardboard(PaperTargetStyle style) { return style == PaperTargetStyle::ipsc || style == PaperTargetStyle::idpa; }

QPainterPath polygonPath(const std::vector<Point>& points) {
    return targetPainterPath(TargetGeometry::polygon(points));
}

// Everything below is drawn in target units: W x H is the style's size and a the
// unit factor W / 450 that every width and small offset is a multiple of.
struct Face {
    // A reference to the geometry that paint keeps on its stack, so a Face must not outlive that
    // call.
    const TargetGeometry& geometry;
    double W;
    double H;
    double a;
    QPainterPath outline;
    QRectF B;
};

// The post starts 3 units above the plate's lower edge, so the plate painted later covers the
// joint. Its height is chosen to end at H - 8, exactly the top of the foot: (B.bottom - 3) + (H -
// B.bottom - 5) = H - 8. A plate that reaches lower therefore gets a shorter post, and the foot
// stays where it is.
void paintSteelStand(QPainter& canvas, const Face& f) {
    canvas.fillRect(QRectF(0.475 * f.W, f.B.bottom() - 3, 0.05 * f.W, f.H - f.B.bottom() - 5), argb(0xFF4A514E));
    QPainterPath base;
    base.addRoundedRect(QRectF(0.3 * f.W, f.H - 8, 0.4 * f.W, 5), f.a, f.a);
    canvas.fillPath(base, argb(0xFF333C3A));
}

// The darker copy of the outline, moved right and down, gives the sheet its thickness: the face
// filled last hides it except for a thin rim at the lower right.
void paintSurface(QPainter& canvas, const Face& f, PaperTargetStyle style) {
    drawElevationShadow(canvas, f.outline, Qt::black, 4 * f.a);
    canvas.fillPath(f.outline.translated(1.8 * f.a, 2.4 * f.a), argb(isSteel(style) ? 0xFF3C4544 : 0xFF80664B));

    QLinearGradient surface(f.B.topLeft(), f.B.bottomRight());
    if (isSteel(style)) {
        surface.setColorAt(0, argb(0xFFF2F2E9));
        surface.setColorAt(0.5, argb(0xFFBBC2B9));
        surface.setColorAt(1, argb(0xFFE5E8DF));
    } else if (isCardboard(style)) {
        surface.setColorAt(0, argb(0xFFD0B48A));
        surface.setColorAt(0.5, argb(0xFFC2A176));
        surface.setColorAt(1, argb(0xFFB69A74));
    } else {
        surface.setColorAt(0, argb(0xFFFAF7E9));
        surface.setColorAt(1, argb(0xFFE7E1CF));
    }
    canvas.fillPath(f.outline, surface);
}

// The vertical fibres of cardboard: lines of width 0.6a every 5a from B.left,
// from B.top to B.bottom, inside the outline. Long hairlines are slow to stroke
// one by one, so their coverage across one row of device pixels is computed here
// and the outline is filled once with that row repeated downwards.
void paintFibres(QPainter& canvas, const Face& f) {
    // The full transform to device pixels, including the scale set by paint, because coverage is
    // counted in those pixels.
    const QTransform device = canvas.deviceTransform();
    const QRectF area = device.mapRect(f.B);
    const double scale = std::hypot(device.m11(), device.m12());
    // Leaves before a width that is not finite can be turned into an array size.
    if (!std::isfinite(area.left()) || !std::isfinite(area.right()) || !std::isfinite(scale)) return;
    const double left = std::floor(area.left());
    const double width = std::ceil(area.right()) - left;
    // Bounds the row's memory. Outside these limits the face is drawn without fibres, and nothing
    // else changes.
    if (width < 1 || width > 16384) return;

    std::vector<double> coverage(std::size_t(width), 0.0);
    // Half of the 0.6a line width, in device pixels.
    const double half = 0.3 * f.a * scale;
    for (double x = f.B.left(); x < f.B.right(); x += 5 * f.a) {
        // One mapped x stands for the whole fibre, which holds as long as the transform keeps
        // vertical lines vertical.
        const double centre = device.map(QPointF(x, f.B.top())).x() - left;
        const double from = std::max(0.0, std::floor(centre - half));
        const double to = std::min(width, std::ceil(centre + half));
        for (double pixel = from; pixel < to; ++pixel) {
            // The share of this pixel's width that the fibre covers. With a centre at 10.1 and a
            // half width of 0.3, the fibre spans 9.8 to 10.4: pixel 9 gets 0.2 and pixel 10 gets
            // 0.4. Shares are added up, since at a small scale several fibres can fall into one
            // pixel.
            const double overlap = std::min(pixel + 1, centre + half) - std::max(pixel, centre - half);
            if (overlap > 0) coverage[std::size_t(pixel)] += overlap;
        }
    }
    QImage row(int(width), 1, QImage::Format_ARGB32_Premultiplied);
    const QColor fibre = argb(0x06735837);
    auto* pixels = reinterpret_cast<QRgb*>(row.scanLine(0));
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        QColor c = fibre;
        // The sum is capped at 1 so that the alpha cannot exceed the fibre's own. Half coverage
        // turns the alpha of 6 into 3.
        c.setAlphaF(fibre.alphaF() * std::min(1.0, coverage[i]));
        // The image format holds premultiplied colour, so the value must be converted before it is
        // written straight into the scan line.
        pixels[i] = qPremultiply(c.rgba());
    }
    // A texture brush repeats in both directions, so one row of pixels is enough for the full
    // height. Qt applies the painter's transform after the brush's own; the inverse in the brush
    // transform cancels it, which leaves just the shift by left.
    QBrush brush(row);
    // One texture pixel per device pixel, the row starting at the left device edge of B.
    brush.setTransform(QTransform::fromTranslate(left, 0) * device.inverted());
    canvas.fillPath(f.outline, brush);
}

// 1700 short strokes from a generator seeded anew on every paint, and for
// cardboard its vertical fibres.
void paintGrain(QPainter& canvas, const Face& f, PaperTargetStyle style) {
    // The fixed seed gives the same grain on each repaint, so the face does not flicker. The
    // strokes depend on the order of the draws x, y, length; one more draw in the loop would move
    // the strokes that follow.
    SeededRandom random(427);
    QVector<QLineF> light, dark;
    light.reserve(850);
    dark.reserve(850);
    for (int i = 0; i < 1700; ++i) {
        const double x = f.B.left() + random.nextDouble() * f.B.width();
        const double y = f.B.top() + random.nextDouble() * f.B.height();
        // Even strokes are dark and odd ones light, 850 of each, as reserved above. The random
        // value stretches a stroke from a base length of a: 0.5 gives 2a. Sorting them into two
        // lists lets each colour be drawn with one pen and one call.
        const double length = random.nextDouble();
        (i % 2 == 1 ? light : dark).append(QLineF(x, y, x + (2 * length + 1) * f.a, y + 0.3 * f.a));
    }
    canvas.save();
    // Strokes are scattered over the bounding box, so the clip has to keep them off the area
    // outside the outline.
    canvas.setClipPath(f.outline, Qt::IntersectClip);
    canvas.setPen(strokePen(0x16857150, 0.65 * f.a));
    canvas.drawLines(dark);
    canvas.setPen(strokePen(0x19FFFFFF, 0.65 * f.a));
    canvas.drawLines(light);
    canvas.restore();
    // Needs no clip, as the fibres are laid down by filling the outline itself.
    if (isCardboard(style)) paintFibres(canvas, f);
}

void stroke(QPainter& canvas, const QPainterPath& path, std::uint32_t colour, double width) {
    canvas.strokePath(path, strokePen(colour, width));
}

// Expects a cardboard style: whatever is not IDPA is drawn as IPSC. Zone lines and labels use the
// style's own target units, so label numbers cannot be moved between the branches: IDPA text is
// 0.65 high near x = 9, IPSC text 14 to 16 high near x = 225.
void paintCardboardLines(QPainter& canvas, const Face& f, PaperTargetStyle style) {
    stroke(canvas, f.outline, 0xFF88704F, 1.5 * f.a);
    stroke(canvas, targetPainterPath(f.geometry.scoringOutline()), 0xFF867052, 0.7 * f.a);
    if (style == PaperTargetStyle::idpa) {
        stroke(canvas, polygonPath(TargetGeometry::idpaMinusOneOctagon()), 0xFF867052, 0.9 * f.a);
        stroke(canvas, targetPainterPath(f.geometry.idpaHead()), 0xFF867052, 0.9 * f.a);
        stroke(canvas, targetPainterPath(f.geometry.idpaBody()), 0xFF867052, 0.9 * f.a);
        const QString minusZero = QStringLiteral("\u22120");
        const QString minusOne = QStringLiteral("\u22121");
        const QString minusThree = QStringLiteral("\u22123");
        PaperTargetPainter::label(canvas, minusZero, {9.0625, 3.375}, 0xFF856D4D, 0.65);
        PaperTargetPainter::label(canvas, minusZero, {9.0625, 13.375}, 0xFF856D4D, 0.65);
        PaperTargetPainter::label(canvas, minusOne, {9.0625, 21.0}, 0xFF856D4D, 0.65);
        PaperTargetPainter::label(canvas, minusThree, {1.5, 16.0}, 0xFF856D4D, 0.65);
        PaperTargetPainter::label(canvas, minusThree, {16.5, 16.0}, 0xFF856D4D, 0.65);
    } else {
        stroke(canvas, polygonPath(TargetGeometry::ipscCZone()), 0xFF867052, 0.9 * f.a);
        stroke(canvas, polygonPath(TargetGeometry::ipscAZone()), 0xFF867052, 0.9 * f.a);
        PaperTargetPainter::label(canvas, QStringLiteral("A"), {225, 210}, 0xFF8A714E, 16);
        PaperTargetPainter::label(canvas, QStringLiteral("C"), {116, 230}, 0xFF8A714E, 14);
        PaperTargetPainter::label(canvas, QStringLiteral("C"), {334, 230}, 0xFF8A714E, 14);
        PaperTargetPainter::label(canvas, QStringLiteral("D"), {36, 230}, 0xFF8A714E, 14);
        PaperTargetPainter::label(canvas, QStringLiteral("D"), {414, 230}, 0xFF8A714E, 14);
    }
    // Two short marks placed symmetrically about the middle. A thinner light line half an a above
    // the dark one makes them look raised.
    for (const double x : {0.35 * f.W, 0.65 * f.W}) {
        const double y = 0.89 * f.H;
        canvas.setPen(strokePen(0xFF514F43, 1.5 * f.a));
        canvas.drawLine(QPointF(x, y), QPointF(x + 7 * f.a, y));
        canvas.setPen(strokePen(0xFFC5C6B7, 0.7 * f.a));
        canvas.drawLine(QPointF(x, y - 0.5 * f.a), QPointF(x + 7 * f.a, y - 0.5 * f.a));
    }
}

void paintSteelDetails(QPainter& canvas, const Face& f) {
    stroke(canvas, f.outline, 0xFF737E76, 2 * f.a);
    canvas.setPen(Qt::NoPen);
    // Mirrors the bolt about the middle of the plate, 26% of its width to either side. The small
    // light disc is shifted up and left as a highlight.
    for (const int side : {-1, 1}) {
        const QPointF bolt(f.B.left() + f.B.width() / 2 + side * 0.26 * f.B.width(), f.B.top() + 0.14 * f.B.height());
        canvas.setBrush(argb(0xFF626B66));
        canvas.drawEllipse(bolt, 3 * f.a, 3 * f.a);
        canvas.setBrush(argb(0xFFB8C0B8));
        canvas.drawEllipse(bolt - QPointF(0.4 * f.a, 0.4 * f.a), 1.6 * f.a, 1.6 * f.a);
    }
    // Twelve faint strokes down the left part of the plate, from 20% of its height to 0.2 + 0.055
    // * 11 = 80.5%.
    QVector<QLineF> brush;
    for (int i = 0; i < 12; ++i) {
        const double y = f.B.top() + (0.2 + 0.055 * i) * f.B.height();
        brush.append(QLineF(f.B.left() + 0.17 * f.B.width(), y, f.B.left() + 0.3 * f.B.width(), y - 2 * f.a));
    }
    canvas.save();
    canvas.setClipPath(f.outline, Qt::IntersectClip);
    canvas.setPen(strokePen(0x14636B63, 0.7 * f.a));
    canvas.drawLines(brush);
    canvas.restore();
}

// The clips come last so that they lie on top of the sheet.
void paintRingSheet(QPainter& canvas, const Face& f, PaperTargetStyle style) {
    PaperTargetPainter::drawRings(canvas, QPointF(f.W / 2, f.H / 2), 250);
    const QString caption = style == PaperTargetStyle::ts2 ? QStringLiteral("TS-2   \u2022   25 m")
                                                           : QStringLiteral("PRECISION   \u2022   10 RING");
    PaperTargetPainter::label(canvas, caption, QPointF(f.W / 2, 0.982 * f.H), 0xFF776F5C, 5.5);
    drawPaperClips(canvas, QRectF(0, 0, f.W, f.H));
}

}  // namespace

QSizeF PaperTargetPainter::gSize(PaperTargetStyle style) {
    // The 8 is just a diameter to build the geometry with. Since paint takes its units from here
    // too, the scale does not follow the painter's own gong diameter.
    const Size size = TargetGeometry(style, 8).size();
    return {size.width, size.height};
}

void PaperTargetPainter::paint(QPainter& canvas, QSizeF size) const {
    const TargetGeometry geometry(_style, _gongInches);
    const QSizeF units = gSize(_style);
    // B stays empty here and is filled on the next line, because it is measured from the outline
    // already stored in the Face.
    Face face{geometry, units.width(), units.height(), units.width() / 450, targetPainterPath(geometry.outline()), {}};
    face.B = face.outline.boundingRect();

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    // Width and height are scaled separately, so a size of other proportions stretches the face.
    // With W = 450 and a width of 225, a is 1 and the horizontal scale 0.5.
    canvas.scale(size.width() / face.W, size.height() / face.H);
    if (isSteel(_style)) paintSteelStand(canvas, face);
    paintSurface(canvas, face, _style);
    paintGrain(canvas, face, _style);
    if (isCardboard(_style)) {
        paintCardboardLines(canvas, face, _style);
    } else if (isSteel(_style)) {
        paintSteelDetails(canvas, face);
    } else {
        paintRingSheet(canvas, face, _style);
    }
    canvas.restore();
}

bool PaperTargetPainter::shouldRepaint(const TargetPainter& previous) const {
    // The exact types must match, which also makes the cast below valid. A fixed-style painter and
    // a plain one of the same style count as different.
    if (typeid(previous) != typeid(*this)) return true;
    const auto& old = static_cast<const PaperTargetPainter&>(previous);
    return old._style != _style || !(old._gongInches == _gongInches);
}

// Ring i has the radius i/10 of the outer one, and its score, 11 - i, stands midway between it and
// the ring inside. For radius 250, ring 4 lies at 100, on the edge of the black disc, with its 7
// at 87.5 in light colour; ring 5 lies at 125 with a dark 6 at 112.5.
void PaperTargetPainter::drawRings(QPainter& canvas, QPointF centre, double radius) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(argb(0xFF242722));
    canvas.drawEllipse(centre, 0.4 * radius, 0.4 * radius);
    // Without this the larger rings would fill over the disc and the smaller rings.
    canvas.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 10; ++i) {
        const bool onBlack = i < 5;
        const double ring = radius * i / 10;
        canvas.setPen(strokePen(onBlack ? 0xFFCAC8B6 : 0xFF555548, 0.0024 * radius));
        canvas.drawEllipse(centre, ring, ring);
        // The innermost ring gets no four labels; its single 10 is drawn at the centre after the
        // loop.
        if (i < 2) continue;
        const QString score = QString::number(11 - i);
        const double offset = (i - 0.5) * radius / 10;
        const std::uint32_t colour = onBlack ? 0xFFD8D5C5 : 0xFF454A41;
        for (const QPointF step : {QPointF(offset, 0), QPointF(-offset, 0), QPointF(0, offset), QPointF(0, -offset)}) {
            label(canvas, score, centre + step, colour, 0.035 * radius);
        }
    }
    canvas.setPen(strokePen(0xFFBCBAAB, 0.0018 * radius));
    canvas.drawEllipse(centre, 0.05 * radius, 0.05 * radius);
    label(canvas, QStringLiteral("10"), centre, 0xFFE2DFCE, 0.031 * radius);
    canvas.restore();
}

// The font size is in the canvas's current units, so it scales with the face.
void PaperTargetPainter::label(QPainter& canvas, const QString& text, QPointF centre, std::uint32_t colour,
                               double fontSize) {
    paintText(canvas, text, centre, TextAnchor::centre, {colour, fontSize, QFont::Medium});
}

}  // namespace tarvona
