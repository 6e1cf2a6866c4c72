#pragma once

#include <memory>
#include <vector>

#include "app/stage/core/stage_configuration.h"

namespace tarvona {

// A stage list handed to views without copying it: its owner keeps one list
// object for as long as its stages are unchanged, so a view tells an unchanged
// list by its identity first. A null list reads as an empty one.
using SharedStageList = std::shared_ptr<const std::vector<StageConfiguration>>;

// The stages of a shared list (none for a null list).
const std::vector<StageConfiguration>& stagesOf(const SharedStageList& list);
// Equal lists: the same object, or lists of equal stages.
bool sameStages(const SharedStageList& a, const SharedStageList& b);

}  // namespace tarvona
