/*
 * Finds the centre of a marker and sharpens its corners to fractions of a pixel. Refinement takes
 * rough corners, scans brightness profiles across each side, fits a line through the edges found
 * and crosses neighbouring lines to get new corners. The centre is the crossing of the diagonals,
 * which stays the image of the square's centre under perspective, unlike the mean of the corners.
 * A step that lacks clear evidence gives nothing, and refinement then gives no corners at all
 * rather than a partly refined set.
 */
#include "host/calibration/core/marker_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvona::host {

namespace {

// Our markers are version 2 or larger, so a side spans at least 25 modules;
// side / 25 is an upper bound of the module size.
constexpr double modulesPerSide = 25.0;
// Profiles are read four times per pixel along the normal, and the edge is then interpolated
// between two readings.
constexpr double profileStepPixels = 0.25;
constexpr double sampleSpacingPixels = 0.75;
constexpr double minimumContrast = 30.0;  // luma levels between margin and module

// The weights sum to 1024, so white gives exactly 255.
double lumaAt(const BgraFrame& frame, int x, int y) {
    const std::uint8_t* p = frame.pixel(x, y);
    return (306.0 * p[2] + 601.0 * p[1] + 117.0 * p[0]) / 1024.0;
}

// Bilinear luma at a point in pixel coordinates (pixel centres at i + 0.5).
double lumaAt(const BgraFrame& frame, double x, double y) {
    // The half-pixel shift makes a pixel centre return that pixel alone: x = 10.5 gives u = 10 and
    // fx = 0. Clamping lets profiles run past the frame's edge, where they repeat the border
    // pixels.
    const double u = std::clamp(x - 0.5, 0.0, frame.width - 1.0);
    const double v = std::clamp(y - 0.5, 0.0, frame.height - 1.0);
    const int x0 = static_cast<int>(u);
    const int y0 = static_cast<int>(v);
    const int x1 = std::min(x0 + 1, frame.width - 1);
    const int y1 = std::min(y0 + 1, frame.height - 1);
    const double fx = u - x0;
    const double fy = v - y0;
    // The integer arguments select the single-pixel overload above; doubles here would call this
    // function again.
    const double top = lumaAt(frame, x0, y0) * (1 - fx) + lumaAt(frame, x1, y0) * fx;
    const double bottom = lumaAt(frame, x0, y1) * (1 - fx) + lumaAt(frame, x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// One edge found on a side, in the side's own coordinates: t is a fraction of its length, s is in
// pixels.
struct EdgePoint {
    double t;  // 0..1 along the side
    double s;  // offset of the edge along the outward normal, pixels
};

// A fitted side in the same mixed units, so slope is the pixel drift over the whole side, not per
// pixel.
struct Line {
    double offset = 0;  // s at t = 0
    double slope = 0;   // change of s from t = 0 to t = 1
    double at(double t) const { return offset + slope * t; }
};

// Where the light margin turns into a dark module, scanning inward along the
// outward normal through base; nothing when the profile shows no clear edge.
std::optional<double> edgeOffset(const BgraFrame& frame, PixelPoint base, PixelPoint normal, double module,
                                 std::vector<double>& profile) {
    // The scan runs from 1.2 modules outside the rough side to about as far inside. A module of 2
    // pixels gives a reach of 2.4 and 19 steps, from s = 2.4 down to -2.35.
    const double reach = 1.2 * module;
    const int steps = static_cast<int>(2 * reach / profileStepPixels);
    profile.resize(static_cast<std::size_t>(steps) + 1);
    double light = 0;
    double dark = 255;
    for (int i = 0; i <= steps; ++i) {
        const double s = reach - i * profileStepPixels;
        const double value = lumaAt(frame, base.x + s * normal.x, base.y + s * normal.y);
        profile[static_cast<std::size_t>(i)] = value;
        // The margin's level comes from the outer part alone, so light modules inside the code
        // cannot stand in for a missing margin.
        if (s >= 0.4 * module) light = std::max(light, value);
        if (s <= 0.4 * module) dark = std::min(dark, value);
    }
    if (light - dark < minimumContrast) return std::nullopt;
    const double threshold = (light + dark) / 2;
    // The scan has to start in the light. This also ensures that before is at least the threshold
    // at the first crossing below, so before - after is positive.
    if (profile[0] < threshold) return std::nullopt;
    for (int i = 1; i <= steps; ++i) {
        const double before = profile[static_cast<std::size_t>(i) - 1];
        const double after = profile[static_cast<std::size_t>(i)];
        if (after < threshold) {
            // Linear interpolation between the two readings: 200 then 100 with a threshold of 150
            // gives 0.5, half a step past reading i - 1.
            const double fraction = (before - threshold) / (before - after);
            return reach - (i - 1 + fraction) * profileStepPixels;
        }
    }
    return std::nullopt;
}

// Ordinary least squares of s over t, using the points within tolerance of the line around. used
// receives their number even when no line results.
std::optional<Line> leastSquares(const std::vector<EdgePoint>& points, const Line& around, double tolerance,
                                 std::size_t& used) {
    double n = 0, st = 0, ss = 0, stt = 0, sts = 0;
    for (const EdgePoint& p : points) {
        if (std::abs(p.s - around.at(p.t)) > tolerance) continue;
        n += 1;
        st += p.t;
        ss += p.s;
        stt += p.t * p.t;
        sts += p.t * p.s;
    }
    used = static_cast<std::size_t>(n);
    // det is zero when the points share one t, which leaves the slope undetermined.
    const double det = n * stt - st * st;
    if (n < 2 || std::abs(det) < 1e-12) return std::nullopt;
    const double slope = (n * sts - st * ss) / det;
    return Line{(ss - slope * st) / n, slope};
}

// The code's edge along one side. Edges of light modules on the border lie a
// module or more inside the true side, never outside it, so the side is the
// line that many edges lie on and few lie beyond.
std::optional<Line> fitSide(const std::vector<EdgePoint>& points, double tolerance) {
    // At least six edges and a fifth of all edges found must agree: 100 points need 20, while 20
    // points still need 6.
    const std::size_t minimumSupport = std::max<std::size_t>(6, points.size() / 5);
    if (points.size() < minimumSupport) return std::nullopt;

    // At most 24 points spread evenly over the list form the candidate lines, which bounds the
    // work at 276 pairs. With 100 points the picks are indices 0, 4, 8 and so on up to 95.
    const std::size_t picks = std::min<std::size_t>(points.size(), 24);
    std::optional<Line> best;
    long bestScore = 0;
    for (std::size_t a = 0; a < picks; ++a) {
        const EdgePoint& p = points[a * points.size() / picks];
        for (std::size_t b = a + 1; b < picks; ++b) {
            const EdgePoint& q = points[b * points.size() / picks];
            // Points arrive in ascending t, so this difference is not negative. A short baseline
            // would magnify the noise in s into a wild slope, and equal t would divide by zero.
            if (q.t - p.t < 0.15) continue;
            const double slope = (q.s - p.s) / (q.t - p.t);
            const Line candidate{p.s - slope * p.t, slope};
            long support = 0;
            long beyond = 0;
            for (const EdgePoint& e : points) {
                const double residual = e.s - candidate.at(e.t);
                if (std::abs(residual) <= tolerance) ++support;
                else if (residual > 0) ++beyond;
            }
            // A point outside the line costs two supporters. A line with 40 on it and 5 beyond
            // scores 30 and beats one with 45 on it and 10 beyond, which scores 25; this keeps the
            // fit from settling on light modules' edges further in.
            const long score = support - 2 * beyond;
            if (support >= static_cast<long>(minimumSupport) && (!best || score > bestScore)) {
                best = candidate;
                bestScore = score;
            }
        }
    }
    if (!best) return std::nullopt;
    std::size_t used = 0;
    // The first round replaces the two-point line by a fit to its supporters; the second picks the
    // supporters again around that better line. used then holds the count of the last round, which
    // must still reach the minimum.
    for (int round = 0; round < 2; ++round) {
        const auto refined = leastSquares(points, *best, tolerance, used);
        if (!refined) return std::nullopt;
        best = refined;
    }
    if (used < minimumSupport) return std::nullopt;
    return best;
}

// Solves a + t * da = b + u * db for t. The lines are unbounded, so the crossing may lie beyond
// the ends of either direction vector, as it does when a corner moves outwards.
std::optional<PixelPoint> crossing(PixelPoint a, PixelPoint da, PixelPoint b, PixelPoint db) {
    const double det = da.x * db.y - da.y * db.x;
    if (std::abs(det) < 1e-12) return std::nullopt;
    const double t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / det;
    return PixelPoint{a.x + t * da.x, a.y + t * da.y};
}

}  // namespace

// Solves for the point on the first diagonal, with t as the fraction of the way from top left to
// bottom right. The unit square gives det = 2 and t = 0.5, hence (0.5, 0.5).
std::optional<NormalisedPoint> diagonalCrossing(const std::array<NormalisedPoint, 4>& corners) {
    const NormalisedPoint& tl = corners[0];
    const NormalisedPoint& tr = corners[1];
    const NormalisedPoint& br = corners[2];
    const NormalisedPoint& bl = corners[3];
    const double d1x = br.x - tl.x, d1y = br.y - tl.y;
    const double d2x = bl.x - tr.x, d2y = bl.y - tr.y;
    const double det = d1x * d2y - d1y * d2x;
    if (std::abs(det) <= 1e-10) return std::nullopt;
    const double t = ((tr.x - tl.x) * d2y - (tr.y - tl.y) * d2x) / det;
    return NormalisedPoint{d1x * t + tl.x, d1y * t + tl.y};
}

std::optional<NormalisedPoint> markerCentre(const MarkerCorners& corners, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    std::array<NormalisedPoint, 4> normalised;
    for (std::size_t i = 0; i < 4; ++i) {
        normalised[i] = normalisedCameraPoint(corners[i], width, height);
    }
    return diagonalCrossing(normalised);
}

// Handles the sides one by one and crosses them at the end, because each corner needs two fitted
// sides.
std::optional<MarkerCorners> refineMarkerCorners(const BgraFrame& frame, const MarkerCorners& rough) {
    if (!frame.isReadable()) return std::nullopt;
    PixelPoint centroid;
    double perimeter = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        centroid.x += rough[i].x / 4;
        centroid.y += rough[i].y / 4;
        perimeter += std::hypot(rough[(i + 1) % 4].x - rough[i].x, rough[(i + 1) % 4].y - rough[i].y);
    }
    // The mean side over 25: a perimeter of 400 pixels gives sides of 100 and a module of 4. Below
    // one pixel per module the profiles could not tell margin from module.
    const double module = perimeter / 4 / modulesPerSide;
    if (module < 1.0) return std::nullopt;
    // A fifth of a module but no less than half a pixel: 0.8 for a module of 4, 0.5 for a module
    // of 2.
    const double tolerance = std::max(0.2 * module, 0.5);

    // Each side as a point and a direction in pixels.
    std::array<PixelPoint, 4> origins;
    std::array<PixelPoint, 4> directions;
    std::vector<EdgePoint> points;
    std::vector<double> profile;
    for (std::size_t k = 0; k < 4; ++k) {
        const PixelPoint a = rough[k];
        const PixelPoint b = rough[(k + 1) % 4];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length < 1.0) return std::nullopt;
        PixelPoint normal{(b.y - a.y) / length, -(b.x - a.x) / length};
        const PixelPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // The perpendicular is turned away from the centroid, so the corners may run either way
        // round. An inward normal would make the scan start inside the code.
        if (normal.x * (middle.x - centroid.x) + normal.y * (middle.y - centroid.y) < 0) {
            normal = {-normal.x, -normal.y};
        }
        points.clear();
        const int samples = static_cast<int>(length / sampleSpacingPixels);
        for (int i = 0; i <= samples; ++i) {
            // Samples cover 3 % to 97 % of the side, since profiles right at a rough corner could
            // miss the code or run along the neighbouring side.
            const double t = 0.03 + 0.94 * i / std::max(samples, 1);
            const PixelPoint base{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            if (const auto s = edgeOffset(frame, base, normal, module, profile)) points.push_back({t, *s});
        }
        const auto side = fitSide(points, tolerance);
        if (!side) return std::nullopt;
        // The fitted offsets at t = 0 and t = 1 shift both rough ends along the normal, which
        // turns the side back into frame pixels.
        origins[k] = {a.x + side->offset * normal.x, a.y + side->offset * normal.y};
        const PixelPoint end{b.x + side->at(1) * normal.x, b.y + side->at(1) * normal.y};
        directions[k] = {end.x - origins[k].x, end.y - origins[k].y};
    }

    MarkerCorners refined;
    for (std::size_t k = 0; k < 4; ++k) {
        // Side k runs from corner k to corner k + 1, so corner k lies on sides k - 1 and k; for
        // corner 0 the previous side is 3.
        const std::size_t previous = (k + 3) % 4;
        const auto corner = crossing(origins[previous], directions[previous], origins[k], directions[k]);
        // A corner that moved by more than a module means that a line settled on something other
        // than the code's border.
        if (!corner || std::hypot(corner->x - rough[k].x, corner->y - rough[k].y) > module) return std::nullopt;
        refined[k] = *corner;
    }
    return refined;
}

}  // namespace tarvona::host
