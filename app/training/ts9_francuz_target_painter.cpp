/*
 * Draws a light figure on a dark sheet from overlapping filled shapes, then adds dark and grey
 * details, zone digits, a frame and a caption. Positions are fractions of the given size, so the
 * figure stretches with the box, while pen widths, text sizes and a few corner radii stay fixed.
 * The drawing order matters, since each shape covers what lies under it.
 */
#include "app/training/ts9_francuz_target_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/canvas_style.h"
#include "app/ui/canvas_text.h"

namespace tarvona {

namespace {

// Builds paths from points given in fractions of the size.
class FractionPath {
public:
    // The size is fixed at construction, and each drawing call returns the same object so that an
    // outline reads as one chain. On a 200 x 300 size, at(0.5, 0.2) gives the point (100, 60).
    FractionPath(double w, double h) : _w(w), _h(h) {}

    FractionPath& move(double x, double y) {
        _path.moveTo(at(x, y));
        return *this;
    }
    FractionPath& line(double x, double y) {
        _path.lineTo(at(x, y));
        return *this;
    }
    FractionPath& curve(double x1, double y1, double x2, double y2, double x, double y) {
        _path.cubicTo(at(x1, y1), at(x2, y2), at(x, y));
        return *this;
    }
    // Joins the last point to the first with a straight line where they differ, so that the
    // stroked outline has no gap, and returns a copy of the path.
    QPainterPath closed() {
        _path.closeSubpath();
        return _path;
    }
    QPointF at(double x, double y) const { return {x * _w, y * _h}; }

private:
    double _w;
    double _h;
    QPainterPath _path;
};

}  // namespace

void Ts9FrancuzTargetPainter::paint(QPainter& canvas, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    // Used only for its at() conversion; its own path stays empty.
    FractionPath f(w, h);
    // Position and size are fractions, but the corner radius is in canvas units, which keeps the
    // corners circular when width and height scale differently.
    const auto roundedRect = [&](double left, double top, double width, double height, double radius) {
        QPainterPath path;
        path.addRoundedRect(QRectF(left * w, top * h, width * w, height * h), radius, radius);
        return path;
    };
    // The radius is in canvas units for both axes, so the disc stays round in a box that is not
    // square.
    const auto disc = [&](double x, double y, double radius) {
        QPainterPath path;
        path.addEllipse(f.at(x, y), radius, radius);
        return path;
    };
    const QPen outlinePen = strokePen(0xFF303030, 1.4);
    // Fills before stroking, so that the inner half of the outline is not covered by the fill.
    const auto whitePart = [&](const QPainterPath& path) {
        canvas.fillPath(path, argb(0xFFF4F4F0));
        canvas.strokePath(path, outlinePen);
    };

    // Paired with the restore at the end: the caller gets back its render hints, pen and brush.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.fillRect(QRectF(0, 0, w, h), argb(0xFF151515));

    canvas.fillPath(disc(0.2, 0.1, 0.12 * w), argb(0xFFF4F4F0));
    canvas.fillPath(disc(0.8, 0.1, 0.12 * w), argb(0xFFF4F4F0));
    whitePart(FractionPath(w, h)
                  .move(0.36, 0.34)
                  .curve(0.28, 0.43, 0.25, 0.62, 0.3, 0.88)
                  .line(0.7, 0.88)
                  .curve(0.75, 0.62, 0.72, 0.43, 0.64, 0.34)
                  .curve(0.58, 0.39, 0.42, 0.39, 0.36, 0.34)
                  .closed());
    whitePart(FractionPath(w, h)
                  .move(0.34, 0.42)
                  .curve(0.17, 0.36, 0.12, 0.46, 0.16, 0.61)
                  .curve(0.2, 0.75, 0.28, 0.78, 0.3, 0.84)
                  .line(0.35, 0.84)
                  .curve(0.31, 0.64, 0.3, 0.5, 0.38, 0.43)
                  .closed());
    whitePart(FractionPath(w, h)
                  .move(0.65, 0.41)
                  .curve(0.85, 0.34, 0.9, 0.47, 0.84, 0.64)
                  .curve(0.8, 0.75, 0.75, 0.76, 0.73, 0.8)
                  .curve(0.68, 0.7, 0.68, 0.54, 0.62, 0.44)
                  .closed());
    // Centred on (0.5, 0.2): half the width 0.3 and half the height 0.16 are subtracted to get the
    // corner (0.35, 0.12).
    whitePart(roundedRect(0.5 - 0.15, 0.2 - 0.08, 0.3, 0.16, 0.1 * w));
    whitePart(FractionPath(w, h)
                  .move(0.34, 0.18)
                  .curve(0.4, 0.13, 0.6, 0.13, 0.66, 0.18)
                  .line(0.76, 0.23)
                  .line(0.24, 0.23)
                  .closed());

    const QPainterPath darkDisc = disc(0.44, 0.33, 0.035 * w);
    canvas.fillPath(darkDisc, argb(0xFF111111));
    whitePart(roundedRect(0.39, 0.34, 0.1, 0.2, 0.04 * w));
    // The white rectangle begins at 0.34, just below the disc's centre at 0.33, and covers part of
    // the disc, so the disc is filled again on top.
    canvas.fillPath(darkDisc, argb(0xFF111111));
    canvas.fillPath(roundedRect(0.42, 0.35, 0.05, 0.12, 2), argb(0xFF111111));
    canvas.fillPath(roundedRect(0.46, 0.35, 0.07, 0.03, 2), argb(0xFF111111));

    const QPen greyPen = strokePen(0xFF666666, 1.8);
    canvas.strokePath(roundedRect(0.42, 0.6, 0.16, 0.17, 0.02 * w), greyPen);
    QPainterPath oval;
    // The two lengths are half-axes, so the oval spans 0.36 to 0.64 across and 0.63 to 0.85 down.
    oval.addEllipse(f.at(0.5, 0.74), 0.14 * w, 0.11 * h);
    canvas.strokePath(oval, greyPen);
    QPainterPath brim;
    brim.moveTo(f.at(0.34, 0.22));
    brim.cubicTo(f.at(0.43, 0.24), f.at(0.57, 0.24), f.at(0.66, 0.22));
    canvas.strokePath(brim, greyPen);

    // The digits' positions are fractions too, so they move with the shapes although their size of
    // 14 does not change.
    const struct {
        const char* text;
        double x, y;
    } zones[] = {{"5", 0.5, 0.18},  {"5", 0.5, 0.79},  {"4", 0.22, 0.47}, {"4", 0.7, 0.47},  {"4", 0.26, 0.92},
                 {"4", 0.7, 0.92},  {"3", 0.74, 0.58}, {"2", 0.84, 0.47}, {"0", 0.86, 0.7}};
    for (const auto& zone : zones) {
        paintText(canvas, QString::fromLatin1(zone.text), f.at(zone.x, zone.y), TextAnchor::topCentre,
                  {0xFF2A2A2A, 14, QFont::Black});
    }

    canvas.setPen(strokePen(0xFFE8E8E8, 2));
    // drawRect also fills with the current brush, and one left set by the caller would hide the
    // whole figure.
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRectF(0, 0, w, h));
    paintText(canvas, QStringLiteral("TS-9"), f.at(0.06, 0.93), TextAnchor::topLeft, {0xFFE8E8E8, 14, QFont::Black});
    canvas.restore();
}

}  // namespace tarvona
