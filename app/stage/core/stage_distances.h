#pragma once

#include <array>

namespace tarvona {

// The shooting distances in metres by distance index: index i holds 5 + i m for
// 0..25 (index 10 is the default 15 m) and index 26 holds 3 m, added last so that
// stored indexes keep their distances.
const std::array<double, 27>& distanceCatalogue();

}  // namespace tarvona
