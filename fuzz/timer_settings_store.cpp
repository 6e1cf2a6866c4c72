// The timer settings file through the store's load.
#include "app/training/timer_settings.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    // Static, so one store loads every input in turn and the lambdas below can use it without a
    // capture.
    static TimerSettingsStore store((fuzzing::fuzzHome() / "training_timer_settings.json").string());
    fuzzing::placeFile(store.file(), fuzzing::asText(data, size));
    fuzzing::awaitCompletion([](auto finished) {
        store.load([finished](const TimerSettingsStore::LoadResult& result) {
            // Settings that loaded must be readable again from their own JSON; the result is not
            // compared, so only a throw or crash shows.
            if (result.settings) TrainingTimerSettings::fromJson(result.settings->toJson());
            finished();
        });
    });
    return 0;
}
