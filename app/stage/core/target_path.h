#pragma once

#include <cstdint>
#include <vector>

#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// One piece of a contour: a straight line or a cubic Bézier curve to `end`.
struct PathSegment {
    enum class Kind { line, cubic };
    Kind kind = Kind::line;
    Point control1;  // cubic only
    Point control2;  // cubic only
    Point end;
};

// One closed figure of a path. A contour keeps its segments for drawing and a
// flattened polygon for hit testing; ellipses and rounded rectangles are tested
// exactly. Every figure counts as one clockwise turn (on screen, y down) when
// drawn in the order given, as the polygons of the target faces are.
struct PathFigure {
    enum class Kind { contour, ellipse, roundedRect };
    Kind kind = Kind::contour;
    Point start;                        // contour
    std::vector<PathSegment> segments;  // contour
    std::vector<Point> flattened;       // contour: start and every segment flattened
    // Contour, once closed: for each horizontal band of the extent, the edges
    // (edge i runs from flattened[i] to the next point) that reach into it.
    std::vector<std::vector<std::uint32_t>> bands;
    Rect box;                           // ellipse (inscribed in box), rounded rectangle
    double radius = 0;                  // rounded rectangle corner radius
    Rect extent;                        // bounding box of what is tested
};

// Vector path of a target face, filled with the non-zero winding rule. Built
// once from the face's shapes; the painters turn the same figures into their
// own paths, scoring tests points against the flattened form.
class TargetPath {
public:
    // Curves are flattened so that no point of a curve lies farther than
    // `flatness` (in the path's own units) from the polygon that replaces it.
    explicit TargetPath(double flatness = 1e-6) : _flatness(flatness) {}

    // Contours: moveTo opens a new one; close, the next moveTo and the end of the
    // path all close it with a straight line back to its start.
    TargetPath& moveTo(Point p);
    TargetPath& lineTo(Point p);
    TargetPath& cubicTo(Point control1, Point control2, Point end);
    TargetPath& close();

    TargetPath& addPolygon(const std::vector<Point>& points);
    TargetPath& addEllipse(Rect box);
    TargetPath& addCircle(Point centre, double radius);
    TargetPath& addRoundedRect(Rect box, double radius);
    TargetPath& addRect(Rect box);

    const std::vector<PathFigure>& figures() const { return _figures; }

    // Non-zero fill rule, without tolerance; false for a point that is not finite.
    bool fillContains(Point p) const;

private:
    PathFigure* openContour();
    void finishContour();
    void extend(PathFigure& figure, Point p);

    double _flatness;
    std::vector<PathFigure> _figures;
    bool _contourOpen = false;
};

}  // namespace tarvona
