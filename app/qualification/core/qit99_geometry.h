#pragma once

#include "app/stage/core/plane_geometry.h"
#include "app/stage/core/target_path.h"
#include "app/training/core/timer_settings.h"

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

    // The board's rectangle on a scene in pixels, at its true size for a shooter
    // at the settings' distance from a picture of the settings' width, when the
    // board stands distanceMeters away: centred on the scene, 0.5842 m wide and
    // 0.889 m high at (scene width / image width) × (shooter distance /
    // distanceMeters) pixels per metre.
    static Rect board(Size scene, const TrainingTimerSettings& settings, double distanceMeters);
    // Whether that board clears the course screen's chrome: the top bar (90 px),
    // the control panel (125 px at the bottom) and the side cards (245 px each
    // side). False when any side is not a number.
    static bool fits(Size scene, const TrainingTimerSettings& settings, double distanceMeters);
};

}  // namespace tarvona
