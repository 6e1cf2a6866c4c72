// The target zoom file through the store's load.
#include <cmath>
#include <cstdlib>

#include "app/training/target_zoom.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    // A new store for each input, so scales() does not start with entries loaded from the previous
    // one.
    TargetZoomStore store((fuzzing::fuzzHome() / "target_zoom.json").string());
    fuzzing::placeFile(store.file(), fuzzing::asText(data, size));
    fuzzing::awaitCompletion([&store](auto finished) { store.load([finished](const WriteOutcome&) { finished(); }); });
    for (const auto& [key, scale] : store.scales()) {
        // Written as a negated range so that NaN aborts too; scale < 0.5 || scale > 1.5 would let
        // it pass.
        if (!(scale >= 0.5 && scale <= 1.5)) std::abort();
    }
    return 0;
}
