#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/stage/core/stage_target_instance.h"
#include "app/stage/core/target_type_definition.h"

namespace tarvona {

// Which of a run's targets are shown, and which a reactive stage presents
// first. Indexes refer to the run's target list; an index outside it is never
// shown and counts as a hard obstacle.

// The run's state that decides the shown targets.
struct RunTargetState {
    std::string reactionMode = "standard";  // of the active stage
    bool timedTargets = false;
    bool autoRepeat = false;
    bool running = false;  // a run is armed
    bool live = false;     // the run clock runs
    std::set<int> clearedTargets;
    std::set<int> activeReactiveTargets;
    bool hasShots = false;
};

// The indexes shown at run time t, in order. Before a run is armed the first
// target stands when nothing else would (so the stage is never empty), but an
// empty target list shows nothing.
std::vector<int> visibleTargetIndexesForElapsed(const RunTargetState& state,
                                               const std::vector<StageTargetInstance>& targets, double t);

// Outside the list, or a target whose type only stops bullets.
bool targetIndexIsHardObstacle(std::int64_t index, const std::vector<StageTargetInstance>& targets,
                               const std::vector<TargetTypeDefinition>& targetTypes);

// The targets a reactive stage presents at a run's start: none in "standard",
// all in "hideOnHit", else the first target that is no hard obstacle ({0} when
// all are, none for an empty list).
std::set<int> initialReactiveTargets(const std::string& reactionMode,
                                     const std::vector<StageTargetInstance>& targets,
                                     const std::vector<TargetTypeDefinition>& targetTypes);

}  // namespace tarvona
