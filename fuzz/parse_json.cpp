// JSON text as every store and package reads it: either nothing or a value whose
// written form reads back as the same value.
#include <cstdlib>

#include "engine/core/json.h"
#include "fuzz/support/fuzz_bytes.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = parseJson(fuzzing::asText(data, size));
    if (!json) return 0;
    const std::string compact = compactJson(*json);
    const auto again = parseJson(compact);
    if (!again || compactJson(*again) != compact) std::abort();
    prettyJson(*json);
    return 0;
}
