#pragma once

#include <algorithm>

namespace tarvona {

// The smooth step t² (3 − 2t) of t clamped to 0..1: starts and ends at rest. The
// easing of the drills' moving targets and of the field course's travel.
inline double smooth(double t) {
    const double x = std::clamp(t, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

}  // namespace tarvona
