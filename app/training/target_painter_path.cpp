/*
 * Replays a target path's figures in their order into one QPainterPath, converting points and
 * boxes without scaling them.
 */
#include "app/training/target_painter_path.h"

namespace tarvona {

namespace {

QPointF qt(Point p) { return {p.x, p.y}; }

// Built from two corners, because QRectF's four-number constructor takes a width and height
// instead of right and bottom.
QRectF qt(const Rect& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

}  // namespace

QPainterPath targetPainterPath(const TargetPath& path) {
    QPainterPath painterPath;
    // QPainterPath starts with the odd-even rule, under which overlapping figures would cut holes
    // in each other.
    painterPath.setFillRule(Qt::WindingFill);
    for (const PathFigure& figure : path.figures()) {
        switch (figure.kind) {
            case PathFigure::Kind::contour:
                painterPath.moveTo(qt(figure.start));
                for (const PathSegment& segment : figure.segments) {
                    if (segment.kind == PathSegment::Kind::cubic) {
                        painterPath.cubicTo(qt(segment.control1), qt(segment.control2), qt(segment.end));
                    } else {
                        painterPath.lineTo(qt(segment.end));
                    }
                }
                // Joins the last point to the start, even when the segments end elsewhere.
                painterPath.closeSubpath();
                break;
            case PathFigure::Kind::ellipse: painterPath.addEllipse(qt(figure.box)); break;
            case PathFigure::Kind::roundedRect:
                painterPath.addRoundedRect(qt(figure.box), figure.radius, figure.radius);
                break;
        }
    }
    return painterPath;
}

}  // namespace tarvona
