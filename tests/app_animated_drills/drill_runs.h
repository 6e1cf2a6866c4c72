#pragma once

#include "app/animated_drills/drill_model.h"

namespace tarvona::testing {

// Settings without the voice and without random draws: the panels in their plain
// order, the commanded panel and the lane following the round.
inline DrillSettings quiet(DrillSettings settings = {}) {
    settings.voice = false;
    settings.random = false;
    return settings;
}

// A training run (not the demonstration) right after its start signal.
inline void startRun(DrillModel& model) {
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
}

}  // namespace tarvona::testing
