// The game settings files of the drills, challenges, sport scenes, clay scenes,
// the walk route and the crowd walk, each through its store's load: every input is
// read by all six stores. What a store gives back is within the reader's ranges: its written form
// reads back to the same settings, and a refused file carries its reason.
#include <cstdlib>
#include <string>

#include "app/animated_drills/drill_store.h"
#include "app/challenges/challenge_store.h"
#include "app/city_walk/city_settings_store.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/sport_scenes/sport_settings_store.h"
#include "app/walk_route/patrol_store.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

namespace {

template <typename Store>
void loadThrough(Store& store, std::string_view bytes) {
    using Settings = std::decay_t<decltype(store.current())>;
    fuzzing::placeFile(store.file(), bytes);
    fuzzing::awaitCompletion([&store](auto finished) {
        store.load([finished](const SettingsLoad<Settings>& load) {
            if (load.settings) {
                const Json written = load.settings->toJson();
                if (!(Settings::fromJson(written) == *load.settings)) std::abort();
                if (Settings::fromJson(written).toJson() != written) std::abort();
            } else if (load.error.empty()) {
                std::abort();
            }
            finished();
        });
    });
}

std::string fileNamed(const char* name) { return (fuzzing::fuzzHome() / name).string(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    static DrillStore drill(fileNamed("drill_settings.json"));
    static ChallengeStore challenge(fileNamed("challenge_settings.json"));
    static SportSettingsStore sport(fileNamed("sport_settings.json"));
    static ClaySettingsStore clay(fileNamed("clay_settings.json"));
    static PatrolStore patrol(fileNamed("patrol_settings.json"));
    static CitySettingsStore city(fileNamed("city_walk_settings.json"));
    const std::string_view bytes = fuzzing::asText(data, size);
    loadThrough(drill, bytes);
    loadThrough(challenge, bytes);
    loadThrough(sport, bytes);
    loadThrough(clay, bytes);
    loadThrough(patrol, bytes);
    loadThrough(city, bytes);
    return 0;
}
