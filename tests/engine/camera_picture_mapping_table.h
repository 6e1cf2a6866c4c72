#pragma once

// The edges of the camera-to-picture mapping as one table that the
// engine's, the host's and the application's tests all hold their mapping to.
//
// Before engine/core/camera_picture_mapping.h the model was written twice: the
// host's NativeScreenMapping and the application's ScreenMapping. Each row was
// run through both old implementations. The application's old results equal the
// kept ones in every row, bit for bit; so did the host's on a sweep of four
// million random points and mappings, except in the rows marked hostBefore:
//   - |w| exactly 1e-9: the host refused the point (it tested |w| <= 1e-9), the
//     application mapped it. The model refuses only |w| < 1e-9 (or w not
//     finite, or 0), and the host applies the same guard as the application
//     when it confines detection. Kept: mapped.
//   - unbounded, y not finite (overflow, inf − inf): the host's transform gave
//     the point with y infinite or NaN (it checked x alone), the application
//     gave none. The model gives none when either coordinate is not finite.
//     Kept: none. (The host's callers of transform refused such points themselves.)
// A mapping whose h does not hold nine values maps nothing; the host could not
// make one at all (NativeScreenMapping::make refuses it), as before.

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/normalised_point.h"

namespace tarvona::testing {

struct OldHostResult {
    std::optional<NormalisedPoint> bounded;
    std::optional<NormalisedPoint> unbounded;
};

struct MappingEdge {
    const char* name;
    std::vector<double> h;
    double radial;
    double aspect;
    NormalisedPoint camera;
    std::optional<NormalisedPoint> bounded;    // kept: map with bounded true
    std::optional<NormalisedPoint> unbounded;  // kept: map with bounded false
    std::optional<OldHostResult> hostBefore;   // what the old host gave, where it differed
};

inline const std::vector<MappingEdge>& mappingEdges() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr std::nullopt_t none = std::nullopt;
    using P = NormalisedPoint;
    const std::vector<double> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double wide = 16.0 / 9;
    const double belowGuard = 9.9999999999999986e-10;  // the double just below 1e-9
    const double aboveGuard = 1.0000000000000003e-09;  // the double just above 1e-9
    static const std::vector<MappingEdge> edges{
        // The picture's edges: 0 and 1 are inside, the next double beyond is not.
        {"origin", identity, 0, wide, {0, 0}, P{0, 0}, P{0, 0}, {}},
        {"corner (1, 1)", identity, 0, wide, {1, 1}, P{1, 1}, P{1, 1}, {}},
        {"corner (1, 0)", identity, 0, wide, {1, 0}, P{1, 0}, P{1, 0}, {}},
        {"corner (0, 1)", identity, 0, wide, {0, 1}, P{0, 1}, P{0, 1}, {}},
        {"negative zero", identity, 0, wide, {-0.0, -0.0}, P{0, 0}, P{0, 0}, {}},
        {"one double past 1", identity, 0, wide, {1.0000000000000002, 0.5}, none, P{1.0000000000000002, 0.5}, {}},
        {"smallest double below 0", identity, 0, wide, {0.5, -4.9406564584124654e-324}, P{0.5, 0}, P{0.5, 0}, {}},
        {"x 1.0001", identity, 0, wide, {1.0001, 0.5}, none, P{1.0001, 0.5}, {}},
        {"y -0.0001", identity, 0, wide, {0.5, -0.0001}, none, P{0.5, -9.9999999999988987e-05}, {}},
        {"middle half, on its edge", {2, 0, -0.5, 0, 2, -0.5, 0, 0, 1}, 0, 1, {0.25, 0.25}, P{0, 0}, P{0, 0}, {}},
        {"middle half, outside", {2, 0, -0.5, 0, 2, -0.5, 0, 0, 1}, 0, 1, {0.2, 0.5}, none,
         P{-0.099999999999999978, 0.5}, {}},
        // The divisor guard: |w| < 1e-9 is refused, |w| = 1e-9 is mapped.
        {"w = 1e-9", {1e-9, 0, 0, 0, 1e-9, 0, 0, 0, 1e-9}, 0, 1, {0.5, 0.5}, P{0.5, 0.5}, P{0.5, 0.5},
         OldHostResult{none, none}},
        {"w = 1e-9 from h6 and h7", {0.5e-9, 0, 0, 0, 0.5e-9, 0, 1e-9, 1e-9, 0}, 0, 1, {0.5, 0.5}, P{0.25, 0.25},
         P{0.25, 0.25}, OldHostResult{none, none}},
        {"w = -1e-9", {-1e-9, 0, 0, 0, -1e-9, 0, 0, 0, -1e-9}, 0, 1, {0.5, 0.5}, P{0.5, 0.5}, P{0.5, 0.5},
         OldHostResult{none, none}},
        {"w = -1e-9, picture negative", {1e-9, 0, 0, 0, 1e-9, 0, 0, 0, -1e-9}, 0, 1, {0.5, 0.5}, none, P{-0.5, -0.5},
         OldHostResult{none, none}},
        {"w one double below 1e-9", {belowGuard, 0, 0, 0, belowGuard, 0, 0, 0, belowGuard}, 0, 1, {0.5, 0.5}, none,
         none, {}},
        {"w one double above 1e-9", {aboveGuard, 0, 0, 0, aboveGuard, 0, 0, 0, aboveGuard}, 0, 1, {0.5, 0.5},
         P{0.5, 0.5}, P{0.5, 0.5}, {}},
        {"w = 2e-9", {1e-9, 0, 0, 0, 1e-9, 0, 0, 0, 2e-9}, 0, 1, {0.5, 0.5}, P{0.25, 0.25}, P{0.25, 0.25}, {}},
        {"w = 0", {1, 0, 0, 0, 1, 0, 0, 0, 0}, 0, 1, {0.5, 0.5}, none, none, {}},
        {"w subnormal", {1, 0, 0, 0, 1, 0, 0, 0, 1e-320}, 0, 1, {0.5, 0.5}, none, none, {}},
        {"horizon, w = 0", {1, 0, 0, 0, 1, 0, 2, 0, -1}, 0, 1, {0.5, 0.5}, none, none, {}},
        {"horizon, w = 8e-10", {1, 0, 0, 0, 1, 0, 2, 0, -1}, 0, 1, {0.5 + 4e-10, 0.5}, none, none, {}},
        // A negative w is a divisor like any other.
        {"w negative (minus identity)", {-1, 0, 0, 0, -1, 0, 0, 0, -1}, 0, 1, {0.25, 0.75}, P{0.25, 0.75},
         P{0.25, 0.75}, {}},
        {"w negative, picture negative", {1, 0, 0, 0, 1, 0, 0, 0, -1}, 0, 1, {0.25, 0.75}, none, P{-0.25, -0.75}, {}},
        // Camera points and results that are not finite.
        {"x NaN", identity, 0, 1, {nan, 0.5}, none, none, {}},
        {"y NaN", identity, 0, 1, {0.5, nan}, none, none, {}},
        {"x infinite", identity, 0, 1, {infinity, 0.5}, none, none, {}},
        {"y minus infinity", identity, 0, 1, {0.5, -infinity}, none, none, {}},
        {"x NaN where x is ignored", {0, 0, 0.5, 0, 0, 0.5, 0, 0, 1}, 0, 1, {nan, 0.5}, none, none, {}},
        {"x overflows", {1e308, 1e308, 0, 0, 1, 0, 0, 0, 1}, 0, 1, {1, 1}, none, none, {}},
        {"y overflows", {1, 0, 0, 1e308, 1e308, 0, 0, 0, 1}, 0, 1, {1, 1}, none, none,
         OldHostResult{none, P{1, infinity}}},
        {"y is infinity minus infinity", {1, 0, 0, 1e308, -1e308, 0, 0, 0, 1}, 0, 1, {2, 2}, none, none,
         OldHostResult{none, P{2, nan}}},
        {"eight coefficients", {1, 0, 0, 0, 1, 0, 0, 0}, 0, 1, {0.5, 0.5}, none, none, {}},
        // The lens term at the limits ±0.3.
        {"radial 0.3, centre", identity, 0.3, wide, {0.5, 0.5}, P{0.5, 0.5}, P{0.5, 0.5}, {}},
        {"radial 0.3, corner (0, 0)", identity, 0.3, wide, {0, 0}, none, P{-0.624074074074074, -0.624074074074074},
         {}},
        {"radial 0.3, corner (1, 1)", identity, 0.3, wide, {1, 1}, none, P{1.624074074074074, 1.624074074074074}, {}},
        {"radial -0.3, corner (1, 1)", identity, -0.3, wide, {1, 1}, P{0.375925925925926, 0.375925925925926},
         P{0.375925925925926, 0.375925925925926}, {}},
        {"radial -0.3, corner (0, 0), 4:3", identity, -0.3, 4.0 / 3, {0, 0},
         P{0.41666666666666663, 0.41666666666666663}, P{0.41666666666666663, 0.41666666666666663}, {}},
        {"radial -0.3, edge (1, 0.5), 1:1", identity, -0.3, 1, {1, 0.5}, P{0.84999999999999998, 0.5},
         P{0.84999999999999998, 0.5}, {}},
        {"radial 0.3, (0.6, 0.4)", identity, 0.3, wide, {0.6, 0.4}, P{0.60499259259259253, 0.39500740740740742},
         P{0.60499259259259253, 0.39500740740740742}, {}},
        {"radial -0.3, (0.6, 0.4)", identity, -0.3, wide, {0.6, 0.4}, P{0.59500740740740743, 0.40499259259259263},
         P{0.59500740740740743, 0.40499259259259263}, {}},
        {"radial 0.2, aspect 2, (0.75, 0.5)", identity, 0.2, 2, {0.75, 0.5}, P{0.80000000000000004, 0.5},
         P{0.80000000000000004, 0.5}, {}},
        {"radial 0.3, tiny aspect", identity, 0.3, 1e-12, {0.9, 0.9}, P{0.97679999999999989, 0.9768},
         P{0.97679999999999989, 0.9768}, {}},
        {"h8 = 2", {2, 0, 0, 0, 2, 0, 0, 0, 2}, 0, 1, {0.3, 0.7}, P{0.29999999999999999, 0.69999999999999996},
         P{0.29999999999999999, 0.69999999999999996}, {}},
    };
    return edges;
}

}  // namespace tarvona::testing
