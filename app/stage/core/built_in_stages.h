#pragma once

#include <vector>

#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/stage_target_instance.h"

namespace tarvona {

// The nineteen built-in stages, "IPSC Short" first and "Vehicle Escape" last,
// marked builtIn. The home's stage list starts with them and appends the user's.
const std::vector<StageConfiguration>& builtInStages();

// The targets the home's builder starts with: one target of type 0 at 15 m.
std::vector<StageTargetInstance> initialBuilderTargets();

}  // namespace tarvona
