// A stored stage or background, and the whole stage file: the record readers
// either refuse the object with their own errors or build a record that is
// written and read back unchanged; the stage file either gives no lists or lists
// whose written file reads back to the same lists.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/stage_distances.h"
#include "app/stage/core/stage_file.h"
#include "app/stage/core/stage_record_type_error.h"
#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/scene_target_motion.h"

namespace {

using namespace tarvona;

void checkStageRecords(const Json& json) {
    try {
        const StageConfiguration stage = StageConfiguration::fromJson(json);
        if (!(StageConfiguration::fromJson(stage.toJson()) == stage)) __builtin_trap();
        if (stage.toJson().size() != 44) __builtin_trap();
    } catch (const StageRecordTypeError&) {
    } catch (const SceneTargetMotionFormatError&) {
    } catch (const CustomTargetFormatError&) {
    }
    try {
        const StageBackground background = StageBackground::fromJson(json);
        if (!(StageBackground::fromJson(background.toJson()) == background)) __builtin_trap();
    } catch (const StageRecordTypeError&) {
    }
}

// The lists of a file, written again: what the program itself writes reads back
// to the same lists and the same text.
struct WrittenLists {
    StoredStageLists lists;
    std::string text;
};

std::optional<WrittenLists> readAndWrite(std::string_view text, const StageFileBasis& basis) {
    StoredStageLists read = decodeStageFile(text, basis);
    if (read.stages.has_value() != read.backgrounds.has_value()) std::abort();
    if (!read.stages) return std::nullopt;
    if (read.damaged) std::abort();
    for (const StageConfiguration& stage : *read.stages) {
        if (!stage.isValidFor(*read.backgrounds, basis.distances)) std::abort();
    }
    const std::span<const TargetTypeDefinition> types =
        read.targetTypes ? std::span<const TargetTypeDefinition>(*read.targetTypes) : basis.targetTypes;
    std::string written = encodeStageFile(*read.backgrounds, types, *read.stages);
    return WrittenLists{std::move(read), std::move(written)};
}

void checkStageFile(std::string_view text) {
    const std::vector<TargetTypeDefinition> builtInTypes(builtInTargetTypes().begin(), builtInTargetTypes().end());
    const std::vector<double> distances(distanceCatalogue().begin(), distanceCatalogue().end());
    const StageFileBasis basis{builtInTypes, distances, nullptr};
    // A foreign file may hold entries the writer leaves out (a background marked
    // as an asset): the first write settles them.
    const auto first = readAndWrite(text, basis);
    if (!first) return;
    const auto second = readAndWrite(first->text, basis);
    if (!second) std::abort();
    const auto third = readAndWrite(second->text, basis);
    if (!third || third->text != second->text || *third->lists.stages != *second->lists.stages ||
        *third->lists.backgrounds != *second->lists.backgrounds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto json = parseJson(text); json && json->is_object()) checkStageRecords(*json);
    checkStageFile(text);
    return 0;
}
