#pragma once

#include <string>

namespace tarvona {

// What one shot scored. An immutable value.
struct ShotScoreResult {
    int points = 0;     // may be negative
    std::string name;   // the zone text shown for the shot
    bool hit = false;   // the shot counts as a hit
    bool noShoot = false;   // a no-shoot zone of a custom target took it
    bool obstacle = false;  // an obstacle took it: an obstacle target or an obstacle zone of a custom one

    // 0 points, "MISS", no flag set.
    static ShotScoreResult miss() { return {0, "MISS", false, false, false}; }

    friend bool operator==(const ShotScoreResult&, const ShotScoreResult&) = default;
};

}  // namespace tarvona
