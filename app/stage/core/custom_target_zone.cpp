/*
 * Turns one zone of a picture target from JSON into a checked value and back, and tests whether a
 * picture point lies in it. While reading, every failed check ends in the same exception with one
 * fixed message, and a polygon's vertices must agree with the bounds stored beside them. The hit
 * test builds on those checks: it divides by the sides of an ellipse's bounds and treats the
 * vertex list as a closed ring.
 */
#include "app/stage/core/custom_target_zone.h"

#include <algorithm>
#include <cmath>

#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/enum_names.h"
#include "app/stage/core/json_numbers.h"
#include "engine/core/text_units.h"

namespace tarvona {

namespace {

// Listed in the order of the enumerators. These texts are stored in JSON, so changing one makes
// existing zones unreadable.
constexpr std::array<std::string_view, 3> shapeNames{"rectangle", "ellipse", "polygon"};
constexpr std::array<std::string_view, 3> roleNames{"score", "noShoot", "obstacle"};

constexpr int pointsLimit = 1000;
constexpr double minimumSide = 0.001;
constexpr std::size_t minimumVertices = 3;
constexpr std::size_t maximumVertices = 32;
// Compared with a squared length, so an edge must be at least 1e-6 long.
constexpr double minimumEdgeSquared = 1e-12;
// Compared with twice the area, so a polygon must cover at least 1e-6 of the unit square.
constexpr double minimumShoelace = 2e-6;
constexpr double boundsTolerance = 1e-9;
constexpr double edgeTolerance = 1e-9;

[[noreturn]] void fail() { throw CustomTargetFormatError(CustomTargetZone::formatMessage); }

const Json& member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) fail();
    return *found;
}

double fraction(const Json& value) {
    const auto x = jsonFiniteNumber(value);
    if (!x || *x < 0 || *x > 1) fail();
    return *x;
}

template <typename Enum, std::size_t N>
Enum named(const std::array<std::string_view, N>& names, const Json& value) {
    if (!value.is_string()) fail();
    const auto found = enumFromName<Enum>(names, value.get_ref<const std::string&>());
    if (!found) fail();
    return *found;
}

std::vector<Point> readVertices(const Json& value) {
    if (!value.is_array() || value.size() < minimumVertices || value.size() > maximumVertices) fail();
    std::vector<Point> vertices;
    for (const Json& entry : value) {
        if (!entry.is_array() || entry.size() != 2) fail();
        vertices.push_back({fraction(entry[0]), fraction(entry[1])});
    }
    return vertices;
}

void checkPolygon(const std::vector<Point>& vertices, const Rect& bounds) {
    double shoelace = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Point a = vertices[i];
        // The modulo joins the last vertex to the first, so the closing edge is checked too.
        const Point b = vertices[(i + 1) % vertices.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (dx * dx + dy * dy < minimumEdgeSquared) fail();
        shoelace += a.x * b.y - b.x * a.y;
    }
    // The sign depends only on the winding, so both directions pass. Collinear vertices sum to 0
    // and fail, as does the bow-tie (0,0), (1,1), (1,0), (0,1), whose terms 0, -1, 1, 0 cancel
    // out.
    if (std::abs(shoelace) < minimumShoelace) fail();
    const Rect box = CustomTargetZone::polygonBounds(vertices);
    if (std::abs(box.left - bounds.left) > boundsTolerance || std::abs(box.top - bounds.top) > boundsTolerance ||
        std::abs(box.right - bounds.right) > boundsTolerance || std::abs(box.bottom - bounds.bottom) > boundsTolerance) {
        fail();
    }
}

bool polygonContains(const std::vector<Point>& vertices, Point p) {
    bool inside = false;
    const std::size_t n = vertices.size();
    // j trails i by one and starts at the last vertex, so the first edge is the closing one. With
    // no vertices the loop never runs and the answer is false.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = vertices[j];
        const Point b = vertices[i];
        const double c = b.x - a.x, e = b.y - a.y;
        const double length = c * c + e * e;
        // A zero-length edge gives cross 0 and t 0 for any p, so without this skip every point
        // would count as lying on it.
        if (length < 1e-18) continue;
        const double cross = c * (p.y - a.y) - e * (p.x - a.x);
        // cross is the edge length times the distance of p from the edge's line. t then places p
        // along the edge, from 0 at a to length at b, so points on the line beyond either end are
        // not taken as edge hits.
        if (std::abs(cross) <= edgeTolerance) {
            const double t = (p.x - a.x) * c + (p.y - a.y) * e;
            if (t >= -edgeTolerance && t <= length + edgeTolerance) return true;
        }
        // Even-odd rule: each edge crossed by a ray from p towards larger x flips the result. The
        // strict comparison on both ends counts a vertex level with p once for two edges passing
        // through it, and also skips horizontal edges, so e is not 0 in the division. In the unit
        // square, (0.5, 0.5) crosses only the right side and is inside.
        if ((p.y < a.y) != (p.y < b.y) && p.x < a.x + c * (p.y - a.y) / e) inside = !inside;
    }
    return inside;
}

}  // namespace

std::string_view customZoneShapeName(CustomZoneShape shape) { return enumName(shapeNames, shape); }

std::string_view customZoneRoleName(CustomZoneRole role) { return enumName(roleNames, role); }

CustomTargetZone CustomTargetZone::fromJson(const Json& value) {
    if (!value.is_object()) fail();
    CustomTargetZone zone;

    const Json& name = member(value, "name");
    if (!name.is_string()) fail();
    const auto& storedName = name.get_ref<const std::string&>();
    zone.name = trimmedText(storedName);
    // The limit applies to the text before trimming: 79 letters with two spaces in front make 81
    // units and are refused. A name that trims to nothing is refused too.
    if (utf16Length(storedName) > maximumNameUnits || zone.name.empty()) fail();

    const auto points = jsonInteger(member(value, "points"));
    if (!points || *points < -pointsLimit || *points > pointsLimit) fail();
    zone.points = static_cast<int>(*points);

    const Json& bounds = member(value, "bounds");
    if (!bounds.is_array() || bounds.size() != 4) fail();
    zone.bounds = {fraction(bounds[0]), fraction(bounds[1]), fraction(bounds[2]), fraction(bounds[3])};
    // Keeps the half sides that contains divides by away from 0.
    if (zone.bounds.width() < minimumSide || zone.bounds.height() < minimumSide) fail();

    zone.role = named<CustomZoneRole>(roleNames, member(value, "role"));
    // Zero is refused as well: a no-shoot zone must cost points. The other roles accept either
    // sign.
    if (zone.role == CustomZoneRole::noShoot && zone.points >= 0) fail();

    zone.shape = named<CustomZoneShape>(shapeNames, member(value, "shape"));
    // Vertices given for another shape are ignored and stay empty, so toJson does not write them
    // back.
    if (zone.shape == CustomZoneShape::polygon) {
        zone.vertices = readVertices(member(value, "vertices"));
        checkPolygon(zone.vertices, zone.bounds);
    }
    return zone;
}

Json CustomTargetZone::toJson() const {
    Json json = Json::object();
    json["name"] = name;
    json["shape"] = customZoneShapeName(shape);
    json["role"] = customZoneRoleName(role);
    json["points"] = points;
    json["bounds"] = Json::array({bounds.left, bounds.top, bounds.right, bounds.bottom});
    if (shape == CustomZoneShape::polygon) {
        Json list = Json::array();
        for (const Point& v : vertices) list.push_back(Json::array({v.x, v.y}));
        json["vertices"] = std::move(list);
    }
    return json;
}

CustomTargetZone CustomTargetZone::copyWith(std::optional<std::string> newName, std::optional<int> newPoints,
                                            std::optional<CustomZoneRole> newRole) const {
    // The new values are taken unchecked, so the caller keeps the rules fromJson enforces, such as
    // a trimmed name and points below 0 for a no-shoot zone.
    CustomTargetZone zone = *this;
    if (newName) zone.name = std::move(*newName);
    if (newPoints) zone.points = *newPoints;
    if (newRole) zone.role = *newRole;
    return zone;
}

bool CustomTargetZone::contains(Point p) const {
    // Comparisons with NaN are false, so without this test a NaN point would pass the bounds check
    // and count as inside a rectangle.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (shape == CustomZoneShape::polygon) return polygonContains(vertices, p);
    if (p.x < bounds.left - edgeTolerance || p.x > bounds.right + edgeTolerance || p.y < bounds.top - edgeTolerance ||
        p.y > bounds.bottom + edgeTolerance) {
        return false;
    }
    if (shape == CustomZoneShape::rectangle) return true;
    // Scales the ellipse to a unit circle. With bounds 0.2, 0.1, 0.6, 0.3, the point (0.5, 0.25)
    // gives 0.5 and 0.5, a sum of 0.5, inside; the corner (0.6, 0.3) gives 1 + 1 = 2, outside.
    const Point c = bounds.centre();
    const double dx = (p.x - c.x) / (bounds.width() / 2);
    const double dy = (p.y - c.y) / (bounds.height() / 2);
    return dx * dx + dy * dy <= 1.000000001;
}

Rect CustomTargetZone::polygonBounds(const std::vector<Point>& vertices) {
    if (vertices.empty()) return {};
    // Starts from a real vertex, because a box starting at zero would always stretch to the
    // picture's corner.
    Rect box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (const Point& v : vertices) {
        box.left = std::min(box.left, v.x);
        box.top = std::min(box.top, v.y);
        box.right = std::max(box.right, v.x);
        box.bottom = std::max(box.bottom, v.y);
    }
    return box;
}

}  // namespace tarvona
