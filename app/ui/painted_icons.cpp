/*
 * Builds icons as vector paths and fills them in a single colour, so they stay sharp at the size
 * asked for. paintedIconPath scales a 24-unit grid to that size and either assembles a glyph in
 * its switch or returns one from a helper; drawPaintedIcon fills the path at a position, and
 * paintedIcon renders it into pixmaps for a QIcon. With a single colour, details such as check
 * marks and gaps are holes that show the background. Whether overlapping parts stay solid or
 * cancel out depends on the fill rule the path carries.
 */
#include "app/ui/painted_icons.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <QPolygonF>
#include <initializer_list>
#include <cmath>
#include <utility>
#include <QPixmap>

namespace tarvona {

namespace {

// A ring of the given outer radius and stroke width around (12, 12), in units.
QPainterPath ring(double unit, double radius, double stroke) {
    // The inner radius is radius - stroke, so ring(unit, 10, 2) covers 8 to 10 units from the
    // centre. The odd-even rule makes the hole: a point inside both circles lies in two contours
    // and stays empty, while a shape added there later makes it three and is filled.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(QPointF(12 * unit, 12 * unit), radius * unit, radius * unit);
    path.addEllipse(QPointF(12 * unit, 12 * unit), (radius - stroke) * unit, (radius - stroke) * unit);
    return path;
}

// An L-shaped bracket with its corner at (x, y) and arms 5 units long pointing along dx and dy.
void addBracket(QPainterPath& path, double unit, double x, double y, double dx, double dy) {
    // Both arms share a 2 by 2 square at the corner, so the caller's path needs the winding rule
    // to keep it filled. With dx or dy of -1 the width or height comes out negative, which
    // normalized turns round: corner (21, 3) with dx -1 and dy 1 gives a horizontal arm from x 16
    // to 21 and y 3 to 5.
    const double arm = 5, stroke = 2;
    path.addRect(QRectF(QPointF(x * unit, y * unit), QPointF((x + dx * arm) * unit, (y + dy * stroke) * unit)).normalized());
    path.addRect(QRectF(QPointF(x * unit, y * unit), QPointF((x + dx * stroke) * unit, (y + dy * arm) * unit)).normalized());
}

// A bar of the given thickness from one point to another, on the 24-unit grid.
QPainterPath bar(QPointF from, QPointF to, double thickness, double unit) {
    // Takes its end points in grid units and scales them here, unlike stroked, which expects a
    // path already scaled. The flat cap ends the bar exactly at the two points.
    QPainterPath line;
    line.moveTo(from * unit);
    line.lineTo(to * unit);
    QPainterPathStroker stroker;
    stroker.setWidth(thickness * unit);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(line);
}

// A magnifier: a ring lens at the upper left, a handle to the lower right and a
// minus, or a plus when withPlus, in the lens. Its contours do not overlap.
QPainterPath magnifier(double unit, bool withPlus) {
    // The lens ring runs from 5 to 7 units around (10, 10). The handle starts about 6.5 units from
    // that centre, so it joins the ring inside its stroke and does not poke into the hole.
    QPainterPath lens;
    lens.addEllipse(QPointF(10 * unit, 10 * unit), 7 * unit, 7 * unit);
    QPainterPath hole;
    hole.addEllipse(QPointF(10 * unit, 10 * unit), 5 * unit, 5 * unit);
    QPainterPath sign;
    // The bars of the plus cross in a 1.5-unit square; the winding rule keeps it filled until
    // simplified merges them, so that the odd-even rule set on the result does not open it.
    sign.setFillRule(Qt::WindingFill);
    sign.addRect(7 * unit, 9.25 * unit, 6 * unit, 1.5 * unit);
    if (withPlus) sign.addRect(9.25 * unit, 7 * unit, 1.5 * unit, 6 * unit);
    QPainterPath path = lens.subtracted(hole).united(bar({14.6, 14.6}, {21, 21}, 2.6, unit)).united(sign.simplified());
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// A stroked open path of the given width, on the 24-unit grid.
QPainterPath stroked(const QPainterPath& line, double thickness, double unit) {
    // The points of line must already be multiplied by unit; thickness is in grid units and is
    // scaled here.
    QPainterPathStroker stroker;
    stroker.setWidth(thickness * unit);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(line);
}

// An open ring on circle (in units) from start, sweeping span degrees
// anticlockwise (negative: clockwise), with a filled arrowhead of three corners.
QPainterPath arrowRing(double unit, QRectF circle, double start, double span, double thickness,
                       std::initializer_list<QPointF> head) {
    const QRectF box(circle.topLeft() * unit, circle.size() * unit);
    QPainterPath arc;
    // Angle 0 is at three o'clock, 90 at the top. arcMoveTo puts the pen on the arc's first point;
    // without it arcTo would draw a line there from the origin, which would be stroked too.
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, span);
    QPolygonF corners;
    for (const QPointF& corner : head) corners << corner * unit;
    QPainterPath tip;
    tip.addPolygon(corners);
    tip.closeSubpath();
    return stroked(arc, thickness, unit).united(tip);
}

// A circular arrow around (12, 12): an open ring of radius 7 running clockwise
// with an arrowhead at its end, near the top.
QPainterPath circularArrow(double unit) {
    // The arc starts under the arrowhead: 60 degrees lies at about (15.5, 5.9). Sweeping 285
    // degrees anticlockwise ends at 345, which leaves a gap of 75 degrees on the right. The head's
    // tip at (19.5, 5.5) points right, so the arrow reads clockwise although the arc is drawn the
    // other way. Change head and angles together.
    return arrowRing(unit, {5, 5, 14, 14}, 60, 285, 2, {{13, 1.5}, {19.5, 5.5}, {13, 9.5}});
}

// A bookmark outline at the left and a plus at the upper right.
QPainterPath bookmarkWithPlus(double unit) {
    QPainterPath outline;
    outline.moveTo(4 * unit, 4 * unit);
    outline.lineTo(14 * unit, 4 * unit);
    outline.lineTo(14 * unit, 21 * unit);
    outline.lineTo(9 * unit, 17 * unit);
    outline.lineTo(4 * unit, 21 * unit);
    outline.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(2 * unit);
    stroker.setJoinStyle(Qt::MiterJoin);
    QPainterPath path = stroker.createStroke(outline);
    path.addRect(15.5 * unit, 5.25 * unit, 7 * unit, 1.5 * unit);
    path.addRect(18.25 * unit, 2.5 * unit, 1.5 * unit, 7 * unit);
    return path.simplified();
}

// A video camera: a rounded body on the left and a lens cone opening to the right.
QPainterPath videoCamera(double unit) {
    QPainterPath body;
    body.addRoundedRect(QRectF(2 * unit, 6 * unit, 13 * unit, 12 * unit), 2 * unit, 2 * unit);
    QPainterPath cone;
    cone.moveTo(16 * unit, 10 * unit);
    cone.lineTo(22 * unit, 6.5 * unit);
    cone.lineTo(22 * unit, 17.5 * unit);
    cone.lineTo(16 * unit, 14 * unit);
    cone.closeSubpath();
    return body.united(cone);
}

// A loudspeaker on the left half: a box and a cone opening to the right.
QPainterPath loudspeaker(double unit) {
    QPainterPath path;
    path.moveTo(3 * unit, 9 * unit);
    path.lineTo(7 * unit, 9 * unit);
    path.lineTo(12 * unit, 4 * unit);
    path.lineTo(12 * unit, 20 * unit);
    path.lineTo(7 * unit, 15 * unit);
    path.lineTo(3 * unit, 15 * unit);
    path.closeSubpath();
    return path;
}

// An open arc around (12, 12) of the radius, from start degrees over span
// degrees (counter-clockwise for a positive span), stroke 2 units.
QPainterPath arcStroke(double unit, double radius, double start, double span) {
    QPainterPath arc;
    const QRectF circle((12 - radius) * unit, (12 - radius) * unit, 2 * radius * unit, 2 * radius * unit);
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, span);
    return stroked(arc, 2, unit);
}

// A filled triangle of three points on the 24-unit grid.
QPainterPath triangle(double unit, QPointF a, QPointF b, QPointF c) {
    QPainterPath path;
    path.moveTo(a * unit);
    path.lineTo(b * unit);
    path.lineTo(c * unit);
    path.closeSubpath();
    return path;
}

// A chevron through three points, 2.4 units thick.
QPainterPath chevron(double unit, QPointF a, QPointF b, QPointF c) {
    QPainterPath line;
    line.moveTo(a * unit);
    line.lineTo(b * unit);
    line.lineTo(c * unit);
    return stroked(line, 2.4, unit);
}

// A dot with four long and four short rays around (12, 12).
QPainterPath flare(double unit) {
    QPainterPath path;
    path.addEllipse(QPointF(12 * unit, 12 * unit), 3.2 * unit, 3.2 * unit);
    for (int ray = 0; ray < 8; ++ray) {
        const double angle = ray * M_PI / 4;
        const double inner = 5.2, outer = ray % 2 == 0 ? 11.0 : 8.4;
        const QPointF direction(std::cos(angle), std::sin(angle));
        path.addPath(bar(QPointF(12, 12) + direction * inner, QPointF(12, 12) + direction * outer, 1.8, unit));
    }
    return path.simplified();
}

// A clock face whose rim turns back anticlockwise into an arrowhead at the
// upper left, with the hands at ten past.
QPainterPath history(double unit) {
    // The arc runs clockwise from 160 degrees, under the head at about (4, 9.1), through 300
    // degrees to 220, so the gap of 60 degrees is at the left. The head's tip at (3.2, 13.4)
    // points down into it.
    QPainterPath path = arrowRing(unit, {3.5, 3.5, 17, 17}, 160, -300, 2, {{0.5, 7.5}, {7.8, 7.6}, {3.2, 13.4}});
    path = path.united(bar({12, 7}, {12, 12.8}, 2, unit));
    return path.united(bar({11.3, 12.3}, {15.6, 14.8}, 2, unit));
}

// A stopwatch: a ring with a crown and a button on top and one hand.
QPainterPath stopwatch(double unit) {
    QPainterPath path = ring(unit, 8.5, 2);
    // Moves the ring's centre down to (12, 13.5), where the hand starts, and its top edge to 5,
    // which makes room for the crown. Shapes added below are given in final coordinates.
    path.translate(0, 1.5 * unit);
    path.addRect(9.5 * unit, 1.5 * unit, 5 * unit, 2 * unit);
    path.addRect(11 * unit, 3 * unit, 2 * unit, 2.5 * unit);
    path.addPath(bar({17.6, 5.2}, {19.4, 7.0}, 2, unit));
    path.addPath(bar({12, 13.5}, {15.2, 9.8}, 2, unit));
    return path.simplified();
}

// A ring open at the upper right with an arrowhead turning anticlockwise: back to the start.
QPainterPath restartArrow(double unit) {
    // The head sits at the arc's start, 120 degrees or about (8.3, 5.5), with its tip to the left;
    // 290 degrees further on the arc ends at 50, which leaves 70 degrees open.
    return arrowRing(unit, {4.5, 4.5, 15, 15}, 120, 290, 2.2, {{10.5, 0.8}, {4.2, 5.2}, {11.2, 8.8}});
}

// A five-pointed star around (12, 12.5).
QPainterPath star(double unit) {
    QPainterPath path;
    for (int point = 0; point < 10; ++point) {
        // Starts straight up, since y grows downwards, and steps 36 degrees between tips and
        // notches. The tips reach 10.5 units up but about 8.5 down, so the star spans y 2.3 to
        // 21.3 around a centre at 12.8.
        const double radius = point % 2 == 0 ? 10.5 : 4.4;
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const QPointF p(12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle));
        if (point == 0) {
            path.moveTo(p * unit);
        } else {
            path.lineTo(p * unit);
        }
    }
    path.closeSubpath();
    return path;
}

// A mouse pointer: an arrow head at the upper left with its tail to the lower right.
QPainterPath pointerArrow(double unit) {
    QPainterPath path;
    path.moveTo(5 * unit, 2 * unit);
    path.lineTo(19 * unit, 15.5 * unit);
    path.lineTo(12.6 * unit, 15.5 * unit);
    path.lineTo(16.4 * unit, 22.3 * unit);
    path.lineTo(13.6 * unit, 23.6 * unit);
    path.lineTo(10 * unit, 16.8 * unit);
    path.lineTo(5 * unit, 21 * unit);
    path.closeSubpath();
    return path;
}

// A flame: a tall teardrop leaning to one side with a small tongue cut out at its foot.
QPainterPath flame(double unit) {
    QPainterPath outer;
    outer.moveTo(12 * unit, 1.5 * unit);
    outer.cubicTo(13.5 * unit, 6 * unit, 19.5 * unit, 9 * unit, 19.5 * unit, 15 * unit);
    outer.cubicTo(19.5 * unit, 19.5 * unit, 16 * unit, 22.5 * unit, 12 * unit, 22.5 * unit);
    outer.cubicTo(8 * unit, 22.5 * unit, 4.5 * unit, 19.5 * unit, 4.5 * unit, 15 * unit);
    // The left side ends in a lower second tip at (8, 6.5); the next curve dips to (10.5, 11) and
    // the last climbs back to the start, so closing the contour adds no visible edge.
    outer.cubicTo(4.5 * unit, 11 * unit, 7 * unit, 9 * unit, 8 * unit, 6.5 * unit);
    outer.cubicTo(9 * unit, 9 * unit, 9.5 * unit, 10.5 * unit, 10.5 * unit, 11 * unit);
    outer.cubicTo(11.5 * unit, 8 * unit, 12 * unit, 5 * unit, 12 * unit, 1.5 * unit);
    outer.closeSubpath();
    QPainterPath tongue;
    tongue.moveTo(12 * unit, 12.5 * unit);
    tongue.cubicTo(13 * unit, 15 * unit, 15.5 * unit, 16 * unit, 15.5 * unit, 18 * unit);
    tongue.cubicTo(15.5 * unit, 19.8 * unit, 14 * unit, 20.8 * unit, 12 * unit, 20.8 * unit);
    tongue.cubicTo(10 * unit, 20.8 * unit, 8.5 * unit, 19.8 * unit, 8.5 * unit, 18 * unit);
    tongue.cubicTo(8.5 * unit, 16 * unit, 11 * unit, 15 * unit, 12 * unit, 12.5 * unit);
    tongue.closeSubpath();
    return outer.subtracted(tongue);
}

// A badge with twelve rounded scallops around (12, 12) and a check mark cut out of it.
QPainterPath verifiedBadge(double unit) {
    QPainterPath badge;
    badge.addEllipse(QPointF(12 * unit, 12 * unit), 8.6 * unit, 8.6 * unit);
    // Scallop centres 30 degrees apart on a radius of 8.2 lie about 4.2 units from each other,
    // less than the diameter of 5.6, so neighbours overlap. They reach 8.2 + 2.8 = 11 units, one
    // short of the grid's edge.
    for (int scallop = 0; scallop < 12; ++scallop) {
        const double angle = scallop * M_PI / 6;
        badge.addEllipse(QPointF(12 + 8.2 * std::cos(angle), 12 + 8.2 * std::sin(angle)) * unit, 2.8 * unit, 2.8 * unit);
    }
    QPainterPath mark;
    mark.moveTo(7.6 * unit, 12.2 * unit);
    mark.lineTo(10.7 * unit, 15.3 * unit);
    mark.lineTo(16.6 * unit, 9 * unit);
    QPainterPathStroker stroker;
    stroker.setWidth(2.2 * unit);
    stroker.setJoinStyle(Qt::MiterJoin);
    return badge.simplified().subtracted(stroker.createStroke(mark));
}

}  // namespace

// Returns the glyph with the grid's top left corner at the origin: at size 48 a unit is 2 and the
// point (12, 12) lands on (24, 24). The winding rule set here holds for cases that add to path; a
// case that assigns path or returns a helper's result brings that path's own rule along. A new
// icon whose parts overlap has to unite them or keep the winding rule, or the overlap may turn
// into a hole.
QPainterPath paintedIconPath(PaintedIcon icon, double size) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const double unit = size / 24;  // glyphs are drawn on a 24-unit grid
    switch (icon) {
        // The bars cross in a 2 by 2 square around (12, 12), which the winding rule keeps filled.
        case PaintedIcon::add:
            path.addRect(5 * unit, 11 * unit, 14 * unit, 2 * unit);
            path.addRect(11 * unit, 5 * unit, 2 * unit, 14 * unit);
            break;
        case PaintedIcon::grid:
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) {
                    path.addRect((4 + 6 * column) * unit, (4 + 6 * row) * unit, 4 * unit, 4 * unit);
                }
            }
            break;
        case PaintedIcon::back: {
            path.addRect(7 * unit, 11 * unit, 13 * unit, 2 * unit);
            // The head is traced in the same clockwise sense as the shaft's rectangle, so where
            // the shaft overlaps its arms the windings add up instead of cancelling.
            QPainterPath head;
            head.moveTo(4 * unit, 12 * unit);
            head.lineTo(11.4 * unit, 4.6 * unit);
            head.lineTo(12.8 * unit, 6 * unit);
            head.lineTo(6.8 * unit, 12 * unit);
            head.lineTo(12.8 * unit, 18 * unit);
            head.lineTo(11.4 * unit, 19.4 * unit);
            head.closeSubpath();
            path.addPath(head);
            break;
        }
        case PaintedIcon::focus:
            addBracket(path, unit, 3, 3, 1, 1);
            addBracket(path, unit, 21, 3, -1, 1);
            addBracket(path, unit, 3, 21, 1, -1);
            addBracket(path, unit, 21, 21, -1, -1);
            path.addEllipse(QPointF(12 * unit, 12 * unit), 3.5 * unit, 3.5 * unit);
            break;
        case PaintedIcon::question: {
            // This assignment replaces the winding rule by the ring's odd-even rule. The hook and
            // the dot lie wholly in the hole, where they add a third contour and are filled; a
            // part touching the ring would cut into it.
            path = ring(unit, 10, 2);
            QPainterPath hook;
            hook.moveTo(8.6 * unit, 9.6 * unit);
            hook.cubicTo(8.6 * unit, 7.4 * unit, 10.2 * unit, 6.2 * unit, 12 * unit, 6.2 * unit);
            hook.cubicTo(14 * unit, 6.2 * unit, 15.4 * unit, 7.6 * unit, 15.4 * unit, 9.4 * unit);
            hook.cubicTo(15.4 * unit, 11.6 * unit, 13 * unit, 12 * unit, 13 * unit, 14.4 * unit);
            QPainterPathStroker stroker;
            stroker.setWidth(2 * unit);
            stroker.setCapStyle(Qt::FlatCap);
            path.addPath(stroker.createStroke(hook));
            path.addEllipse(QPointF(12.9 * unit, 17.2 * unit), 1.3 * unit, 1.3 * unit);
            break;
        }
        case PaintedIcon::warning: {
            QPainterPath triangle;
            triangle.moveTo(12 * unit, 2 * unit);
            triangle.lineTo(23 * unit, 21 * unit);
            triangle.lineTo(1 * unit, 21 * unit);
            triangle.closeSubpath();
            // The stem and the dot lie inside the triangle, so under the odd-even rule set below
            // they count two contours and are cut out.
            triangle.addRect(11 * unit, 9 * unit, 2 * unit, 6 * unit);
            triangle.addRect(11 * unit, 16.5 * unit, 2 * unit, 2 * unit);
            triangle.setFillRule(Qt::OddEvenFill);
            path = triangle;
            break;
        }
        case PaintedIcon::check: {
            QPainterPath mark;
            mark.moveTo(6.8 * unit, 12.4 * unit);
            mark.lineTo(10.4 * unit, 16 * unit);
            mark.lineTo(17.4 * unit, 8.6 * unit);
            QPainterPathStroker stroker;
            stroker.setWidth(2.2 * unit);
            stroker.setJoinStyle(Qt::MiterJoin);
            QPainterPath disc;
            disc.addEllipse(QPointF(12 * unit, 12 * unit), 10 * unit, 10 * unit);
            path = disc.subtracted(stroker.createStroke(mark));
            break;
        }
        case PaintedIcon::info:
            path = ring(unit, 10, 2);
            path.addRect(11 * unit, 10.5 * unit, 2 * unit, 6.5 * unit);
            path.addEllipse(QPointF(12 * unit, 7.8 * unit), 1.3 * unit, 1.3 * unit);
            break;
        case PaintedIcon::record:
            path.addEllipse(QPointF(12 * unit, 12 * unit), 7 * unit, 7 * unit);
            break;
        case PaintedIcon::remove:
            path.addRect(5 * unit, 11 * unit, 14 * unit, 2 * unit);
            break;
        case PaintedIcon::close:
            path.addPath(bar({6, 6}, {18, 18}, 2, unit));
            path.addPath(bar({18, 6}, {6, 18}, 2, unit));
            break;
        case PaintedIcon::zoomIn:
            return magnifier(unit, true);
        case PaintedIcon::zoomOut:
            return magnifier(unit, false);
        case PaintedIcon::tune:
            // Each pair is a line's y and its knob's x. The first gives a line from y 5 to 7 and a
            // knob from x 13.5 to 16.5 and y 3 to 9; the winding rule keeps their overlap solid.
            for (const auto& [y, knob] : {std::pair{6.0, 15.0}, std::pair{12.0, 8.0}, std::pair{18.0, 13.0}}) {
                path.addRect(3 * unit, (y - 1) * unit, 18 * unit, 2 * unit);
                path.addRect((knob - 1.5) * unit, (y - 3) * unit, 3 * unit, 6 * unit);
            }
            break;
        case PaintedIcon::refresh:
            return circularArrow(unit);
        case PaintedIcon::bookmarkAdd:
            return bookmarkWithPlus(unit);
        case PaintedIcon::videoCamera:
            return videoCamera(unit);
        case PaintedIcon::videoCameraOff: {
            // The camera is first cut along the slash with a bar 5 wide, then the slash of 2 goes
            // in, which leaves (5 - 2) / 2 = 1.5 units clear on each side. In the other order the
            // cut would remove the slash.
            const QPainterPath slash = bar({3, 3}, {21, 21}, 2, unit);
            return videoCamera(unit).subtracted(bar({3, 3}, {21, 21}, 5, unit)).united(slash);
        }
        case PaintedIcon::expand:
            addBracket(path, unit, 21, 3, -1, 1);
            addBracket(path, unit, 3, 21, 1, -1);
            path.addPath(bar({19.5, 4.5}, {13.5, 10.5}, 2, unit));
            path.addPath(bar({4.5, 19.5}, {10.5, 13.5}, 2, unit));
            break;
        case PaintedIcon::flare:
            return flare(unit);
        case PaintedIcon::history:
            return history(unit);
        case PaintedIcon::stopwatch:
            return stopwatch(unit);
        case PaintedIcon::restart:
            return restartArrow(unit);
        case PaintedIcon::expandMore:
            return chevron(unit, {6, 9}, {12, 15}, {18, 9});
        case PaintedIcon::chevronRight:
            return chevron(unit, {9, 6}, {15, 12}, {9, 18});
        case PaintedIcon::star:
            return star(unit);
        case PaintedIcon::starOutline: {
            // The star less a smaller star about its centre.
            QTransform shrink;
            // The calls act on a point in reverse order: the star's centre is moved to the origin,
            // the star is scaled, then moved back. The centre has to match the one in star, or the
            // rim would be uneven. The inner tips lie at 10.5 * 0.62 = 6.5 units.
            shrink.translate(12 * unit, 12.8 * unit);
            shrink.scale(0.62, 0.62);
            shrink.translate(-12 * unit, -12.8 * unit);
            return star(unit).subtracted(shrink.map(star(unit)));
        }
        case PaintedIcon::bin:
            path.addRect(3 * unit, 5 * unit, 18 * unit, 2 * unit);
            path.addRect(9 * unit, 2.5 * unit, 6 * unit, 2 * unit);
            path.addRect(5 * unit, 8.5 * unit, 2 * unit, 12.5 * unit);
            path.addRect(17 * unit, 8.5 * unit, 2 * unit, 12.5 * unit);
            path.addRect(5 * unit, 19.5 * unit, 14 * unit, 2 * unit);
            path.addRect(11 * unit, 10 * unit, 2 * unit, 8 * unit);
            return path.simplified();
        case PaintedIcon::target:
            path = ring(unit, 10, 2).united(ring(unit, 6, 2));
            path.addEllipse(QPointF(12 * unit, 12 * unit), 2 * unit, 2 * unit);
            break;
        case PaintedIcon::laser:
            path = bar({3, 21}, {13.5, 10.5}, 2, unit);
            path.addEllipse(QPointF(16 * unit, 8 * unit), 3 * unit, 3 * unit);
            for (const auto& [to, from] : {std::pair{QPointF(16, 1), QPointF(16, 3.5)}, std::pair{QPointF(23, 8), QPointF(20.5, 8)},
                                           std::pair{QPointF(21, 3), QPointF(19.3, 4.7)}, std::pair{QPointF(21, 13), QPointF(19.3, 11.3)}}) {
                path.addPath(bar(from, to, 1.6, unit));
            }
            break;
        case PaintedIcon::volume:
            // The arcs are built around (12, 12) and shifted by 2, so they spread from (14, 12).
            // With their strokes they end at 14 + 5 = 19 and 14 + 9 = 23, inside the grid.
            path = loudspeaker(unit).united(arcStroke(unit, 4, -45, 90).translated(2 * unit, 0));
            path = path.united(arcStroke(unit, 8, -45, 90).translated(2 * unit, 0));
            break;
        case PaintedIcon::volumeOff:
            path = loudspeaker(unit).united(bar({15, 9}, {21, 15}, 2, unit)).united(bar({21, 9}, {15, 15}, 2, unit));
            break;
        case PaintedIcon::play:
            return triangle(unit, {7, 4}, {20, 12}, {7, 20});
        case PaintedIcon::skipNext:
            path = triangle(unit, {5, 5}, {15, 12}, {5, 19});
            path.addRect(16 * unit, 5 * unit, 3 * unit, 14 * unit);
            break;
        case PaintedIcon::pause:
            path.addRect(6 * unit, 5 * unit, 4 * unit, 14 * unit);
            path.addRect(14 * unit, 5 * unit, 4 * unit, 14 * unit);
            break;
        case PaintedIcon::sway:
            // The shift moves the arc's centre to (12, 2), where the rod starts, so the arc
            // follows a swing about that point. From 245 over 50 degrees it is symmetric about
            // 270, straight down, and its lowest point lies at 2 + 20 = 22.
            path = arcStroke(unit, 20, 245, 50).translated(0, -10 * unit);
            path = path.united(bar({12, 2}, {15, 14}, 2, unit));
            path.addEllipse(QPointF(12 * unit, 2.5 * unit), 1.5 * unit, 1.5 * unit);
            path.addEllipse(QPointF(15.5 * unit, 15 * unit), 3.5 * unit, 3.5 * unit);
            path = path.simplified();
            break;
        case PaintedIcon::save: {
            QPainterPath body;
            body.moveTo(3 * unit, 3 * unit);
            body.lineTo(17.5 * unit, 3 * unit);
            body.lineTo(21 * unit, 6.5 * unit);
            body.lineTo(21 * unit, 21 * unit);
            body.lineTo(3 * unit, 21 * unit);
            body.closeSubpath();
            QPainterPath openings;
            // This path has the default odd-even rule, so the two openings must stay apart to be
            // cut whole: the upper one ends at y 10, the circle starts at 12.5.
            openings.addRect(6.5 * unit, 5 * unit, 9 * unit, 5 * unit);
            openings.addEllipse(QPointF(12 * unit, 15.5 * unit), 3 * unit, 3 * unit);
            path = body.subtracted(openings);
            break;
        }
        case PaintedIcon::sync:
            // The second line repeats the first turned by 180 degrees about (12, 12): the corner
            // (5, 7.5) becomes (19, 16.5). Both heads then point clockwise, and a change to one
            // half has to be made in the other too.
            path = arcStroke(unit, 7.5, 20, 140).united(triangle(unit, {1.5, 12}, {8.5, 12}, {5, 7.5}));
            path = path.united(arcStroke(unit, 7.5, 200, 140)).united(triangle(unit, {15.5, 12}, {22.5, 12}, {19, 16.5}));
            break;
        case PaintedIcon::miss:
            path.setFillRule(Qt::WindingFill);
            path.addPath(bar({4, 4}, {20, 20}, 3.4, unit));
            path.addPath(bar({20, 4}, {4, 20}, 3.4, unit));
            break;
        case PaintedIcon::monitor: {
            QPainterPath screen;
            screen.addRoundedRect(QRectF(2 * unit, 3 * unit, 20 * unit, 14 * unit), 1.5 * unit, 1.5 * unit);
            QPainterPath glass;
            glass.addRect(QRectF(4 * unit, 5 * unit, 16 * unit, 10 * unit));
            path = screen.subtracted(glass);
            path.addRect(QRectF(11 * unit, 17 * unit, 2 * unit, 3 * unit));
            path.addRect(QRectF(7 * unit, 20 * unit, 10 * unit, 2 * unit));
            return path.simplified();
        }
        case PaintedIcon::construction: {
            // The ruler lies from the lower left to the upper right; the hammer crosses it.
            QPainterPath ruler = bar({3, 19}, {19, 3}, 4, unit);
            // The marks start 0.7 units off the ruler's centre line and end 2.3 units off it, past
            // the edge at 2, so that they open to the lower right side. The first sits at (7.8,
            // 14.2).
            for (const double along : {0.3, 0.5, 0.7}) {
                const QPointF mark(3 + 16 * along, 19 - 16 * along);
                ruler = ruler.subtracted(bar(mark + QPointF(0.5, 0.5), mark + QPointF(1.6, 1.6), 0.9, unit));
            }
            QPainterPath head;
            head.addRoundedRect(QRectF(2 * unit, 2 * unit, 10 * unit, 5 * unit), 1 * unit, 1 * unit);
            QPainterPath hammer = head.united(bar({7, 6}, {20, 21}, 2.6, unit));
            // Clears (4.6 - 2.6) / 2 = 1 unit on each side of the handle before the hammer goes
            // in, so that the two tools read as separate shapes.
            return ruler.subtracted(bar({7, 6}, {20, 21}, 4.6, unit)).united(hammer);
        }
        case PaintedIcon::eye:
        case PaintedIcon::eyeOff: {
            // These curves rise halfway to their control points, so the ones at y -1 and 25 may
            // lie outside the grid: the lid peaks at (12 - 1) / 2 = 5.5 and the white at (12 +
            // 2.4) / 2 = 7.2. That gives a rim 1.7 units thick in the middle, and the pupil's top
            // at 8.4 stays clear of it.
            QPainterPath lid;
            lid.moveTo(1 * unit, 12 * unit);
            lid.quadTo(12 * unit, -1 * unit, 23 * unit, 12 * unit);
            lid.quadTo(12 * unit, 25 * unit, 1 * unit, 12 * unit);
            QPainterPath white;
            white.moveTo(3.6 * unit, 12 * unit);
            white.quadTo(12 * unit, 2.4 * unit, 20.4 * unit, 12 * unit);
            white.quadTo(12 * unit, 21.6 * unit, 3.6 * unit, 12 * unit);
            QPainterPath pupil;
            pupil.addEllipse(QPointF(12 * unit, 12 * unit), 3.6 * unit, 3.6 * unit);
            path = lid.subtracted(white).united(pupil);
            if (icon == PaintedIcon::eyeOff) {
                path = path.subtracted(bar({3, 3}, {21, 21}, 4.2, unit)).united(bar({3.5, 3.5}, {20.5, 20.5}, 2.2, unit));
            }
            return path.simplified();
        }
        case PaintedIcon::openBook: {
            // Two pages rising from the spine at the centre, each with its edge lines cut out.
            QPainterPath pages;
            pages.moveTo(1.5 * unit, 5 * unit);
            pages.quadTo(7 * unit, 3.5 * unit, 11 * unit, 6 * unit);
            pages.lineTo(11 * unit, 20.5 * unit);
            pages.quadTo(7 * unit, 18 * unit, 1.5 * unit, 19.5 * unit);
            pages.closeSubpath();
            // Mirrors the left page about x = 12, as x becomes 24 - x. The mapped copy is complete
            // before addPath runs, so it holds just the left page. The inner edge at 11 becomes
            // 13, which leaves a spine of 2 units.
            pages.addPath(QTransform(-1, 0, 0, 1, 24 * unit, 0).map(pages));
            QPainterPath lines;
            for (const double y : {8.5, 11.5, 14.5}) {
                lines.addPath(bar({4, y}, {9, y + 0.6}, 1, unit));
                lines.addPath(bar({15, y + 0.6}, {20, y}, 1, unit));
            }
            return pages.simplified().subtracted(lines);
        }
        case PaintedIcon::headset: {
            QPainterPath band;
            // Both calls need the same box. The half circle runs clockwise from left to right over
            // the top and ends at y 11.5, half a unit inside the ear cups, which start at 11.
            band.arcMoveTo(QRectF(3.5 * unit, 3 * unit, 17 * unit, 17 * unit), 180);
            band.arcTo(QRectF(3.5 * unit, 3 * unit, 17 * unit, 17 * unit), 180, -180);
            path = stroked(band, 2, unit);
            path.addRoundedRect(QRectF(2.5 * unit, 11 * unit, 5 * unit, 8 * unit), 1.5 * unit, 1.5 * unit);
            path.addRoundedRect(QRectF(16.5 * unit, 11 * unit, 5 * unit, 8 * unit), 1.5 * unit, 1.5 * unit);
            QPainterPath boom;
            boom.moveTo(19 * unit, 19 * unit);
            boom.quadTo(19 * unit, 22 * unit, 14 * unit, 22 * unit);
            path.addPath(stroked(boom, 1.6, unit));
            path.addEllipse(QPointF(13 * unit, 22 * unit), 1.6 * unit, 1.3 * unit);
            return path.simplified();
        }
        case PaintedIcon::saveToTray: {
            QPainterPath tray;
            tray.moveTo(2 * unit, 13 * unit);
            tray.lineTo(2 * unit, 21 * unit);
            tray.lineTo(22 * unit, 21 * unit);
            tray.lineTo(22 * unit, 13 * unit);
            path = stroked(tray, 2.2, unit);
            path.addPath(bar({12, 2}, {12, 12}, 2.4, unit));
            path.addPath(triangle(unit, {6.5, 10}, {17.5, 10}, {12, 16.5}));
            return path.simplified();
        }
        case PaintedIcon::dashboardEdit: {
            QPainterPath tiles;
            tiles.addRect(QRectF(2 * unit, 2 * unit, 8 * unit, 10 * unit));
            tiles.addRect(QRectF(12 * unit, 2 * unit, 8 * unit, 5 * unit));
            tiles.addRect(QRectF(2 * unit, 14 * unit, 8 * unit, 6 * unit));
            tiles.addRect(QRectF(12 * unit, 9 * unit, 8 * unit, 4 * unit));
            // The pencil lies from the lower right corner up to the left, with a gap cut around it.
            QPainterPath pencil = bar({22.5, 13.5}, {13.5, 22.5}, 3, unit);
            pencil.addPath(triangle(unit, {14.3, 23.3}, {12.7, 21.7}, {12, 24}));
            path = tiles.simplified().subtracted(bar({23, 13}, {12, 24}, 6, unit)).united(pencil.simplified());
            return path;
        }
        case PaintedIcon::signIn: {
            QPainterPath frame;
            frame.addRect(QRectF(12 * unit, 3 * unit, 9 * unit, 18 * unit));
            QPainterPath opening;
            // The opening shares the frame's left edge at 12, so subtracting it leaves three
            // sides, open to the left where the arrow comes in.
            opening.addRect(QRectF(12 * unit, 5 * unit, 7 * unit, 14 * unit));
            path = frame.subtracted(opening);
            path.addPath(bar({2, 12}, {11, 12}, 2.2, unit));
            QPainterPath head;
            head.moveTo(10 * unit, 7 * unit);
            head.lineTo(16 * unit, 12 * unit);
            head.lineTo(10 * unit, 17 * unit);
            head.closeSubpath();
            return path.united(head).simplified();
        }
        case PaintedIcon::pointer:
            return pointerArrow(unit);
        case PaintedIcon::flame:
            return flame(unit);
        case PaintedIcon::playlist:
            path.addRect(3 * unit, 5 * unit, 14 * unit, 2.2 * unit);
            path.addRect(3 * unit, 10.5 * unit, 14 * unit, 2.2 * unit);
            path.addRect(3 * unit, 16 * unit, 8 * unit, 2.2 * unit);
            return path.united(triangle(unit, {13.5, 14}, {21.5, 17.5}, {13.5, 21}));
        case PaintedIcon::verified:
            return verifiedBadge(unit);
        case PaintedIcon::ruler: {
            path.addRoundedRect(QRectF(1.5 * unit, 7 * unit, 21 * unit, 10 * unit), 1.5 * unit, 1.5 * unit);
            // Long marks every 4 units, short ones between, cut in from the top edge.
            for (int mark = 0; mark < 9; ++mark) {
                QPainterPath cut;
                // The marks stand at x 4 to 20, the outer ones 2.5 units from the body's ends.
                // Even marks are cut 5 units deep, odd ones 3, from a body 10 units high.
                const double x = 4 + 2 * mark;
                cut.addRect(QRectF((x - 0.5) * unit, 7 * unit, 1 * unit, (mark % 2 == 0 ? 5 : 3) * unit));
                path = path.subtracted(cut);
            }
            return path;
        }
        case PaintedIcon::polyline: {
            const QPointF corners[] = {{4, 18}, {9, 7}, {15, 15}, {20, 5}};
            // Four corners give three bars, so the bound is one less than the corner count. The
            // dots of radius 2.6 cover the bars' flat ends, which would otherwise show notches at
            // the bends.
            for (int i = 0; i < 3; ++i) path = path.united(bar(corners[i], corners[i + 1], 2, unit));
            for (const QPointF corner : corners) {
                QPainterPath dot;
                dot.addEllipse(corner * unit, 2.6 * unit, 2.6 * unit);
                path = path.united(dot);
            }
            return path;
        }
    }
    return path;
}

// The path starts at the origin, so the painter is moved instead of the path; save and restore
// give the caller back its transform and render hints. Each call builds the path anew.
void drawPaintedIcon(QPainter& painter, PaintedIcon icon, double left, double top, double size, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(left, top);
    painter.fillPath(paintedIconPath(icon, size), color);
    painter.restore();
}

// Renders the icon at 1, 2 and 3 device pixels per logical pixel, so that the QIcon has a sharp
// pixmap for such screens: size 24 gives pixmaps of 24, 48 and 72 pixels.
QIcon paintedIcon(PaintedIcon icon, const QColor& color, int size) {
    QIcon result;
    for (const int ratio : {1, 2, 3}) {
        QPixmap pixmap(size * ratio, size * ratio);
        // Set before the painter opens, so that drawing stays in logical units and the same size
        // serves for each ratio.
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawPaintedIcon(painter, icon, 0, 0, size, color);
        // The painter must release the pixmap before it is copied into the icon.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

}  // namespace tarvona
