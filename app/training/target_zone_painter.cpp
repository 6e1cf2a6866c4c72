/*
 * Draws zones as vector shapes on a canvas, multiplying fractional coordinates by the size given,
 * so the same zones suit any display size. paint goes from the stored zones to the dragged one and
 * then to the unfinished polygon, so later items cover earlier ones. For each zone, paintZone
 * builds an outline, fills and strokes it, then lays the label on top.
 */
#include "app/training/target_zone_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include "app/ui/app_theme.h"
#include "app/ui/canvas_style.h"

namespace tarvona {

namespace {

constexpr QRgb pointColour = 0xFFFFFFFF;
constexpr int labelPixels = 12;

QPointF scaled(Point p, QSizeF size) { return {p.x * size.width(), p.y * size.height()}; }

QRectF scaledBounds(const Rect& bounds, QSizeF size) {
    // Normalizing swaps reversed edges, as when a zone runs from right to left: on a width of 500,
    // left 0.6 and right 0.2 become x 100 and width 200.
    return QRectF(scaled({bounds.left, bounds.top}, size), scaled({bounds.right, bounds.bottom}, size)).normalized();
}

QPainterPath outline(const CustomTargetZone& zone, QSizeF size) {
    QPainterPath path;
    switch (zone.shape) {
        case CustomZoneShape::polygon: {
            QPolygonF corners;
            for (const Point& vertex : zone.vertices) corners << scaled(vertex, size);
            if (!corners.isEmpty()) {
                path.addPolygon(corners);
                // The stroke needs the closing edge from the last vertex to the first; a fill
                // would close the shape by itself.
                path.closeSubpath();
            }
            break;
        }
        case CustomZoneShape::ellipse:
            path.addEllipse(scaledBounds(zone.bounds, size));
            break;
        case CustomZoneShape::rectangle:
            path.addRect(scaledBounds(zone.bounds, size));
            break;
    }
    return path;
}

}  // namespace

QRgb TargetZonePainter::roleColour(CustomZoneRole role) {
    switch (role) {
        case CustomZoneRole::noShoot:
            return noShootColour;
        case CustomZoneRole::obstacle:
            return obstacleColour;
        case CustomZoneRole::score:
            break;
    }
    // Score zones share this return with any value outside the enum.
    return scoreColour;
}

void TargetZonePainter::paintZone(QPainter& canvas, QSizeF size, const CustomTargetZone& zone, int index) const {
    const bool selected = index == selectedIndex;
    const QRgb colour = roleColour(zone.role);
    const QPainterPath path = outline(zone, size);
    canvas.fillPath(path, argbFaded(colour, selected ? selectedFillOpacity : fillOpacity));
    canvas.strokePath(path, QPen(argb(colour), selected ? selectedStrokeWidth : strokeWidth));

    // The label wraps at the canvas's width, from the top-left corner of the bounds.
    const QString label = QString::number(index + 1) + QStringLiteral(". ") + QString::fromStdString(zone.name);
    // Polygons also take their label corner from bounds, not from their vertices, so the two must
    // agree for the label to sit by the shape.
    const QPointF corner = scaledBounds(zone.bounds, size).topLeft();
    canvas.setFont(app_theme::pixelFont(labelPixels, QFont::Bold));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // The font must be set before this, since the text is measured with it. The returned box is
    // the measured text's, so the background covers the label and not the whole layout area.
    const QRectF box = canvas.boundingRect(QRectF(corner, QSizeF(size.width(), size.height())), flags, label);
    canvas.fillRect(box, argb(labelBackground));
    canvas.setPen(argb(colour));
    canvas.drawText(box, flags, label);
}

void TargetZonePainter::paint(QPainter& canvas, QSizeF size) const {
    // paintZone changes the font and pen and leaves them so; the restore at the end gives the
    // caller its own state back.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setRenderHint(QPainter::TextAntialiasing);
    for (std::size_t i = 0; i < zones.size(); ++i) paintZone(canvas, size, zones[i], int(i));
    // The dragged zone is numbered as if already appended: after three zones it has index 3 and
    // the label starts with "4. ".
    if (dragZone) paintZone(canvas, size, *dragZone, int(zones.size()));

    if (!polygonPoints.empty()) {
        QPainterPath open;
        // With a single point the path has no segment, so only the dot below shows.
        open.moveTo(scaled(polygonPoints.front(), size));
        for (std::size_t i = 1; i < polygonPoints.size(); ++i) open.lineTo(scaled(polygonPoints[i], size));
        canvas.strokePath(open, QPen(argb(pointColour), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Without a pen the dots keep their radius of 4; an outline would widen them.
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(argb(pointColour));
        for (const Point& point : polygonPoints) canvas.drawEllipse(scaled(point, size), 4.0, 4.0);
    }
    canvas.restore();
}

}  // namespace tarvona
