// The per-scene picture settings file through the store's load of each scene it holds.
#include <QString>

#include "app/calibration/scene_visual_settings_store.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

// Places the input once and has a store that lives across inputs load each key found in the text,
// waiting for one load to call back before starting the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    const auto text = fuzzing::asText(data, size);
    static SceneVisualSettingsStore store(fuzzing::fuzzHome() / "scene_visual_settings.json");
    fuzzing::placeFile(store.file(), text);
    for (const std::string& key : fuzzing::objectKeys(text, "scene")) {
        // Settings and an empty optional are both accepted, since the callback ignores its
        // argument and only reports completion.
        fuzzing::awaitCompletion([&key](auto finished) {
            store.load(QString::fromStdString(key), [finished](const std::optional<SceneVisualSettings>&) { finished(); });
        });
    }
    return 0;
}
