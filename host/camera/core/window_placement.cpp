/*
 * Compares two window placements with a tolerance for small coordinate differences.
 */
#include "host/camera/core/window_placement.h"

#include <cmath>

namespace tarvona::host {

bool windowChanged(const WindowPlacement& mapped, const WindowPlacement& current) {
    // Exactly 0.5 is no move; the negated test makes NaN count as one.
    const auto moved = [](double a, double b) { return !(std::fabs(a - b) <= 0.5); };
    if (moved(mapped.x, current.x) || moved(mapped.y, current.y) || moved(mapped.width, current.width) ||
        moved(mapped.height, current.height)) {
        return true;
    }
    return mapped.screen && current.screen && *mapped.screen != *current.screen;
}

}  // namespace tarvona::host
