// The camera settings file through the store's access for each camera it holds,
// with and without a scene.
#include <optional>

#include "app/calibration/camera_hardware_settings_store.h"
#include "engine/core/json.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

// Writes the input as the settings file and asks one long-lived store for the settings of each
// device key found in that text, passing the same fixed control values each time. The result is
// not inspected: a request passes by calling back without a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    const auto text = fuzzing::asText(data, size);
    static CameraHardwareSettingsStore store((fuzzing::fuzzHome() / "camera_hardware_settings.json").string());
    const CameraControlValues current{{"brightness", 128}, {"exposure_mode", 8}};
    for (const std::string& device : fuzzing::objectKeys(text, "0x1046d0825", 4)) {
        for (const std::optional<std::string>& scene : {std::optional<std::string>(), std::optional<std::string>("scene")}) {
            // The file is put back before each request, so every one starts from the input text,
            // whatever the request before it did to the file.
            fuzzing::placeFile(store.file(), text);
            fuzzing::awaitCompletion([&](auto finished) {
                store.settings(device, scene, current, [finished](const CameraHardwareSettingsStore::Result&) { finished(); });
            });
        }
    }
    return 0;
}
