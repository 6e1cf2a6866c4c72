/*
 * Turns a point of a target's box into a named zone and points. score rejects points off the box,
 * then takes one of three paths: ring distance for the two ring faces, curved zones for ts9, and
 * polygons or circles for the others. The ring and face paths first scale the point to target
 * units with point, while ts9 keeps 0..1. Zone tests go through contains and run in a fixed order,
 * because zones overlap and the first match wins. Shapes that do not depend on the gong size are
 * mostly built once as local statics, whose initialisation C++ makes thread-safe.
 */
#include "app/stage/core/target_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvona {

namespace {

// Measured in the units of the path being tested, so it is a fraction of the box for ts9 and
// target units elsewhere.
constexpr double nudge = 1e-7;
// Positive moves the octagon inwards: the outer 5 units of the cardboard lie outside the scoring
// shape.
constexpr double ipscScoringInset = 5;
// Negative moves the silhouette outwards. Its left edge at 0.375 lands on 0 and its right edge at
// 17.75 on 18.125, which is the width in size().
constexpr double idpaOutlineOutset = -0.375;
// Smaller than half of the 520 box, so 10 units remain between the outermost ring and the middle
// of each side; shots there miss.
constexpr double ringRadius = 250;

// The hit flag is what tells a miss from a hit, not the points: several hits also score 0 or less.
TargetGeometry::ZoneScore missScore(int points = 0) { return {false, "MISS", points}; }

TargetGeometry::ZoneScore hitScore(int points) { return {true, std::to_string(points), points}; }

TargetGeometry::ZoneScore hitScore(const char* name, int points) { return {true, name, points}; }

// Half of the gong's 210 × 290 size, so it must change together with size().
Point gongCentre() { return {105, 145}; }

}  // namespace

TargetGeometry::TargetGeometry(PaperTargetStyle style, double gongInches) : _style(style), _gongInches(gongInches) {}

// The scale for point and the full rectangle that outline uses for the ring faces and ts9. The
// corner lists below are in these same units, so a changed size needs changed corners.
Size TargetGeometry::size() const {
    switch (_style) {
        case PaperTargetStyle::ipsc: return {450, 570};
        case PaperTargetStyle::idpa: return {18.125, 30.75};
        case PaperTargetStyle::precision:
        case PaperTargetStyle::ts2: return {520, 520};
        case PaperTargetStyle::ts9: return {1062, 1248};
        case PaperTargetStyle::plate: return {170, 250};
        case PaperTargetStyle::gong: return {210, 290};
    }
    return {};
}

const std::vector<Point>& TargetGeometry::ipscOctagon() {
    static const std::vector<Point> points{{150, 0},   {300, 0},   {450, 190}, {450, 380},
                                           {300, 570}, {150, 570}, {0, 380},   {0, 190}};
    return points;
}

// Lies wholly within the C zone, so it has to be tested first.
const std::vector<Point>& TargetGeometry::ipscAZone() {
    static const std::vector<Point> points{{200, 25},  {250, 25},  {300, 190}, {300, 275},
                                           {250, 350}, {200, 350}, {150, 275}, {150, 190}};
    return points;
}

// Its top edge is at y = 0, above the scoring outline, which starts at y = 5. The face test that
// precedes the zones cuts that strip off.
const std::vector<Point>& TargetGeometry::ipscCZone() {
    static const std::vector<Point> points{{150, 0},   {300, 0},   {375, 190}, {375, 335},
                                           {275, 450}, {175, 450}, {75, 335},  {75, 190}};
    return points;
}

// Describes the scoring edge, not the edge of the cardboard. The corners at y = 6.375 form the
// neck and shoulders, and scoreFace uses the same height to tell head from body.
const std::vector<Point>& TargetGeometry::idpaSilhouette() {
    static const std::vector<Point> points{
        {6.0625, 0.375}, {12.0625, 0.375}, {12.0625, 6.375}, {15.75, 6.375},  {17.75, 9.375}, {17.75, 25.375},
        {14.75, 30.375}, {3.375, 30.375},  {0.375, 25.375},  {0.375, 9.375},  {2.375, 6.375}, {6.0625, 6.375}};
    return points;
}

const std::vector<Point>& TargetGeometry::idpaMinusOneOctagon() {
    static const std::vector<Point> points{{6.0625, 6.375},  {12.0625, 6.375},  {15.0625, 9.375},  {15.0625, 19.375},
                                           {12.0625, 24.375}, {6.0625, 24.375}, {3.0625, 19.375}, {3.0625, 9.375}};
    return points;
}

TargetPath TargetGeometry::polygon(const std::vector<Point>& points) { return TargetPath().addPolygon(points); }

// Moves each corner so that both edges meeting there shift by distance. Inwards holds for corners
// listed clockwise with y downwards; the reverse order would flip the sign. Neighbouring edges
// must not double back on themselves, since the divisor below would then be 0.
std::vector<Point> TargetGeometry::insetPolygon(const std::vector<Point>& points, double distance) {
    const std::size_t n = points.size();
    std::vector<Point> moved;
    moved.reserve(n);
    const auto unitNormal = [](Point from, Point to) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        // For a top edge running right this is (0, 1), pointing down into the shape. A zero-length
        // edge gives a zero vector, so a repeated corner follows its other edge alone.
        return length > 0 ? Point{-dy / length, dx / length} : Point{};
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = points[(i + n - 1) % n];
        const Point c = points[i];
        const Point b = points[(i + 1) % n];
        const Point u = unitNormal(a, c);
        const Point w = unitNormal(c, b);
        // The divisor lengthens the step at slanted corners. At (150, 0) of the IPSC octagon, u is
        // about (0.785, 0.620) and w is (0, 1), so k = 5 / 1.620 = 3.09 and the corner moves to
        // about (152.4, 5), exactly 5 down.
        const double k = distance / (1 + u.x * w.x + u.y * w.y);
        moved.push_back(c + (u + w) * k);
    }
    return moved;
}

// Forgiveness favours the zone tested first: a point on the line between two zones counts for the
// earlier one.
bool TargetGeometry::contains(const TargetPath& path, Point p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    for (const Point offset : {Point{0, 0}, Point{nudge, 0}, Point{-nudge, 0}, Point{0, nudge}, Point{0, -nudge}}) {
        if (path.fillContains(p + offset)) return true;
    }
    return false;
}

int TargetGeometry::ringScore(double x) {
    // The slack above 1 keeps a shot on the outermost line from being lost to rounding.
    if (!std::isfinite(x) || x > 1.0000000001 || x < 0) return 0;
    // The small subtraction gives a shot on a ring line the better ring: 0.1 yields 11 - 1 = 10,
    // and 0.25 yields 11 - 3 = 8. The clamp covers both ends, as 0 would give 11 and a value just
    // over 1 would give 0.
    const double ring = 11 - std::ceil(10 * x - 1e-10);
    return static_cast<int>(std::clamp(ring, 1.0, 10.0));
}

Point TargetGeometry::point(Point p) const {
    const Size s = size();
    return {p.x * s.width, p.y * s.height};
}

TargetPath TargetGeometry::outline() const {
    switch (_style) {
        case PaperTargetStyle::ipsc: return polygon(ipscOctagon());
        case PaperTargetStyle::idpa: return polygon(insetPolygon(idpaSilhouette(), idpaOutlineOutset));
        case PaperTargetStyle::plate: return fixedScoringOutline();
        // The radius is proportional to the diameter in inches: 8 gives 59 units and 12 gives
        // 88.5. It depends on the instance, so this path is built on every call.
        case PaperTargetStyle::gong: return TargetPath().addCircle(gongCentre(), _gongInches * 59 / 8);
        case PaperTargetStyle::precision:
        case PaperTargetStyle::ts2:
        case PaperTargetStyle::ts9: break;
    }
    const Size s = size();
    return TargetPath().addRect({0, 0, s.width, s.height});
}

// Differs from outline for two styles only; there the cardboard reaches beyond the scoring edge,
// by 5 units for ipsc and 0.375 for idpa.
TargetPath TargetGeometry::scoringOutline() const {
    switch (_style) {
        case PaperTargetStyle::ipsc:
        case PaperTargetStyle::idpa: return fixedScoringOutline();
        default: return outline();
    }
}

// The scoring outlines that do not depend on the gong, built once.
const TargetPath& TargetGeometry::fixedScoringOutline() const {
    // The first call builds all three, whatever the style. Styles other than ipsc and idpa get the
    // plate, so callers must deal with the gong, the ring faces and ts9 themselves.
    static const TargetPath ipsc = polygon(insetPolygon(ipscOctagon(), ipscScoringInset));
    static const TargetPath idpa = polygon(idpaSilhouette());
    static const TargetPath plate = TargetPath().addRoundedRect({34, 0, 136, 195}, 8);
    switch (_style) {
        case PaperTargetStyle::ipsc: return ipsc;
        case PaperTargetStyle::idpa: return idpa;
        default: return plate;
    }
}

// Centred on the head, midway between y = 0.375 and the neck at 6.375.
TargetPath TargetGeometry::idpaHead() const { return TargetPath().addCircle({9.0625, 3.375}, 2); }

TargetPath TargetGeometry::idpaBody() const { return TargetPath().addCircle({9.0625, 13.375}, 4); }

// The limit for all ts9 scoring. Coordinates are fractions of the box, so they must be tested
// against the unscaled point.
const TargetPath& TargetGeometry::ts9Body() {
    static const TargetPath path = TargetPath()
                                       .moveTo({0.389, 0.236})
                                       .cubicTo({0.386, 0.17}, {0.406, 0.102}, {0.459, 0.106})
                                       .cubicTo({0.512, 0.116}, {0.531, 0.08}, {0.583, 0.12})
                                       .cubicTo({0.615, 0.149}, {0.629, 0.19}, {0.633, 0.219})
                                       .cubicTo({0.744, 0.236}, {0.675, 0.261}, {0.621, 0.278})
                                       .lineTo({0.609, 0.321})
                                       .cubicTo({0.652, 0.329}, {0.777, 0.339}, {0.801, 0.389})
                                       .cubicTo({0.825, 0.415}, {0.801, 0.445}, {0.825, 0.493})
                                       .lineTo({0.87, 0.6})
                                       .cubicTo({0.88, 0.626}, {0.865, 0.654}, {0.855, 0.675})
                                       .lineTo({0.79, 0.709})
                                       .cubicTo({0.77, 0.71}, {0.733, 0.694}, {0.71, 0.684})
                                       .cubicTo({0.68, 0.735}, {0.727, 0.797}, {0.758, 0.998})
                                       .lineTo({0.235, 0.998})
                                       .cubicTo({0.243, 0.86}, {0.316, 0.742}, {0.306, 0.673})
                                       .lineTo({0.258, 0.51})
                                       .cubicTo({0.22, 0.49}, {0.235, 0.46}, {0.244, 0.411})
                                       .cubicTo({0.25, 0.345}, {0.287, 0.321}, {0.341, 0.329})
                                       .lineTo({0.414, 0.322})
                                       .lineTo({0.398, 0.287})
                                       .cubicTo({0.302, 0.277}, {0.313, 0.257}, {0.389, 0.236})
                                       .close();
    return path;
}

// Three separate pieces in one path. The two lower ones run down to y = 1 while the body ends at
// 0.998, so scoreTs9 has to test the body first to trim them.
const TargetPath& TargetGeometry::ts9Zero() {
    static const TargetPath path = TargetPath()
                                       .moveTo({0.71, 0.66})
                                       .cubicTo({0.745, 0.683}, {0.805, 0.692}, {0.855, 0.675})
                                       .lineTo({0.79, 0.71})
                                       .lineTo({0.711, 0.685})
                                       .close()
                                       .moveTo({0.289, 0.772})
                                       .lineTo({0.263, 1})
                                       .lineTo({0.235, 1})
                                       .close()
                                       .moveTo({0.706, 0.772})
                                       .lineTo({0.738, 1})
                                       .lineTo({0.758, 1})
                                       .close();
    return path;
}

const TargetPath& TargetGeometry::ts9Three() {
    static const TargetPath path = TargetPath()
                                       .moveTo({0.69, 0.493})
                                       .cubicTo({0.699, 0.47}, {0.731, 0.472}, {0.716, 0.502})
                                       .cubicTo({0.7, 0.537}, {0.734, 0.528}, {0.748, 0.526})
                                       .cubicTo({0.779, 0.521}, {0.758, 0.548}, {0.76, 0.568})
                                       .lineTo({0.763, 0.61})
                                       .cubicTo({0.764, 0.633}, {0.711, 0.651}, {0.691, 0.626})
                                       .cubicTo({0.675, 0.601}, {0.668, 0.558}, {0.681, 0.534})
                                       .close();
    return path;
}

// Shares the edge from (0.825, 0.493) to (0.87, 0.6) with ts9Body; moving it in one path alone
// would leave a gap or an overhang.
const TargetPath& TargetGeometry::ts9Two() {
    static const TargetPath path = TargetPath()
                                       .moveTo({0.769, 0.359})
                                       .cubicTo({0.826, 0.381}, {0.805, 0.442}, {0.825, 0.493})
                                       .lineTo({0.87, 0.6})
                                       .cubicTo({0.863, 0.577}, {0.792, 0.585}, {0.76, 0.593})
                                       .lineTo({0.746, 0.531})
                                       .lineTo({0.7, 0.479})
                                       .close();
    return path;
}

// The control point at y = 1.007 is below the box, but the curve only bends towards it and stays
// above y = 0.96.
const TargetPath& TargetGeometry::ts9Five() {
    static const TargetPath path = TargetPath()
                                       .moveTo({0.401, 0.248})
                                       .cubicTo({0.386, 0.164}, {0.443, 0.129}, {0.503, 0.128})
                                       .cubicTo({0.569, 0.121}, {0.621, 0.169}, {0.617, 0.229})
                                       .lineTo({0.588, 0.322})
                                       .cubicTo({0.539, 0.412}, {0.548, 0.44}, {0.598, 0.465})
                                       .cubicTo({0.658, 0.509}, {0.656, 0.54}, {0.642, 0.588})
                                       .cubicTo({0.619, 0.681}, {0.633, 0.75}, {0.641, 0.825})
                                       .cubicTo({0.676, 0.944}, {0.493, 1.007}, {0.39, 0.888})
                                       .cubicTo({0.347, 0.851}, {0.366, 0.817}, {0.38, 0.767})
                                       .cubicTo({0.392, 0.699}, {0.371, 0.624}, {0.363, 0.573})
                                       .cubicTo({0.352, 0.531}, {0.372, 0.49}, {0.412, 0.45})
                                       .cubicTo({0.48, 0.461}, {0.471, 0.412}, {0.474, 0.377})
                                       .lineTo({0.426, 0.341})
                                       .lineTo({0.411, 0.271})
                                       .close();
    return path;
}

TargetGeometry::ZoneScore TargetGeometry::score(Point p) const {
    // The finite checks are needed because comparisons with NaN are false and would let it
    // through. The box edges 0 and 1 still count as inside.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1) return missScore();
    switch (_style) {
        case PaperTargetStyle::precision:
        case PaperTargetStyle::ts2: {
            const Point q = point(p);
            const Size s = size();
            // Distance is taken in target units from the centre (260, 260). For p = (0.62, 0.5) it
            // is 62.4 / 250 = 0.2496, which is ring 8.
            const int ring = ringScore(std::hypot(q.x - s.width / 2, q.y - s.height / 2) / ringRadius);
            return ring == 0 ? missScore() : hitScore(ring);
        }
        case PaperTargetStyle::ts9: return scoreTs9(p);
        default: return scoreFace(point(p));
    }
}

TargetGeometry::ZoneScore TargetGeometry::scoreTs9(Point p) const {
    if (!contains(ts9Body(), p)) return missScore();
    // Order decides where zones overlap: (0.757, 0.568) lies in both the three and the two zone
    // and scores 3. The references point to the static paths, so nothing is copied.
    const std::pair<const TargetPath&, int> zones[] = {{ts9Zero(), 0}, {ts9Three(), 3}, {ts9Two(), 2}, {ts9Five(), 5}};
    for (const auto& [zone, points] : zones) {
        // The zero zone is still a hit, named "0" with 0 points.
        if (contains(zone, p)) return hitScore(points);
    }
    // What is left of the body after the four zones.
    return hitScore(4);
}

// Takes q in target units, already scaled by score.
TargetGeometry::ZoneScore TargetGeometry::scoreFace(Point q) const {
    // The gong's circle varies with its size, so it cannot come from the shared static outlines.
    const bool onFace = _style == PaperTargetStyle::gong ? contains(outline(), q) : contains(fixedScoringOutline(), q);
    // For idpa, missing the silhouette inside the box costs 5 points, including on the cardboard
    // border outside it.
    if (!onFace) return missScore(_style == PaperTargetStyle::idpa ? -5 : 0);
    switch (_style) {
        case PaperTargetStyle::ipsc: {
            static const TargetPath aZone = polygon(ipscAZone());
            static const TargetPath cZone = polygon(ipscCZone());
            // Inner before outer: the C zone surrounds A, so the reverse order would never give an
            // A. Whatever is left on the face is D.
            if (contains(aZone, q)) return hitScore("A", 5);
            if (contains(cZone, q)) return hitScore("C", 3);
            return hitScore("D", 1);
        }
        case PaperTargetStyle::idpa: {
            // The circles do not depend on the instance, so a temporary of the same style can
            // build them once.
            static const TargetPath head = TargetGeometry(PaperTargetStyle::idpa).idpaHead();
            static const TargetPath body = TargetGeometry(PaperTargetStyle::idpa).idpaBody();
            static const TargetPath minusOne = polygon(idpaMinusOneOctagon());
            if (contains(head, q)) return hitScore("-0 HEAD", 0);
            if (contains(body, q)) return hitScore("-0 BODY", 0);
            // The octagon begins at the neck, so without the height test head shots outside the
            // circle would fall to -3. Thus (7, 1) scores -1, while (2, 20), beside the octagon,
            // scores -3.
            if (q.y > 6.375 && !contains(minusOne, q)) return hitScore("-3", -3);
            return hitScore("-1", -1);
        }
        case PaperTargetStyle::gong: return hitScore("HIT", 0);
        default: return hitScore("STEEL", 0);
    }
}

}  // namespace tarvona
