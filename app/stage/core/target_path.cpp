/*
 * Builds a target face from contours, ellipses and rounded rectangles and tells whether a point
 * lies in its non-zero fill. Drawing calls extend the last figure while a contour is open;
 * finishing it files its edges into horizontal bands, so that a hit test walks only the edges near
 * the point's height. A contour still open has no bands and is tested edge by edge. fillContains
 * adds up the windings of the figures whose extent holds the point.
 */
#include "app/stage/core/target_path.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

namespace {

constexpr int maximumCurvePieces = 4096;

// A contour of 100 points gets 100 / 16 = 6 bands; the cap is reached at 8192 points.
constexpr std::size_t edgesPerBand = 16;
constexpr std::size_t maximumBands = 512;

// The winding of the edge from polygon[i] to the next point around p.
int edgeWinding(const std::vector<Point>& polygon, std::size_t i, Point p) {
    const Point a = polygon[i];
    const Point b = polygon[(i + 1) % polygon.size()];
    // The sign tells on which side of the edge p lies; only edges to the right of p count, +1
    // going down the screen and -1 going up.
    const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // One end is compared with <= and the other with >, so a vertex exactly at p's height is not
    // counted twice and a horizontal edge counts nothing. A clockwise rectangle therefore holds
    // its left and top borders but not its right and bottom ones.
    if (a.y <= p.y) return b.y > p.y && side > 0 ? 1 : 0;
    return b.y <= p.y && side < 0 ? -1 : 0;
}

// Filing and lookup both go through this function, so they agree on rounding. With an extent of
// 0..100 and 4 bands, y = 30 gives band 1, and y = 100 gives 4, cut to the last band, 3. The bands
// must already be allocated.
std::size_t bandOf(const PathFigure& figure, double y) {
    const double height = figure.extent.height();
    const double band = height > 0 ? std::floor((y - figure.extent.top) / height * figure.bands.size()) : 0;
    if (!(band > 0)) return 0;  // also for a point that is not a number
    return static_cast<std::size_t>(std::min(band, double(figure.bands.size() - 1)));
}

int contourWinding(const PathFigure& figure, Point p) {
    int winding = 0;
    if (figure.bands.empty()) {
        for (std::size_t i = 0; i < figure.flattened.size(); ++i) winding += edgeWinding(figure.flattened, i, p);
    } else {
        // An edge that crosses p's height was filed in each band between its two ends, so this one
        // band holds all the edges that can count, each once.
        for (const std::uint32_t i : figure.bands[bandOf(figure, p.y)]) winding += edgeWinding(figure.flattened, i, p);
    }
    return winding;
}

bool ellipseContains(const Rect& box, Point p) {
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    // Written as a negated comparison so that a flat or inverted box and a NaN size all contain
    // nothing.
    if (!(rx > 0) || !(ry > 0)) return false;
    const Point c = box.centre();
    const double dx = (p.x - c.x) / rx;
    const double dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy <= 1;
}

bool roundedRectContains(const Rect& box, double radius, Point p) {
    if (!box.containsClosed(p)) return false;
    // The radius is cut to half the shorter side: a 10 by 6 box with radius 5 uses 3. The point is
    // then measured from the nearest point of the box shrunk by r. With the box at the origin, (1,
    // 1) is measured from (3, 3) and lies inside, as 8 <= 9; the corner (0, 0) gives 18 and lies
    // outside.
    const double r = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
    const double cx = std::clamp(p.x, box.left + r, box.right - r);
    const double cy = std::clamp(p.y, box.top + r, box.bottom - r);
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

void TargetPath::finishContour() {
    // Makes repeated closing harmless, and keeps a finished figure from being filed twice.
    if (!_contourOpen) return;
    _contourOpen = false;
    PathFigure& figure = _figures.back();
    const std::vector<Point>& points = figure.flattened;
    // Must run before the bandOf calls below, which read the number of bands, and after the last
    // point, since the band limits come from the final extent.
    figure.bands.assign(std::clamp<std::size_t>(points.size() / edgesPerBand, 1, maximumBands), {});
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i];
        // The modulo adds the closing edge from the last point back to the start, which is not
        // stored as a segment.
        const Point b = points[(i + 1) % points.size()];
        const std::size_t first = bandOf(figure, std::min(a.y, b.y));
        const std::size_t last = bandOf(figure, std::max(a.y, b.y));
        for (std::size_t band = first; band <= last; ++band) figure.bands[band].push_back(static_cast<std::uint32_t>(i));
    }
}

PathFigure* TargetPath::openContour() {
    if (!_contourOpen) {
        // Drawing on after close starts a new contour at the start of the one just closed, or at
        // the origin if the last figure is not a contour. The returned pointer holds only until
        // another figure is added.
        moveTo(_figures.empty() || _figures.back().kind != PathFigure::Kind::contour ? Point{}
                                                                                      : _figures.back().start);
    }
    return &_figures.back();
}

// Points enter the flattened outline only together with the extent; a point outside the extent
// would be lost to fillContains, which rejects by it first.
void TargetPath::extend(PathFigure& figure, Point p) {
    figure.flattened.push_back(p);
    figure.extent.left = std::min(figure.extent.left, p.x);
    figure.extent.top = std::min(figure.extent.top, p.y);
    figure.extent.right = std::max(figure.extent.right, p.x);
    figure.extent.bottom = std::max(figure.extent.bottom, p.y);
}

TargetPath& TargetPath::moveTo(Point p) {
    // Has to come before the new figure is added, because finishContour works on the last one.
    finishContour();
    PathFigure figure;
    figure.start = p;
    figure.extent = {p.x, p.y, p.x, p.y};
    figure.flattened.push_back(p);
    _figures.push_back(std::move(figure));
    _contourOpen = true;
    return *this;
}

TargetPath& TargetPath::lineTo(Point p) {
    PathFigure& figure = *openContour();
    figure.segments.push_back({PathSegment::Kind::line, {}, {}, p});
    extend(figure, p);
    return *this;
}

TargetPath& TargetPath::cubicTo(Point control1, Point control2, Point end) {
    PathFigure& figure = *openContour();
    const Point from = figure.segments.empty() ? figure.start : figure.segments.back().end;
    figure.segments.push_back({PathSegment::Kind::cubic, control1, control2, end});
    // With n equal steps of t, a cubic strays from its chords by at most
    // 0.75 · max(|P0 − 2P1 + P2|, |P1 − 2P2 + P3|) / n².
    const Point d1 = from - control1 * 2 + control2;
    const Point d2 = control1 - control2 * 2 + end;
    const double bend = std::max(std::hypot(d1.x, d1.y), std::hypot(d2.x, d2.y));
    // A bend of 4 at flatness 1e-6 gives √3000000 ≈ 1732.05, so 1733 pieces.
    const double wanted = std::ceil(std::sqrt(0.75 * bend / _flatness));
    // NaN and huge values are dealt with before the cast, which is undefined for a value that does
    // not fit an int. A straight, evenly spaced curve wants 0 pieces and gets 1.
    const int pieces = std::isnan(wanted) ? 1 : static_cast<int>(std::clamp(wanted, 1.0, double(maximumCurvePieces)));
    // Starts at 1 because the point at t = 0 is already the last flattened point.
    for (int i = 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        extend(figure, i == pieces ? end
                                   : Point{a * from.x + b * control1.x + c * control2.x + d * end.x,
                                           a * from.y + b * control1.y + c * control2.y + d * end.y});
    }
    return *this;
}

TargetPath& TargetPath::close() {
    finishContour();
    return *this;
}

TargetPath& TargetPath::addPolygon(const std::vector<Point>& points) {
    // An empty list leaves even an open contour as it is.
    if (points.empty()) return *this;
    moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
    return close();
}

TargetPath& TargetPath::addEllipse(Rect box) {
    // The open contour must be finished first: later calls take the last figure for the open one
    // and would add points to the ellipse.
    close();
    PathFigure figure;
    figure.kind = PathFigure::Kind::ellipse;
    figure.box = box;
    figure.extent = box;
    _figures.push_back(std::move(figure));
    return *this;
}

TargetPath& TargetPath::addCircle(Point centre, double radius) {
    return addEllipse({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

TargetPath& TargetPath::addRoundedRect(Rect box, double radius) {
    close();
    PathFigure figure;
    figure.kind = PathFigure::Kind::roundedRect;
    figure.box = box;
    figure.radius = radius;
    figure.extent = box;
    _figures.push_back(std::move(figure));
    return *this;
}

TargetPath& TargetPath::addRect(Rect box) {
    // Corners run clockwise on screen, so the rectangle winds +1 like the ellipses and rounded
    // rectangles.
    return addPolygon({{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}});
}

bool TargetPath::fillContains(Point p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    int winding = 0;
    // Overlapping figures add up and stay filled, while a contour drawn counter-clockwise inside
    // an ellipse gives 1 - 1 = 0 and cuts a hole.
    for (const PathFigure& figure : _figures) {
        if (!figure.extent.containsClosed(p)) continue;
        switch (figure.kind) {
            case PathFigure::Kind::contour:
                winding += contourWinding(figure, p);
                break;
            case PathFigure::Kind::ellipse:
                winding += ellipseContains(figure.box, p) ? 1 : 0;
                break;
            case PathFigure::Kind::roundedRect:
                winding += roundedRectContains(figure.box, figure.radius, p) ? 1 : 0;
                break;
        }
    }
    return winding != 0;
}

}  // namespace tarvona
