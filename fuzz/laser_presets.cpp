// The laser presets file as the preset picker reads it: whatever it holds, the
// presets read from it write a file that reads back as the same presets.
#include <cstdlib>

#include "app/calibration/core/laser_presets.h"
#include "fuzz/support/fuzz_bytes.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = parseJson(fuzzing::asText(data, size));
    if (!json) return 0;
    const auto presets = readLaserPresets(*json);
    if (!presets) return 0;
    const LaserPresetList merged = mergedLaserPresets(builtInLaserPresets(), *presets);
    const Json written = laserPresetFileJson(merged);
    const auto again = readLaserPresets(written);
    if (!again || laserPresetFileJson(mergedLaserPresets(builtInLaserPresets(), *again)) != written) std::abort();
    return 0;
}
