#pragma once

#include "app/stage/core/plane_geometry.h"
#include "app/stage/core/target_path.h"

namespace tarvona {

// The QIT-99 board: a portrait paper target 23 in wide and 35 in tall with a
// bottle-shaped scoring zone. Points of the board are fractions of it: x from the
// left edge over the width, y from the top edge over the height. Thread safe.
class Qit99Geometry {
public:
    Qit99Geometry() = delete;

    static constexpr double widthInches = 23;
    static constexpr double heightInches = 35;

    // The scoring zone, a new closed path in board fractions: a 6 in neck from
    // 2 in to 8 in below the top edge, shoulders widening to a 12 in body that
    // reaches down to 28 in, symmetric about the board's centre line.
    static TargetPath scoringPath();
    // Whether a board point scores: inside the zone, a point on its outline
    // included; false for a point that is not finite.
    static bool isScoring(Point point);
};

}  // namespace tarvona
