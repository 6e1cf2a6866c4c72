/*
 * Builds the distance table on the first call and returns that same array afterwards.
 */
#include "app/stage/core/stage_distances.h"

namespace tarvona {

const std::array<double, 27>& distanceCatalogue() {
    static const std::array<double, 27> distances = [] {
        std::array<double, 27> metres{};
        // Stops before the last slot: i = 25 gives 30 m.
        for (std::size_t i = 0; i + 1 < metres.size(); ++i) metres[i] = 5.0 + double(i);
        metres.back() = 3.0;
        return metres;
    }();
    return distances;
}

}  // namespace tarvona
