/*
 * Converts between slider positions and values by linear steps, giving the minimum or position 0
 * when there are none. From 0 to 2 in 8 divisions, 0.6 is 2.4 steps, so position 2.
 */
#include "app/ui/core/slider_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/checked_convert.h"

namespace tarvona {

double SliderScale::valueAt(int position) const {
    if (divisions <= 0) return minimum;
    const int clamped = std::clamp(position, 0, divisions);
    // Returns the end exactly, without rounding error.
    if (clamped == divisions) return maximum;
    return minimum + (maximum - minimum) * clamped / divisions;
}

int SliderScale::positionOf(double value) const {
    if (divisions <= 0 || !(maximum > minimum)) return 0;
    const double steps = (value - minimum) / (maximum - minimum) * divisions;
    if (std::isnan(steps)) return 0;
    return clampRound<int>(std::clamp(steps, 0.0, double(divisions)));
}

}  // namespace tarvona
