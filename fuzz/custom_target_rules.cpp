// The scoring rules of a picture target, as stage files and scene packages hold
// them: a format error or rules that write back to the same rules.
#include <cstdlib>

#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/custom_target_rules.h"
#include "fuzz/support/fuzz_bytes.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = parseJson(fuzzing::asText(data, size));
    if (!json) return 0;
    try {
        const CustomTargetRules rules = CustomTargetRules::fromJson(*json);
        if (CustomTargetRules::fromJson(rules.toJson()) != rules) std::abort();
        for (const Point p : {Point{0, 0}, Point{0.5, 0.5}, Point{1, 1}, Point{0.25, 0.75}}) rules.zoneAt(p);
    } catch (const CustomTargetFormatError&) {
    }
    return 0;
}
