#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/stage_configuration.h"

namespace tarvona {

// Stages are known by their names, compared without regard to letter case.

// Some stage of stages has name, ignoring letter case.
bool stageNameTaken(std::string_view name, const std::vector<StageConfiguration>& stages);

// The name under which an imported stage is first offered: its own name while no
// stage has it, else the name followed by " (import N)" with the first N from 2
// that no stage has.
std::string proposedImportedStageName(const std::string& name, const std::vector<StageConfiguration>& stages);

// The name under which the builder's stage is saved: name while no stage has it,
// else name followed by " (N)" with the first N from 2 that no stage has.
std::string proposedSavedStageName(const std::string& name, const std::vector<StageConfiguration>& stages);

}  // namespace tarvona
