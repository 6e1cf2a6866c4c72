#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/journeys/core/journey_kind.h"

namespace tarvona {

// Draws a whole number uniformly from 0 .. choices − 1.
using VariantDraw = std::function<int(int choices)>;

// A draw from a new generator seeded from the system's entropy.
int unseededDraw(int choices);

// What one reservation gives: the opening variant, or why none.
struct JourneyReservation {
    std::optional<int> variant;  // 0..2
    std::string error;

    static JourneyReservation failed(std::string error) { return {std::nullopt, std::move(error)}; }
};

// The opening variant of the next visit of a journey after the one the memory
// file holds for it: for a stored integer v, (v + 1 + r) mod 3 with r 0 or 1,
// so it differs from a stored 0..2; for any other value or none, 0..2 uniformly.
int nextOpeningVariant(const std::optional<long long>& stored, const VariantDraw& draw);

// One reservation, read to write: reads the memory file (a missing file is an
// empty object; anything but a JSON object fails and the file stays as it is),
// takes the kind's next opening variant, stores it under the kind's name (the
// other keys kept in their order, a new key last) and writes the file compact
// through file + ".tmp". Blocking; run it on the file queue.
JourneyReservation reserveOpeningVariant(const std::filesystem::path& file, JourneyKind kind, const VariantDraw& draw);

}  // namespace tarvona
