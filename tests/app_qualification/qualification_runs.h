#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "app/qualification/core/qualification_model.h"

namespace tarvona::testing {

inline constexpr Point zoneCentre{0.5, 0.5};  // in the body of the scoring zone
inline constexpr Point offZone{0.05, 0.9};    // on the paper, off the zone

// Shoots the stage under way: `hits` shots in the zone, then `misses` off it,
// 0.25 s apart, then lets its time run out.
inline void shootStage(QualificationModel& model, int hits, int misses = 0) {
    model.beginOnSignal();
    double t = 0;
    for (int i = 0; i < hits + misses; ++i) {
        model.advanceTo(t += 0.25);
        ASSERT_TRUE(model.shoot(i < hits ? zoneCentre : offZone, "mouse"));
    }
    model.advanceTo(model.stage().limit);
}

// A full course that scores `points` (even), with `extraShots` more shots in the first stage.
inline void shootCourse(QualificationModel& model, int points, int extraShots = 0) {
    int hitsLeft = points / 2;
    for (int stage = 0; stage < 10; ++stage) {
        const int rounds = model.stage().rounds;
        const int hits = std::min(rounds, hitsLeft);
        hitsLeft -= hits;
        shootStage(model, hits, rounds - hits + (stage == 0 ? extraShots : 0));
        model.nextStage();
    }
}

}  // namespace tarvona::testing
