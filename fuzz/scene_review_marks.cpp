// The review marks file, "scene_review_marks.json": a JSON list of marks. Its
// marks set the favourite flag of every stage; each "saved:" mark also names a
// stored stage (a built-in one renamed, at most four) in a stage file read with
// these marks, so that marks and names of any text meet the stage file's reader.
// A stored stage the reader keeps after the built-in ones is a favourite exactly
// when its mark is there.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/stage_distances.h"
#include "app/stage/core/stage_file.h"
#include "fuzz/support/fuzz_bytes.h"

using namespace tarvona;

namespace {

std::vector<StageConfiguration> stagesNamedByMarks(const std::set<std::string>& marks) {
    std::vector<StageConfiguration> stages = builtInStages();
    for (const std::string& mark : marks) {
        if (!mark.starts_with("saved:") || stages.size() == builtInStages().size() + 4) continue;
        StageConfiguration stage = builtInStages().front();
        stage.name = mark.substr(6);
        stages.push_back(std::move(stage));
    }
    return stages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::set<std::string>> marks = decodeReviewMarks(fuzzing::asText(data, size));
    if (!marks) return 0;

    std::vector<StageConfiguration> marked = builtInStages();
    markFavorites(marked, *marks);
    for (const StageConfiguration& stage : marked) {
        if (stage.favorite != marks->contains(favoriteKey(stage.name))) std::abort();
    }

    const std::vector<TargetTypeDefinition> types(builtInTargetTypes().begin(), builtInTargetTypes().end());
    const std::vector<double> distances(distanceCatalogue().begin(), distanceCatalogue().end());
    const std::string file = encodeStageFile(builtInBackgrounds(), types, stagesNamedByMarks(*marks));
    const StoredStageLists read = decodeStageFile(file, {types, distances, &*marks});
    // A name the reader refuses (one the stage editor would not take) drops the list.
    if (!read.stages) return 0;
    for (std::size_t i = builtInStages().size(); i < read.stages->size(); ++i) {
        const StageConfiguration& stage = (*read.stages)[i];
        if (stage.favorite != marks->contains(favoriteKey(stage.name))) std::abort();
    }
    return 0;
}
