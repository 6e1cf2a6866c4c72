// A stored scene session file: the validating reader never crashes, and what it
// accepts is written and read back unchanged.
#include <cstdint>
#include <string_view>

#include "app/scene/core/arena_record_error.h"
#include "app/scene/core/arena_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvona;
    const auto json = parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    try {
        const ArenaSession session = ArenaSession::fromJson(*json);
        if (!(ArenaSession::fromJson(session.toJson()) == session)) __builtin_trap();
        // The statistics never fail.
        (void)session.resultSummary();
        (void)session.groupRms();
        (void)session.averageSplit();
        (void)session.sourceLabel();
    } catch (const ArenaRecordError&) {
    }
    return 0;
}
