#include "app/stage/core/stage_names.h"

#include <algorithm>

#include "engine/core/letter_case.h"

namespace tarvona {

bool stageNameTaken(std::string_view name, const std::vector<StageConfiguration>& stages) {
    const std::string folded = foldedText(name);
    return std::any_of(stages.begin(), stages.end(),
                       [&folded](const StageConfiguration& stage) { return foldedText(stage.name) == folded; });
}

namespace {

// name, else name + opening + N + ")" with the first N from 2 that no stage has.
std::string firstFreeName(const std::string& name, const char* opening,
                          const std::vector<StageConfiguration>& stages) {
    std::string proposal = name;
    // Each try takes a number no stage had, so at most stages.size() + 1 tries are needed.
    for (std::size_t number = 2; stageNameTaken(proposal, stages); ++number) {
        proposal = name + opening + std::to_string(number) + ")";
    }
    return proposal;
}

}  // namespace

std::string proposedImportedStageName(const std::string& name, const std::vector<StageConfiguration>& stages) {
    return firstFreeName(name, " (import ", stages);
}

std::string proposedSavedStageName(const std::string& name, const std::vector<StageConfiguration>& stages) {
    return firstFreeName(name, " (", stages);
}

}  // namespace tarvona
