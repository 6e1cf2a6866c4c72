// The stage file's records: a target type (with its hit boxes and custom rules)
// and a target's motion path. Each either refuses the object with its own error
// or reads a record that writes back to the same record.
#include <cstdlib>

#include "app/stage/core/stage_record_type_error.h"
#include "app/stage/core/target_type_definition.h"
#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/scene_target_motion.h"
#include "fuzz/support/fuzz_bytes.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = parseJson(fuzzing::asText(data, size));
    if (!json || !json->is_object()) return 0;
    try {
        const TargetTypeDefinition type = TargetTypeDefinition::fromJson(*json);
        if (TargetTypeDefinition::fromJson(type.toJson()) != type) std::abort();
    } catch (const StageRecordTypeError&) {
    } catch (const CustomTargetFormatError&) {
    }
    const auto motion = json->find("motion");
    if (motion == json->end()) return 0;
    try {
        const SceneTargetMotion path = SceneTargetMotion::fromJson(*motion);
        if (SceneTargetMotion::fromJson(path.toJson()) != path) std::abort();
    } catch (const SceneTargetMotionFormatError&) {
    }
    return 0;
}
