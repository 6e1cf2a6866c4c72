// A stored stage or background: the readers either refuse the object with their
// own errors or build a record that is written and read back unchanged.
#include <cstdint>
#include <string_view>

#include "app/main/core/stage_background.h"
#include "app/main/core/stage_configuration.h"
#include "app/main/core/stage_record_type_error.h"
#include "app/training/core/custom_target_format_error.h"
#include "app/training/core/scene_target_motion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvona;
    const auto json = parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json || !json->is_object()) return 0;
    try {
        const StageConfiguration stage = StageConfiguration::fromJson(*json);
        if (!(StageConfiguration::fromJson(stage.toJson()) == stage)) __builtin_trap();
        if (stage.toJson().size() != 44) __builtin_trap();
    } catch (const StageRecordTypeError&) {
    } catch (const SceneTargetMotionFormatError&) {
    } catch (const CustomTargetFormatError&) {
    }
    try {
        const StageBackground background = StageBackground::fromJson(*json);
        if (!(StageBackground::fromJson(background.toJson()) == background)) __builtin_trap();
    } catch (const StageRecordTypeError&) {
    }
    return 0;
}
